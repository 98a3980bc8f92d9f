#include "convert.h"

#include <fstream>
#include <sstream>

#include "build.h"
#include "exit_status.h"
#include "format_table.h"
#include "output_file.h"
#include "placing.h"
#include "test_bank.h"
#include "workplace.h"

namespace ct::tool {
namespace {

// More than any bank with its pictures; a file beyond it is not read at all.
constexpr std::uintmax_t kLargestBank = 256u << 20;

int failed(const Report& report, std::ostream& err) {
    err << format_text(report);
    return kErrors;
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

// The format a bank file is in: by its extension, else by what it holds.
std::string told_format(const std::string& name, std::string_view text) {
    const std::string ext = utf8_from_path(path_from_utf8(name).extension());
    for (const auto& f : formats()) {
        if (f.read && ext == f.extension) return std::string(f.name);
    }
    std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string_view::npos && text[first] == '<') return "moodle-xml";
    // Aiken has no braces and ends every question with its answer line.
    const bool answer_line =
        text.starts_with("ANSWER:") || text.find("\nANSWER:") != std::string_view::npos;
    return answer_line && text.find('{') == std::string_view::npos ? "aiken" : "gift";
}

// The bank's questions in their slots, with the test's time: what the source will hold.
std::optional<Placed> placed_bank(const Bank& bank, const ImportRequest& request, Report& report) {
    Placed placed = place_bank(bank, request.input, report);
    if (placed.source.questions.empty()) {
        report.error(request.input, 1, 1,
                     "в файле нет ни одного вопроса, который можно записать в тест");
        return std::nullopt;
    }
    placed.source.minutes = request.minutes > 0 ? request.minutes : kDefaultMinutes;
    if (request.minutes <= 0)
        report.warning(
            request.input, 1, 1,
            "время теста банк не задаёт: в исходнике minutes = " + std::to_string(kDefaultMinutes) +
                "; поправьте его или задайте --minutes");
    placed.source.instructions = import_instructions(
        placed, bank, utf8_from_path(path_from_utf8(request.input).stem()), placed.source.minutes);
    placed.source.instructions_note =
        "Инструкцию составил import: поправьте её для учеников (до пяти строк).";
    return placed;
}

// The pictures not yet in `folder`; one of the same name that is another picture is the
// teacher's, and stays, as an error.
std::vector<const BankPicture*> new_pictures(const Placed& placed,
                                             const std::filesystem::path& folder, Report& report) {
    std::vector<const BankPicture*> out;
    for (const auto& p : placed.pictures) {
        const auto path = folder / path_from_utf8(p.name);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            out.push_back(&p);
        } else if (read_all(path) != p.bytes) {
            report.error(utf8_from_path(path), 1, 1,
                         "такой файл уже есть, и это другой рисунок: уберите его или выберите "
                         "для рисунков другую папку (--pictures)");
        }
    }
    return out;
}

bool write(const std::filesystem::path& path, std::string_view bytes, Report& report) {
    return write_output(path, utf8_from_path(path), bytes, report);
}

}  // namespace

int import_command(const ImportRequest& request, std::ostream& out, std::ostream& err) {
    Report report;
    const auto text = read_all(path_from_utf8(request.input));
    if (!text) {
        report.error(request.input, 1, 1,
                     "не удаётся прочитать файл (или он больше " +
                         std::to_string(kLargestBank >> 20) + " МБ)");
        return failed(report, err);
    }
    const std::string name =
        request.format.empty() ? told_format(request.input, *text) : request.format;
    const Format* format = format_named(name);
    if (!format || !format->read) {
        err << "ctprep-tool: формат «" << name << "» не знаком: " << read_names() << "\n";
        return kUsage;
    }
    const bool utf16 = text->starts_with("\xFF\xFE") || text->starts_with("\xFE\xFF");
    if (!(format->says_its_encoding && utf16) &&
        !check_utf8(*text, request.input, "файл банка", report))
        return failed(report, err);
    Bank bank;
    if (!format->read(*text, request.input, bank, report)) return failed(report, err);
    const auto placed = placed_bank(bank, request, report);
    if (!placed) return failed(report, err);

    const std::filesystem::path output = path_from_utf8(request.output);
    const std::filesystem::path folder = !request.pictures.empty()
                                             ? path_from_utf8(request.pictures)
                                         : output.parent_path().empty() ? std::filesystem::path(".")
                                                                        : output.parent_path();
    const auto pictures = new_pictures(*placed, folder, report);
    if (report.errors() > 0) return failed(report, err);
    for (const auto* p : pictures) {
        if (!write(folder / path_from_utf8(p->name), p->bytes, report)) return failed(report, err);
    }
    const std::string title =
        "Вопросы из " + utf8_from_path(path_from_utf8(request.input).filename());
    if (!write(output, write_source(placed->source, title), report)) return failed(report, err);
    err << format_text(report);
    out << "записан " << request.output << ": часть А — " << placed->part_a << ", часть В — "
        << placed->part_b << ", пропущено — " << placed->skipped << ", рисунков — "
        << placed->pictures.size() << "\n";
    return kClean;
}

int export_to_command(const ExportToRequest& request, std::ostream& out, std::ostream& err) {
    const Format* format = format_named(request.format);
    if (!format || !format->write) {
        err << "ctprep-tool: выгрузить можно в " << written_names() << ", а не «" << request.format
            << "»\n";
        return kUsage;
    }
    Report report;
    Source source;
    const std::filesystem::path test = path_from_utf8(request.test);
    const auto refused = read_test(test, request.test, request.force, source, report);
    if (!refused || refuse_lost_lines(*refused, request.test, report)) return failed(report, err);
    const std::filesystem::path folder = test.parent_path().empty() ? "." : test.parent_path();
    // Only a file beside the test, as the trainer would show.
    const PictureSource beside = [&](const std::string& name) -> std::optional<std::string> {
        if (name.find_first_of("/\\") != std::string::npos || name == "..") return {};
        return read_all(folder / path_from_utf8(name));
    };
    const Bank bank =
        bank_of_test(source, request.test, format->carries_pictures ? &beside : nullptr, report);
    const std::string text = format->write(bank, utf8_from_path(test.stem()), request.test, report);
    if (request.output.empty()) {
        out << text;
    } else if (!write(path_from_utf8(request.output), text, report)) {
        return failed(report, err);
    }
    err << format_text(report);
    return kClean;
}

}  // namespace ct::tool
