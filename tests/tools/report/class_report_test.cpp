// The class report over a journal folder: groups by test and hash, the tables, the flags, files
// refused with their place, and pages that hold hostile names as text.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/journal_record.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_folder.h"
#include "tools/report/class_report.h"
#include "tools/report/report_command.h"
#include "tools/report/report_output.h"

namespace {

namespace fs = std::filesystem;
using ct::tool::ClassReport;

// An attempt at a four-question test (А1 key "2", А2 key "13", А3 key "1", В1 key "ответ").
ct::JournalEntry attempt(const std::string& student, const std::string& answers,
                         const std::string& hash = "aa") {
    ct::JournalEntry e;
    e.student = student;
    e.test = "fizika.txt";
    e.test_sha256 = hash;
    e.started = {1'798'000'000, 180};
    e.finished = {1'798'000'000 + 600 + static_cast<int>(student.size()), 180};
    const std::pair<int, std::string> keys[] = {{0, "2"}, {1, "13"}, {2, "1"}, {60, "ответ"}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& [slot, key] = keys[i];
        const char a = answers[i];  // '+' right, '-' unanswered, else the wrong response
        e.questions.push_back({slot, a != '-', a == '+', a == '+' ? key : std::string(1, a), key,
                               10 * static_cast<int>(i + 1)});
        e.points += a == '+';
    }
    return e;
}

struct Journal {
    ct::test::TempWorkplace work;
    fs::path folder = work.root() / "journal";
    int n = 0;

    Journal() {
        fs::create_directories(folder / "9a");
        fs::create_directories(folder / "sub" / "deeper");
    }
    void put(const std::string& name, const std::string& text) {
        std::ofstream(folder / fs::path(name), std::ios::binary) << text;
    }
    void add(const ct::JournalEntry& e) {
        put("9a/" + std::to_string(++n) + ".json", ct::journal_text(e));
    }
};

TEST(ClassReport, GroupsByTestAndHashAndFlagsAWrongKey) {
    Journal j;
    // А3 is missed by one of the two strongest only: a wrong key, most likely.
    j.add(attempt("Анна", "+++x"));                                    // 3
    j.add(attempt("Борис", "++5+"));                                   // 3
    j.add(attempt("Вера", "+1+x"));                                    // 2
    j.add(attempt("Глеб", "34+y"));                                    // 1
    j.add(attempt("Дина", "5-+y"));                                    // 1
    j.add(attempt("Анна", "++++", "bb"));                              // the edited test
    j.put("9a/copy.json", ct::journal_text(attempt("Вера", "+1+x")));  // handed on twice
    const ClassReport r = ct::tool::build_report(j.folder);

    ASSERT_EQ(r.tests.size(), 2u);
    EXPECT_EQ(r.duplicates, 1u);
    const auto& t = r.tests[0];
    EXPECT_EQ(t.sha256, "aa");
    ASSERT_EQ(t.students.size(), 5u);
    EXPECT_EQ(t.students.front().points, 3);
    EXPECT_EQ(t.students.back().student, "Дина");
    EXPECT_EQ(t.students.front().seconds_used, 608) << "Анна: 600 s and her name's 8 bytes";
    ASSERT_EQ(t.questions.size(), 4u);
    const auto& a1 = t.questions[0];
    EXPECT_EQ(a1.label, "А1");
    EXPECT_DOUBLE_EQ(*a1.facility, 0.6);
    EXPECT_EQ(a1.wrong_choices,
              (std::vector<std::pair<std::string, std::size_t>>{{"3", 1}, {"5", 1}}));
    const auto& a2 = t.questions[1];
    EXPECT_EQ(a2.answered, 4u) << "Дина left it";
    EXPECT_DOUBLE_EQ(*a2.facility, 0.4) << "an unanswered question counts as not right";
    EXPECT_EQ(a2.wrong_choices, (std::vector<std::pair<std::string, std::size_t>>{{"4", 1}}))
        << "Вера's 1 belongs to the key 13: no wrong option, though her answer was wrong";
    const auto& a3 = t.questions[2];
    EXPECT_LT(*a3.point_biserial, 0);
    ASSERT_FALSE(a3.flags.empty());
    EXPECT_NE(a3.flags[0].find("проверьте ключ"), std::string::npos);
    const auto& b1 = t.questions[3];
    EXPECT_EQ(b1.label, "В1");
    EXPECT_EQ(b1.wrong_choices,
              (std::vector<std::pair<std::string, std::size_t>>{{"x", 2}, {"y", 2}}));
    EXPECT_EQ(b1.median_seconds, 40);
    EXPECT_TRUE(r.tests[1].questions[0].flags.size() == 1) << "one attempt: facility 1";

    const std::string summary = ct::tool::summary_text(r);
    EXPECT_NE(summary.find("А3: лёгкость 0.80"), std::string::npos) << summary;
    EXPECT_NE(summary.find("повторов одной попытки: 1"), std::string::npos);
}

TEST(ClassReport, RefusesBrokenFilesSayingWhereAndGoesOn) {
    Journal j;
    j.add(attempt("Анна", "+++x"));
    j.put("9a/cut.json", ct::journal_text(attempt("Борис", "++++")).substr(0, 80));
    j.put("9a/empty.json", "");
    j.put("9a/other.json", "{\n\"format\": \"ctprep-attempt\", \"version\": 1}");
    j.put("9a/huge.json", std::string((1 << 20) + 1, ' '));
    j.put("9a/notes.txt", "not an attempt, not read");
    j.put(".hidden.json", "{");
    j.put("9a/escape.json", "{\"format\": \"\x1b[31m\"}");  // quoted in the refusal
    j.put("sub/deeper/x.json", ct::journal_text(attempt("Вера", "+1+x")));
    const ClassReport r = ct::tool::build_report(j.folder);
    ASSERT_EQ(r.refused.size(), 5u);
    ASSERT_EQ(r.tests.size(), 1u);
    EXPECT_EQ(r.tests[0].students.size(), 2u) << "a subfolder is read too";
    for (const auto& m : r.refused) EXPECT_EQ(m.find('\x1b'), std::string::npos) << m;
    const auto refused = [&](const std::string& name) {
        for (const auto& m : r.refused)
            if (m.find(name) != std::string::npos) return m;
        return std::string("<none>");
    };
    EXPECT_NE(refused("cut.json").find(".json:5:"), std::string::npos) << refused("cut.json");
    EXPECT_NE(refused("empty.json").find(":1:1: не JSON"), std::string::npos);
    EXPECT_NE(refused("other.json").find("/student: нет поля"), std::string::npos);
    EXPECT_NE(refused("huge.json").find("больше 1 МиБ"), std::string::npos);
}

TEST(ReportOutput, KeepsHostileNamesAsTextAndFetchesNothing) {
    Journal j;
    j.add(attempt("<script>alert(1)</script>", "+++x"));
    j.add(attempt("=HYPERLINK(\"http://x\"),\"Ё\"", "+1+x"));
    j.add(attempt("Иванов, Пётр", "34+y"));
    const ClassReport r = ct::tool::build_report(j.folder);

    const std::string page = ct::tool::report_html(r);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
    for (const char* fetch : {"src=", "href=", "url(", "@import"})
        EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
    EXPECT_EQ(page.find("http://x"), page.rfind("http://x")) << "only as the student's text";
    EXPECT_NE(page.find("<svg"), std::string::npos);

    const std::string students = ct::tool::students_csv(r);
    EXPECT_TRUE(students.starts_with("\xEF\xBB\xBFtest,sha256,student,"));
    EXPECT_NE(students.find(",\"Иванов, Пётр\",1,"), std::string::npos) << students;
    EXPECT_NE(students.find(",\"'=HYPERLINK(\"\"http://x\"\"),\"\"Ё\"\"\","), std::string::npos)
        << "a formula stays text";
    const std::string questions = ct::tool::questions_csv(r);
    EXPECT_NE(questions.find("fizika.txt,aa,А1,2,3,3,0.667,"), std::string::npos) << questions;
}

// A spreadsheet runs a cell that starts with "-" as a formula as much as one that starts with "=":
// every text cell that begins so is kept as text, and the numbers the report computed stay
// numbers, a negative correlation too.
TEST(ReportOutput, KeepsEveryFormulaStarterAsTextAndNumbersAsNumbers) {
    Journal j;
    // А3 is answered right by the two weakest only: its point-biserial is negative.
    const std::pair<const char*, const char*> students[] = {{"-1+1+cmd|' /C calc'!A0", "++x+"},
                                                            {"-2+3", "++x+"},
                                                            {"@SUM(A1)", "xx+x"},
                                                            {"\tTab", "xx+x"},
                                                            {"+7", "+xxx"},
                                                            {"Петрова", "+x+x"}};
    for (const auto& [name, answers] : students) {
        ct::JournalEntry e = attempt(name, answers);
        e.questions[3].key = "-2+3";  // a part B key that reads as a sum
        j.add(e);
    }
    const ClassReport r = ct::tool::build_report(j.folder);
    const std::string table = ct::tool::students_csv(r);
    for (const char* cell :
         {",'-1+1+cmd|' /C calc'!A0,", ",'-2+3,", ",'@SUM(A1),", ",'\tTab,", ",'+7,", ",Петрова,"})
        EXPECT_NE(table.find(cell), std::string::npos) << cell << "\n" << table;
    const std::string questions = ct::tool::questions_csv(r);
    EXPECT_NE(questions.find(",В1,'-2+3,"), std::string::npos) << questions;
    ASSERT_EQ(r.tests.size(), 1u);
    const auto& q3 = r.tests[0].questions[2];
    ASSERT_TRUE(q3.point_biserial && *q3.point_biserial < 0);
    char figure[32];
    std::snprintf(figure, sizeof figure, ",%.3f,", *q3.point_biserial);
    EXPECT_NE(questions.find(figure), std::string::npos) << figure << "\n" << questions;
    EXPECT_EQ(questions.find(",'-0"), std::string::npos) << "a number is no formula";
}

TEST(ReportCommand, WritesTheTablesAndThePageOrSaysWhatIsWrong) {
    Journal j;
    j.add(attempt("Анна", "+++x"));
    std::ostringstream out, err;
    const fs::path output = j.work.root() / "report";
    EXPECT_EQ(ct::tool::report_command(j.folder, output, out, err), 0) << err.str();
    for (const char* name : {"students.csv", "questions.csv", "report.html"})
        EXPECT_TRUE(fs::file_size(output / name) > 0) << name;
    j.put("9a/bad.json", "[");
    EXPECT_EQ(ct::tool::report_command(j.folder, std::nullopt, out, err), 1);
    EXPECT_EQ(ct::tool::report_command(j.work.root() / "nowhere", std::nullopt, out, err), 2);
    EXPECT_NE(err.str().find("нет такой папки"), std::string::npos);
}

}  // namespace
