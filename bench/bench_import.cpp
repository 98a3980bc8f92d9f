// ctprep-tool import and build of a 5,000-question Moodle XML bank, each as a whole process,
// beside the same file read by pugixml alone in a process of its own, in the same run; and the
// import of a GIFT question of 100,000 options beside four imports of one of 25,000, so that a
// cost that grows faster than the options shows as a ratio above 1.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/process_run.h"
#include "bench/report.h"

namespace {

constexpr int kQuestions = 5000;
// Import turns every question to plain text, which the floor does not; build then starts Qt's
// font database once, to measure what the trainer's boxes show.
constexpr double kImportRatioGoal = 10;
constexpr double kImportAndBuildRatioGoal = 15;
constexpr double kMemoryRatioGoal = 4;
// Options of one GIFT question: the large count is four of the small one, the floor four times
// the small import; linear work is about 1, each answer's search to the end of the block was 4.
constexpr int kFewOptions = 25000;
constexpr int kManyOptions = 4 * kFewOptions;
constexpr double kOptionsRatioGoal = 1.5;

void write_gift(std::ostream& o, int options) {
    o << "::В1:: Сколько вариантов? {\n=верный\n";
    for (int i = 0; i < options; ++i) o << "~вариант " << i + 1 << "\n";
    o << "}\n";
}

// A bank as Moodle exports it: a category, then choice, short answer, true/false and numerical
// questions in turn, with HTML texts.
void write_bank(std::ostream& o) {
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
         "<question type=\"category\"><category><text>$course$/top/Кинематика</text></category>"
         "</question>\n";
    const std::string text =
        "<p>Автомобиль проехал <b>120 км</b> за 1,5 ч, затем ещё 60 км за 0,5 ч. Какова его "
        "средняя скорость на всём пути, если 1) дорога была ровной 2) ветра не было?</p>";
    for (int i = 0; i < kQuestions; ++i) {
        const char* types[] = {"multichoice", "shortanswer", "truefalse", "numerical"};
        const std::string type = types[i % 4];
        o << "<question type=\"" << type << "\"><name><text>Вопрос " << i + 1
          << "</text></name><questiontext format=\"html\"><text><![CDATA[" << text
          << "]]></text></questiontext><generalfeedback format=\"html\"><text></text>"
             "</generalfeedback><defaultgrade>1.0000000</defaultgrade><penalty>0.3333333"
             "</penalty><hidden>0</hidden>\n";
        if (type == "multichoice") {
            o << "<single>true</single><shuffleanswers>true</shuffleanswers>";
            for (int k = 0; k < 4; ++k)
                o << "<answer fraction=\"" << (k == 1 ? 100 : 0) << "\" format=\"html\"><text>"
                  << 60 + 20 * k << " км/ч</text><feedback format=\"html\"><text></text>"
                  << "</feedback></answer>";
        } else if (type == "shortanswer") {
            o << "<usecase>0</usecase><answer fraction=\"100\"><text>Москва</text></answer>"
                 "<answer fraction=\"50\"><text>Масква</text></answer>";
        } else if (type == "truefalse") {
            o << "<answer fraction=\"100\"><text>true</text></answer>"
                 "<answer fraction=\"0\"><text>false</text></answer>";
        } else {
            o << "<answer fraction=\"100\"><text>90</text><tolerance>0</tolerance></answer>";
        }
        o << "\n</question>\n";
    }
    o << "</quiz>\n";
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = runs_option(argc, argv, 15);
    if (runs == 0) return 2;
    BenchFolder folder;
    const auto here = folder.place().tests();
    {
        std::ofstream out(here / "bank.xml", std::ios::binary);
        write_bank(out);
        std::ofstream few(here / "few.gift", std::ios::binary);
        std::ofstream many(here / "many.gift", std::ios::binary);
        write_gift(few, kFewOptions);
        write_gift(many, kManyOptions);
    }
    // The three take turns; the first round fills the page cache.
    std::vector<Exit> floor, imports, builds, few_options, many_options;
    for (int i = -1; i < runs; ++i) {
        const auto f = run_process(CTPREP_XML_FLOOR, here, {"bank.xml"});
        const auto imported = run_process(
            CTPREP_TOOL, here, {"import", "bank.xml", "-o", "bank.toml", "--minutes", "45"});
        const auto built = run_process(CTPREP_TOOL, here, {"build", "bank.toml", "-o", "bank.txt"});
        const auto few = run_process(CTPREP_TOOL, here, {"import", "few.gift", "-o", "few.toml"});
        const auto many =
            run_process(CTPREP_TOOL, here, {"import", "many.gift", "-o", "many.toml"});
        if (!f || !imported || !built || !few || !many) {
            std::cerr << "a run did not exit by itself\n";
            return 1;
        }
        if (i < 0) continue;
        floor.push_back(*f);
        imports.push_back(*imported);
        builds.push_back(*built);
        few_options.push_back({few->ns * (kManyOptions / kFewOptions), few->peak_bytes, 0});
        many_options.push_back(*many);
    }
    auto figure = [](const std::vector<Exit>& exits, double Exit::*f) {
        std::vector<double> v;
        for (const auto& e : exits) v.push_back(e.*f);
        return median(v);
    };
    auto ratio = [&](const std::vector<Exit>& ours, double Exit::*f) {
        std::vector<double> r;
        for (std::size_t i = 0; i < floor.size(); ++i) r.push_back(ours[i].*f / floor[i].*f);
        return median(r);
    };
    std::vector<Exit> both;
    for (std::size_t i = 0; i < imports.size(); ++i)
        both.push_back({imports[i].ns + builds[i].ns,
                        std::max(imports[i].peak_bytes, builds[i].peak_bytes), 0});
    const double floor_ns = figure(floor, &Exit::ns);
    const double floor_peak = figure(floor, &Exit::peak_bytes);
    const auto row = [&](const std::string& what, const std::vector<Exit>& ours, double goal) {
        print_row({what + " (floor: pugixml alone reads the same file)",
                   {figure(ours, &Exit::ns), floor_ns, ratio(ours, &Exit::ns)},
                   goal,
                   0,
                   bytes_text(figure(ours, &Exit::peak_bytes)) + " peak RSS (floor " +
                       bytes_text(floor_peak) + ")"});
        print_row({"peak resident memory, " + what,
                   {figure(ours, &Exit::peak_bytes), floor_peak, ratio(ours, &Exit::peak_bytes)},
                   kMemoryRatioGoal,
                   0,
                   "",
                   Unit::Bytes});
    };
    row("`ctprep-tool import` of a 5,000-question Moodle XML bank", imports, kImportRatioGoal);
    row("`ctprep-tool import` then `build` of that bank", both, kImportAndBuildRatioGoal);
    std::vector<double> options_ratio;
    for (std::size_t i = 0; i < many_options.size(); ++i)
        options_ratio.push_back(many_options[i].ns / few_options[i].ns);
    print_row(
        {"`ctprep-tool import` of a GIFT question of 100,000 options (floor: four times the "
         "import of one of 25,000)",
         {figure(many_options, &Exit::ns), figure(few_options, &Exit::ns), median(options_ratio)},
         kOptionsRatioGoal,
         0,
         bytes_text(figure(many_options, &Exit::peak_bytes)) + " peak RSS"});
    return 0;
}
