// The class report over a journal folder: groups by test and hash, the tables, the flags, files
// refused with their place, names merged, the attempts that count, dates, re-grading by the
// current test, and pages that hold hostile names as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/journal_record.h"
#include "tests/support/fixtures.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tools/report/class_report.h"
#include "tools/report/report_command.h"
#include "tools/report/report_output.h"

namespace {

namespace fs = std::filesystem;
using ct::tool::ClassReport;

// An attempt at a four-question test (А1 key "2", А2 key "13", А3 key "1", В1 key "ответ"),
// `minutes` after the first.
ct::JournalEntry attempt(const std::string& student, const std::string& answers,
                         const std::string& hash = "aa", int minutes = 0) {
    ct::JournalEntry e;
    e.student = student;
    e.test = "fizika.txt";
    e.test_sha256 = hash;
    e.started = {1'798'000'000 + 60 * minutes, 180};
    e.finished = {e.started.unix_seconds + 600 + static_cast<int>(student.size()), 180};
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
    // Five students of spread ability, twice over: enough attempts to judge the questions. А3 is
    // missed by one of the strongest only: a wrong key, most likely.
    void class_of_ten() {
        for (const char* second : {"", " 2"}) {
            add(attempt(std::string("Анна") + second, "+++x"));   // 3
            add(attempt(std::string("Борис") + second, "++5+"));  // 3
            add(attempt(std::string("Вера") + second, "+1+x"));   // 2
            add(attempt(std::string("Глеб") + second, "34+y"));   // 1
            add(attempt(std::string("Дина") + second, "5-+y"));   // 1
        }
    }
};

using Choices = std::vector<std::tuple<std::string, bool, std::size_t>>;
Choices choices_of(const ct::tool::QuestionRow& q) {
    Choices c;
    for (const auto& ch : q.choices) c.emplace_back(ch.answer, ch.right, ch.chosen);
    return c;
}

TEST(ClassReport, GroupsByTestAndHashAndFlagsAWrongKey) {
    Journal j;
    j.class_of_ten();
    j.add(attempt("Анна", "++++", "bb"));                              // the edited test
    j.put("9a/copy.json", ct::journal_text(attempt("Вера", "+1+x")));  // handed on twice
    const ClassReport r = ct::tool::build_report(j.folder);

    ASSERT_EQ(r.tests.size(), 2u);
    EXPECT_EQ(r.duplicates, 1u);
    const auto& t = r.tests[0];
    EXPECT_EQ(t.sha256, "aa");
    ASSERT_EQ(t.students.size(), 10u);
    EXPECT_EQ(t.students.front().points, 3);
    EXPECT_EQ(t.students.back().student, "Дина 2");
    EXPECT_EQ(t.students.front().seconds_used, 608) << "Анна: 600 s and her name's 8 bytes";
    ASSERT_EQ(t.questions.size(), 4u);
    const auto& a1 = t.questions[0];
    EXPECT_EQ(a1.label, "А1");
    EXPECT_DOUBLE_EQ(*a1.facility, 0.6);
    EXPECT_EQ(choices_of(a1), (Choices{{"2", true, 6}, {"3", false, 2}, {"5", false, 2}}));
    // Four attempts tie at 3 points for the upper group's three places, four at 1 for the
    // lower's: the right option is all of the upper group's and none of the lower's.
    EXPECT_DOUBLE_EQ(*a1.choices[0].upper, 1.0);
    EXPECT_DOUBLE_EQ(*a1.choices[0].lower, 0.0);
    const auto& a2 = t.questions[1];
    EXPECT_EQ(a2.answered, 8u) << "Дина left it";
    EXPECT_DOUBLE_EQ(*a2.facility, 0.4) << "an unanswered question counts as not right";
    EXPECT_EQ(choices_of(a2), (Choices{{"1", true, 6}, {"3", true, 4}, {"4", false, 2}}))
        << "Вера's missed 3 shows as the right option fewer chose";
    const auto& a3 = t.questions[2];
    EXPECT_LT(*a3.item_rest, 0);
    EXPECT_LT(*a3.item_rest, *a3.point_biserial) << "its own point left out of the total";
    ASSERT_FALSE(a3.flags.empty());
    EXPECT_NE(a3.flags[0].find("проверьте ключ"), std::string::npos);
    const auto& b1 = t.questions[3];
    EXPECT_EQ(b1.label, "В1");
    EXPECT_EQ(choices_of(b1), (Choices{{"x", false, 4}, {"y", false, 4}, {"ответ", true, 2}}));
    EXPECT_EQ(b1.median_seconds, 40);
    EXPECT_NEAR(*t.figures.mean, 2.0, 1e-12);
    ASSERT_TRUE(t.figures.kr20);
    EXPECT_TRUE(r.tests[1].too_few);
    EXPECT_TRUE(r.tests[1].questions[0].flags.empty()) << "one attempt judges no question";

    const std::string summary = ct::tool::summary_text(r);
    EXPECT_NE(summary.find("А3: лёгкость 0.80"), std::string::npos) << summary;
    EXPECT_NE(summary.find("надёжность KR-20 "), std::string::npos);
    EXPECT_NE(summary.find("Слишком мало попыток"), std::string::npos);
    EXPECT_NE(summary.find("повторов одной попытки: 1"), std::string::npos);
}

// Every figure is the same whatever the files are called and in whatever order they are read.
TEST(ClassReport, FiguresDoNotDependOnFileNames) {
    std::vector<std::string> tables;
    for (const bool reversed : {false, true}) {
        Journal j;
        std::vector<ct::JournalEntry> class_of;
        const char* patterns[] = {"+++x", "++5+", "+1+x", "+4+y", "34+y", "5-+y",
                                  "++3x", "+1-y", "3--y", "+13+", "++++", "5---"};
        for (int i = 0; i < 12; ++i)
            class_of.push_back(attempt("Ученик " + std::to_string(i), patterns[i]));
        for (int i = 0; i < 12; ++i) {
            const auto& e = class_of[static_cast<std::size_t>(reversed ? 11 - i : i)];
            j.put("9a/" + std::string(1, static_cast<char>('a' + i)) + ".json",
                  ct::journal_text(e));
        }
        const ClassReport r = ct::tool::build_report(j.folder);
        tables.push_back(ct::tool::questions_csv(r) + ct::tool::tests_csv(r));
    }
    EXPECT_EQ(tables[0], tables[1]);
}

TEST(ClassReport, MergesNamesAndCountsTheChosenAttempt) {
    struct Case {
        ct::tool::AttemptChoice choice;
        std::vector<int> points;  // by points, best first
    };
    for (const auto& c : std::vector<Case>{{ct::tool::AttemptChoice::First, {1, 1}},
                                           {ct::tool::AttemptChoice::Last, {3, 2}},
                                           {ct::tool::AttemptChoice::Best, {3, 2}},
                                           {ct::tool::AttemptChoice::All, {3, 2, 2, 1, 1}}}) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        Journal j;
        j.add(attempt("Алексеева Анна", "34+y", "aa", 0));    // 1
        j.add(attempt("алексеева  анна", "+1+x", "aa", 30));  // 2
        j.add(attempt("АЛЕКСЕЕВА АННА ", "+++x", "aa", 60));  // 3
        j.add(attempt("Пётр", "5-+y", "aa", 0));              // 1
        j.add(attempt("Петр", "++-x", "aa", 30));             // 2
        ct::tool::ReportOptions options;
        options.choice = c.choice;
        const ClassReport r = ct::tool::build_report(j.folder, options);
        ASSERT_EQ(r.tests.size(), 1u);
        std::vector<int> points;
        for (const auto& s : r.tests[0].students) points.push_back(s.points);
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(r.tests[0].retakes_left_out, c.points.size() == 5 ? 0u : 3u);
        EXPECT_EQ(r.notes.size(), 2u) << "both merges said aloud";
        for (const auto& s : r.tests[0].students)
            EXPECT_TRUE(s.student == "Алексеева Анна" || s.student == "алексеева  анна" ||
                        s.student == "АЛЕКСЕЕВА АННА " || s.student == "Пётр" ||
                        s.student == "Петр")
                << s.student;
    }
}

TEST(ClassReport, TakesTheDatesAskedFor) {
    Journal j;
    // 1'798'000'000 is 2026-12-23 at 07:26 in +03:00; a day on is 1440 minutes.
    for (int day = 0; day < 4; ++day)
        j.add(attempt("Ученик " + std::to_string(day), "+++x", "aa", day * 1440));
    ct::tool::ReportOptions options;
    options.from = "2026-12-24";
    options.to = "2026-12-25";
    const ClassReport r = ct::tool::build_report(j.folder, options);
    ASSERT_EQ(r.tests.size(), 1u);
    EXPECT_EQ(r.tests[0].students.size(), 2u);
    EXPECT_EQ(r.outside_dates, 2u);
    EXPECT_EQ(ct::iso_text(*r.tests[0].first_started).substr(0, 10), "2026-12-24");
}

// A file whose `points` or `right` says other than its answers is counted by its answers, and
// the report says so.
TEST(ClassReport, SaysWhereAFileDisagreesWithItsAnswers) {
    Journal j;
    auto points = attempt("Анна", "+++x");
    points.points = 4;
    j.add(points);
    auto right = attempt("Борис", "34+y");
    right.questions[0].right = true;  // "3" against the key "2"
    j.add(right);
    auto typed = attempt("Вера", "+1+x");
    typed.questions[3].response = "ответ";  // the key itself, marked wrong
    j.add(typed);
    const ClassReport r = ct::tool::build_report(j.folder);
    ASSERT_EQ(r.notes.size(), 4u);
    EXPECT_NE(r.notes[0].find("«points» = 4, а верных ответов 3"), std::string::npos) << r.notes[0];
    EXPECT_NE(r.notes[1].find("«right» не сходится с ключом в А1"), std::string::npos);
    EXPECT_NE(r.notes[2].find("в В1"), std::string::npos) << r.notes[2];
    EXPECT_NE(r.notes[3].find("«points» = 2, а верных ответов 3"), std::string::npos);
    for (const auto& s : r.tests[0].students) {
        if (s.student == "Борис") {
            EXPECT_EQ(s.points, 1);
        } else if (s.student == "Вера") {
            EXPECT_EQ(s.points, 3);
        }
    }
}

// The test as it is now, with А3's key mended ("1" became "3") and "ответы" accepted in В1:
// earlier attempts judged again by the trainer's rules, both versions reported, the journal as
// it was.
TEST(ClassReport, RegradesEarlierAttemptsByTheCurrentKeys) {
    Journal j;
    j.class_of_ten();
    std::vector<std::string> lines = ct::test::test_lines({0, 1, 2, 60});
    lines[0] = ct::test::question_line({"А1 ", "", {}, "2"});
    lines[1] = ct::test::question_line({"А2 ", "", {}, "1 3"});
    lines[2] = ct::test::question_line({"А3 ", "", {}, "3"});
    lines[60] = ct::test::question_line({"В1 ", "", {"", "x"}, "ответ"});
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    const fs::path test = j.work.root() / "tests" / "fizika.txt";
    std::ofstream(test, std::ios::binary) << text;
    std::map<fs::path, std::string> before;
    for (const auto& f : fs::recursive_directory_iterator(j.folder))
        if (f.is_regular_file()) before[f.path()] = ct::test::read_file(f.path());

    std::string refusal;
    ct::tool::ReportOptions options;
    options.current = ct::tool::read_current_test(test, refusal);
    ASSERT_TRUE(options.current) << refusal;
    EXPECT_EQ(options.current->sha256.size(), 64u);
    const ClassReport r = ct::tool::build_report(j.folder, options);
    ASSERT_EQ(r.tests.size(), 2u);
    const auto& was = r.tests[0];
    const auto& now = r.tests[1];
    EXPECT_FALSE(was.regraded);
    ASSERT_TRUE(now.regraded);
    EXPECT_EQ(now.sha256, options.current->sha256);
    // А3: everyone but Борис answered "1", now wrong, and his "5" is still wrong. В1: "x" is now
    // accepted (four attempts). А2's key "1 3" judges as "13" did: no change.
    std::vector<std::tuple<std::string, std::string, std::string, std::size_t, std::size_t>>
        changes;
    for (const auto& c : now.regraded->changes)
        changes.emplace_back(c.label, c.old_key, c.new_key, c.now_right, c.now_wrong);
    EXPECT_EQ(changes, (decltype(changes){{"А3", "1", "3", 0, 8}, {"В1", "ответ", "ответ", 4, 0}}));
    EXPECT_DOUBLE_EQ(*was.questions[2].facility, 0.8);
    EXPECT_DOUBLE_EQ(*now.questions[2].facility, 0.0);
    EXPECT_DOUBLE_EQ(*now.questions[3].facility, 0.6);
    EXPECT_EQ(now.questions[2].key, "3");
    EXPECT_NE(ct::tool::summary_text(r).find("ключ «1» → «3», стали верными 0, неверными 8"),
              std::string::npos)
        << ct::tool::summary_text(r);
    for (const auto& [file, bytes] : before)
        EXPECT_EQ(ct::test::read_file(file), bytes) << file << " is never written";

    // Found beside the journal without being named.
    std::ostringstream out, err;
    ct::tool::ReportRequest request;
    request.journal = j.folder;
    EXPECT_EQ(ct::tool::report_command(request, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("перепроверено по тесту"), std::string::npos) << out.str();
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
    EXPECT_NE(refused("cut.json").find("обрывается"), std::string::npos) << refused("cut.json");
    EXPECT_NE(refused("empty.json").find(":1:1: не JSON: файл пуст"), std::string::npos)
        << refused("empty.json");
    EXPECT_NE(refused("other.json").find("/student: нет поля"), std::string::npos);
    EXPECT_NE(refused("huge.json").find("больше 1 МиБ"), std::string::npos);
    for (const auto& m : r.refused) EXPECT_EQ(m.find("syntax error"), std::string::npos) << m;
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
    for (const char* fetch : {"src=", "url(", "@import"})
        EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
    for (auto at = page.find("href="); at != std::string::npos; at = page.find("href=", at + 1))
        EXPECT_EQ(page.compare(at, 7, "href=\"#"), 0) << "links stay on the page";
    for (auto at = page.find("http://x"); at != std::string::npos;
         at = page.find("http://x", at + 1))
        EXPECT_EQ(page.compare(at - 16, 16, "HYPERLINK(&quot;"), 0) << "only as the student's text";
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("id=\"t0-a0\""), std::string::npos) << "a review per attempt";
    EXPECT_NE(page.find("@media print"), std::string::npos);

    const std::string students = ct::tool::students_csv(r);
    EXPECT_TRUE(students.starts_with("\xEF\xBB\xBFtest,sha256,student,"));
    EXPECT_NE(students.find(",\"Иванов, Пётр\",1,"), std::string::npos) << students;
    EXPECT_NE(students.find(",\"'=HYPERLINK(\"\"http://x\"\"),\"\"Ё\"\"\","), std::string::npos)
        << "a formula stays text";
    const std::string questions = ct::tool::questions_csv(r);
    EXPECT_NE(questions.find("fizika.txt,aa,А1,2,3,3,0.667,"), std::string::npos) << questions;
    EXPECT_NE(questions.find(",—,"), std::string::npos) << "an undefined figure is a dash";
    const std::string semicolons = ct::tool::questions_csv(r, ct::tool::CsvDialect::Semicolon);
    EXPECT_TRUE(semicolons.starts_with("\xEF\xBB\xBFtest;sha256;question;"));
    EXPECT_NE(semicolons.find("fizika.txt;aa;А1;2;3;3;0,667;"), std::string::npos) << semicolons;
    EXPECT_NE(ct::tool::students_csv(r, ct::tool::CsvDialect::Semicolon).find(";Иванов, Пётр;1;"),
              std::string::npos)
        << "a comma needs no quotes among semicolons";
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

// The cells the writers set down piece by piece: the time used, a negative one too, the test's
// cells, written once for all its rows in either dialect, and names with something to escape at
// either end or nothing at all.
TEST(ReportOutput, WritesTimesTheTestsCellsAndEscapesAtTheEdges) {
    struct Row {
        std::int64_t seconds;
        const char* name;
        const char* csv_clock;  // text: a leading minus is kept from a spreadsheet's formulas
        const char* csv_name;
        const char* page_name;
    };
    const Row rows[] = {
        {0, "<a", "0:00", "<a", "&lt;a"}, {59, "b>", "0:59", "b>", "b&gt;"},
        {60, "'", "1:00", "'", "&#39;"},  {6000, "&\"", "100:00", "\"&\"\"\"", "&amp;&quot;"},
        {-1, "Ёж", "0:-1", "Ёж", "Ёж"},   {-60, "-x", "'-1:00", "'-x", "-x"},
        {-61, "", "'-1:-1", "", ""}};
    ClassReport r;
    ct::tool::TestReport t;
    t.test = "=a,b";
    t.sha256 = "cc";
    for (const Row& row : rows) {
        ct::tool::StudentRow s;
        s.student = row.name;
        s.seconds_used = row.seconds;
        t.students.push_back(s);
    }
    r.tests.push_back(t);
    const std::string comma = ct::tool::students_csv(r);
    const std::string semicolon = ct::tool::students_csv(r, ct::tool::CsvDialect::Semicolon);
    const std::string page = ct::tool::report_html(r);
    const std::string moment = "1970-01-01T00:00:00+00:00";
    for (const Row& row : rows) {
        const std::string cells = std::string(row.csv_name) + ",0,0," + row.csv_clock + "," +
                                  moment + ",завершено учеником,," + moment + ",как записано\r\n";
        EXPECT_NE(comma.find("\n\"'=a,b\",cc," + cells), std::string::npos) << cells << comma;
        std::string semicolons = cells;
        std::replace(semicolons.begin(), semicolons.end(), ',', ';');
        EXPECT_NE(semicolon.find("\n'=a,b;cc;" + semicolons), std::string::npos)
            << semicolons << semicolon;
        const std::string clock = row.csv_clock[0] == '\'' ? row.csv_clock + 1 : row.csv_clock;
        const std::string html_row = std::string("<tr><td>") + row.page_name +
                                     "</td><td class=\"n\">0 из 0</td><td class=\"n\">" + clock +
                                     "</td><td>1970-01-01 00:00</td><td>1970-01-01 00:00</td>";
        EXPECT_NE(page.find(html_row), std::string::npos) << html_row;
    }
    // A figure of any size is written in full, never cut to a buffer.
    r.tests[0].figures.mean = -1e300;
    const std::string tests = ct::tool::tests_csv(r);
    const auto at = tests.find(",-1000000000000000052504760255204420248704468581108159154");
    ASSERT_NE(at, std::string::npos) << tests;
    EXPECT_EQ(tests.find_first_not_of("0123456789", at + 2), at + 2 + 301) << tests;
    EXPECT_EQ(tests.compare(at + 2 + 301, 4, ".00,"), 0) << tests;
}

TEST(ReportCommand, WritesTheTablesAndThePageOrSaysWhatIsWrong) {
    Journal j;
    std::ostringstream out, err;
    ct::tool::ReportRequest request;
    request.journal = j.folder;
    request.output = j.work.root() / "report";
    EXPECT_EQ(ct::tool::report_command(request, out, err), 1) << "no attempt at all";
    EXPECT_NE(err.str().find("попыток нет: в папке нет файлов *.json"), std::string::npos);
    EXPECT_FALSE(fs::exists(*request.output / "report.html"));

    j.add(attempt("Анна", "+++x"));
    EXPECT_EQ(ct::tool::report_command(request, out, err), 0) << err.str();
    for (const char* name : {"students.csv", "questions.csv", "tests.csv", "report.html"})
        EXPECT_TRUE(fs::file_size(*request.output / name) > 0) << name;
    request.output.reset();
    j.put("9a/bad.json", "[");
    EXPECT_EQ(ct::tool::report_command(request, out, err), 1);
    request.from = "25.12.2026";
    EXPECT_EQ(ct::tool::report_command(request, out, err), 2);
    request.from.clear();
    const fs::path other = j.work.root() / "other.txt";
    std::ofstream(other, std::ios::binary) << "\r\n";
    request.test = other;
    EXPECT_EQ(ct::tool::report_command(request, out, err), 1) << "bad.json still refused";
    EXPECT_NE(out.str().find("ни одна попытка не называет тест «other.txt»"), std::string::npos);
    request.test = j.work.root() / "missing.txt";
    EXPECT_EQ(ct::tool::report_command(request, out, err), 2);
    request.test.reset();
    request.journal = j.work.root() / "nowhere";
    EXPECT_EQ(ct::tool::report_command(request, out, err), 2);
    EXPECT_NE(err.str().find("нет такой папки"), std::string::npos);
}

// A named pipe where an attempt or the test should be is passed over or refused, never waited on.
TEST(ReportCommand, NeverWaitsOnAPipe) {
    Journal j;
    j.add(attempt("Анна", "+++x"));
    ct::test::make_named_pipe(j.folder / "9a" / "pipe.json");
    ct::test::make_named_pipe(j.work.root() / "fizika.txt");
    std::ostringstream out, err;
    ct::tool::ReportRequest request;
    request.journal = j.folder;
    EXPECT_EQ(ct::tool::report_command(request, out, err), 0) << err.str() << out.str();
    EXPECT_NE(out.str().find("прочитано файлов: 1; не принято: 0"), std::string::npos) << out.str();
    request.test = j.work.root() / "fizika.txt";
    EXPECT_EQ(ct::tool::report_command(request, out, err), 2);
    EXPECT_NE(err.str().find("это не обычный файл"), std::string::npos) << err.str();
}

}  // namespace
