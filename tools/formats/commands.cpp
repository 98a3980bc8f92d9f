#include "commands.h"

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "build.h"
#include "formats.h"
#include "placing.h"
#include "replace_file.h"
#include "workplace.h"

namespace ct::tool {
namespace {

constexpr int kClean = 0, kErrors = 1, kUsage = 2;
// More than any bank with its pictures; a file beyond it is not read at all.
constexpr std::uintmax_t kLargestBank = 256u << 20;

void print(const Report& report, std::ostream& err) {
    for (const auto& d : report.sorted()) err << format_text(d) << "\n";
}

std::optional<std::string> read_all(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestBank) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string told_format(const std::string& name, std::string_view text) {
    const std::string ext = utf8_from_path(path_from_utf8(name).extension());
    if (ext == ".xml") return "moodle-xml";
    if (ext == ".gift") return "gift";
    if (ext == ".aiken") return "aiken";
    std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string_view::npos && text[first] == '<') return "moodle-xml";
    // Aiken has no braces and ends every question with its answer line.
    const bool answer_line =
        text.starts_with("ANSWER:") || text.find("\nANSWER:") != std::string_view::npos;
    return answer_line && text.find('{') == std::string_view::npos ? "aiken" : "gift";
}

std::string failure_text(const ReplaceFailure& f) {
    return "не удаётся записать файл: " + std::string(std::strerror(f.error));
}

bool write(const std::filesystem::path& path, std::string_view bytes, Report& report) {
    if (const auto failed = replace_file(path, bytes)) {
        report.error(utf8_from_path(path), 1, 1, failure_text(*failed));
        return false;
    }
    return true;
}

// A folder of its own for reading a test through export; removed with the object.
class Scratch {
  public:
    Scratch() {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() / ("ctprep-export-" + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace

int import_command(const ImportRequest& request, std::ostream& out, std::ostream& err) {
    Report report;
    const auto text = read_all(path_from_utf8(request.input));
    if (!text) {
        report.error(request.input, 1, 1, "не удаётся прочитать файл (или он больше 256 МБ)");
        print(report, err);
        return kErrors;
    }
    const std::string format =
        request.format.empty() ? told_format(request.input, *text) : request.format;
    const bool utf16 = text->starts_with("\xFF\xFE") || text->starts_with("\xFE\xFF");
    if (!(format == "moodle-xml" && utf16)) {
        if (const auto at = first_broken_utf8(*text)) {
            report.error(request.input, at->line, at->column,
                         "файл не в кодировке UTF-8: сохраните его в UTF-8 и импортируйте снова");
            print(report, err);
            return kErrors;
        }
    }
    Bank bank;
    bool read = false;
    if (format == "moodle-xml") {
        read = read_moodle_xml(*text, request.input, bank, report);
    } else if (format == "gift") {
        read = read_gift(*text, request.input, bank, report);
    } else if (format == "aiken") {
        read = read_aiken(*text, request.input, bank, report);
    } else {
        err << "ctprep-tool: формат «" << format << "» не знаком: moodle-xml, gift или aiken\n";
        return kUsage;
    }
    if (!read) {
        print(report, err);
        return kErrors;
    }
    Placed placed = place_bank(bank, request.input, report);
    if (placed.source.questions.empty()) {
        report.error(request.input, 1, 1,
                     "в файле нет ни одного вопроса, который можно записать в тест");
        print(report, err);
        return kErrors;
    }
    placed.source.minutes = request.minutes > 0 ? request.minutes : kDefaultMinutes;
    if (request.minutes <= 0)
        report.warning(
            request.input, 1, 1,
            "время теста банк не задаёт: в исходнике minutes = " + std::to_string(kDefaultMinutes) +
                "; поправьте его или задайте --minutes");

    const std::filesystem::path output = path_from_utf8(request.output);
    const std::filesystem::path folder = !request.pictures.empty()
                                             ? path_from_utf8(request.pictures)
                                         : output.parent_path().empty() ? std::filesystem::path(".")
                                                                        : output.parent_path();
    // A picture of the same name that is another picture is the teacher's, and stays.
    std::vector<const BankPicture*> to_write;
    for (const auto& p : placed.pictures) {
        const auto path = folder / path_from_utf8(p.name);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            to_write.push_back(&p);
        } else if (read_all(path) != p.bytes) {
            report.error(utf8_from_path(path), 1, 1,
                         "такой файл уже есть, и это другой рисунок: уберите его или выберите "
                         "для рисунков другую папку (--pictures)");
        }
    }
    if (report.errors() > 0) {
        print(report, err);
        return kErrors;
    }
    for (const auto* p : to_write) {
        if (!write(folder / path_from_utf8(p->name), p->bytes, report)) {
            print(report, err);
            return kErrors;
        }
    }
    const std::filesystem::path input = path_from_utf8(request.input);
    placed.source.instructions =
        import_instructions(placed, bank, utf8_from_path(input.stem()), placed.source.minutes);
    placed.source.instructions_note =
        "Инструкцию составил import: поправьте её для учеников (до пяти строк).";
    const std::string title = "Вопросы из " + utf8_from_path(input.filename());
    if (!write(output, write_source(placed.source, title), report)) {
        print(report, err);
        return kErrors;
    }
    print(report, err);
    out << "записан " << request.output << ": часть А — " << placed.part_a << ", часть В — "
        << placed.part_b << ", пропущено — " << placed.skipped << ", рисунков — "
        << placed.pictures.size() << "\n";
    return kClean;
}

int export_to_command(const ExportToRequest& request, std::ostream& out, std::ostream& err) {
    if (request.format != "moodle-xml" && request.format != "gift") {
        err << "ctprep-tool: выгрузить можно в moodle-xml или gift, а не «" << request.format
            << "»\n";
        return kUsage;
    }
    Report report;
    Source source;
    const std::filesystem::path test = path_from_utf8(request.test);
    {
        // Read through export to a source, so that both ways out of a test read it alike.
        Scratch scratch;
        const auto toml = scratch.path() / "test.toml";
        if (!export_test(test, request.test, toml, request.force, report) ||
            !read_source(toml, request.test, source, report)) {
            print(report, err);
            return kErrors;
        }
    }
    const std::filesystem::path folder = test.parent_path().empty() ? "." : test.parent_path();
    const std::string category = utf8_from_path(test.stem());
    const std::string text =
        request.format == "gift"
            ? write_gift(source, category, request.test, report)
            : write_moodle_xml(
                  source, category,
                  [&](const std::string& name) -> std::optional<std::string> {
                      // Only a file beside the test, as the trainer would show.
                      if (name.find_first_of("/\\") != std::string::npos || name == "..") return {};
                      return read_all(folder / path_from_utf8(name));
                  },
                  request.test, report);
    if (request.output.empty()) {
        out << text;
    } else if (!write(path_from_utf8(request.output), text, report)) {
        print(report, err);
        return kErrors;
    }
    print(report, err);
    return kClean;
}

}  // namespace ct::tool
