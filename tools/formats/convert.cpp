#include "tools/formats/convert.h"

#include "core/instructions.h"
#include "core/replace_file.h"
#include "core/run_state.h"
#include "core/utf8.h"
#include "core/workplace.h"
#include "tools/banks/placing.h"
#include "tools/banks/test_bank.h"
#include "tools/check/line_checks.h"
#include "tools/check/windows_names.h"
#include "tools/findings/exit_status.h"
#include "tools/findings/input_file.h"
#include "tools/findings/output_file.h"
#include "tools/findings/terminal_text.h"
#include "tools/formats/format_table.h"
#include "tools/source/export.h"
#include "tools/source/source.h"
#include "tools/source/source_writer.h"

namespace ct::tool {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A warning at byte `at` of `text`; past the findings a file keeps, only counted, since finding
// the place costs a pass over the text before it.
void warn_at(const std::string& text, std::size_t at, const std::string& file, int& told,
             const std::string& message, Report& report) {
    if (told++ >= kMaxFindingsPerFile) {
        report.omit(file, Level::Warning, 1);
        return;
    }
    const TextPlace place = place_of_byte(text, at);
    report.warning(file, place.line, place.column, message);
}

// A UTF-16 bank (with its byte order mark) as UTF-8, by core's rule of what a character is: a
// surrogate without its pair becomes U+FFFD with a warning at its place, never dropped.
std::string utf8_from_utf16(std::string_view bytes, const std::string& file, Report& report) {
    const bool big = bytes.starts_with("\xFE\xFF");
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        return big ? b0 << 8 | b1 : b1 << 8 | b0;
    };
    std::string out;
    out.reserve(bytes.size());
    int told = 0;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            warn_at(out, out.size(), file, told,
                    "половина суррогатной пары UTF-16 без второй половины — не знак: записан "
                    "знак «\xEF\xBF\xBD»",
                    report);
            out += kReplacement;
            continue;
        }
        append_utf8(out, c);
    }
    return out;
}

// Control characters below a blank other than the line's own breaks and the tab: a field cannot
// hold them, and a NUL would cut the text where it stands. Each becomes U+FFFD, with a warning.
void replace_controls(std::string& text, const std::string& file, Report& report) {
    int told = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!is_control_in_text(c)) continue;
        warn_at(text, i, file, told,
                "управляющий знак " + first_control(text.substr(i, 1)).name +
                    " в тексте банка: поле теста его не держит; записан знак «" +
                    std::string(kReplacement) + "»",
                report);
        text.replace(i, 1, kReplacement);
        i += kReplacement.size() - 1;
    }
}

int failed(const Report& report, std::ostream& err) {
    err << format_text(report);
    return kErrors;
}

std::optional<std::string> read_all(const std::filesystem::path& path) {
    return read_regular_file(path, kLargestBank);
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
    // Pictures beside the source never take its name: it is written after them.
    const std::filesystem::path output = path_from_utf8(request.output);
    std::vector<std::string> reserved;
    std::error_code ec;
    if (request.pictures.empty() ||
        std::filesystem::equivalent(path_from_utf8(request.pictures),
                                    output.parent_path().empty() ? "." : output.parent_path(), ec))
        reserved.push_back(utf8_from_path(output.filename()));
    Placed placed = place_bank(bank, request.input, report, reserved);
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

// The plain export: the test as its source.
int export_source(const ExportRequest& request, std::ostream& err) {
    if (request.output.empty()) {
        err << "ctprep-tool: нужны файл теста и -o исходник\n";
        return kUsage;
    }
    Report report;
    const bool ok =
        export_test(path_from_utf8(request.test), request.test, path_from_utf8(request.output),
                    request.force, report, request.replace);
    err << format_text(report);
    return ok ? kClean : kErrors;
}

}  // namespace

int import_command(const ImportRequest& request, std::ostream& out, std::ostream& err) {
    Report report;
    const std::filesystem::path input = path_from_utf8(request.input);
    std::error_code ec;
    if (std::filesystem::file_size(input, ec) > kLargestBank && !ec) {
        report.error(request.input, 1, 1,
                     "банк длиннее " + std::to_string(kLargestBank >> 20) +
                         " МиБ: такой программа не читает (в банке из " +
                         std::to_string(kSlotCount) +
                         " вопросов с рисунком у каждого меньше 30 МиБ); разделите его");
        return failed(report, err);
    }
    auto text = read_input(input, kLargestBank, request.input, report, "не удаётся прочитать файл");
    if (!text) return failed(report, err);
    const std::string name =
        request.format.empty() ? told_format(request.input, *text) : request.format;
    const Format* format = format_named(name);
    if (!format || !format->read) {
        err << "ctprep-tool: формат «" << terminal_text(name) << "» не знаком: " << read_names()
            << "\n";
        return kUsage;
    }
    const bool utf16 = text->starts_with("\xFF\xFE") || text->starts_with("\xFE\xFF");
    if (format->says_its_encoding && utf16) *text = utf8_from_utf16(*text, request.input, report);
    if (!format->says_its_encoding && utf16) {
        report.error(request.input, 1, 1,
                     "файл записан в UTF-16, а файлы " + std::string(format->name) +
                         " читают в UTF-8: сохраните его в кодировке UTF-8");
        return failed(report, err);
    }
    if (!check_utf8(*text, request.input, "файл банка", report)) return failed(report, err);
    replace_controls(*text, request.input, report);
    Bank bank;
    if (!format->read(*text, request.input, bank, report)) return failed(report, err);
    const auto placed = placed_bank(bank, request, report);
    if (!placed) return failed(report, err);

    const std::filesystem::path output = path_from_utf8(request.output);
    const std::string output_file = utf8_from_path(output.filename());
    if (windows_reserved(output_file))
        report.error(request.output, 1, 1, reserved_name_text("исходника", output_file));
    if (!may_replace_output(output, request.output, {path_from_utf8(request.input)},
                            request.replace, report))
        return failed(report, err);
    const std::filesystem::path folder = !request.pictures.empty()
                                             ? path_from_utf8(request.pictures)
                                         : output.parent_path().empty() ? std::filesystem::path(".")
                                                                        : output.parent_path();
    // A source sent to a stream has no folder beside it for its pictures.
    if (request.pictures.empty() && !placed->pictures.empty() && is_stream_output(output))
        report.error(request.output, 1, 1,
                     "исходник выводится в поток, а не в файл, и рисункам банка нет места "
                     "рядом с ним: укажите для них папку (--pictures)");
    const auto pictures = new_pictures(*placed, folder, report);
    if (report.errors() > 0) return failed(report, err);
    for (const auto* p : pictures) {
        if (!write(folder / path_from_utf8(p->name), p->bytes, report)) return failed(report, err);
    }
    const std::string title =
        "Вопросы из " + utf8_from_path(path_from_utf8(request.input).filename());
    const std::string source = write_source(placed->source, title);
    // build reads no longer source: one that it would refuse is not written.
    if (source.size() > kMaxSourceBytes) {
        report.error(request.output, 1, 1,
                     "исходник вышел бы длиннее " + std::to_string(kMaxSourceBytes >> 20) +
                         " МиБ, а build такой не прочтёт; он не записан: сократите тексты банка");
        return failed(report, err);
    }
    if (!write(output, source, report)) return failed(report, err);
    err << format_text(report);
    out << "записан " << terminal_text(request.output) << ": часть А — " << placed->part_a
        << ", часть В — " << placed->part_b << ", пропущено — " << placed->skipped
        << ", рисунков — " << placed->pictures.size() << "\n";
    return kClean;
}

int export_command(const ExportRequest& request, std::ostream& out, std::ostream& err) {
    if (request.format.empty()) return export_source(request, err);
    const Format* format = format_named(request.format);
    if (!format || !format->write) {
        err << "ctprep-tool: выгрузить можно в " << written_names() << ", а не «"
            << terminal_text(request.format) << "»\n";
        return kUsage;
    }
    Report report;
    Source source;
    const std::filesystem::path test = path_from_utf8(request.test);
    const auto refused = read_test(test, request.test, request.force, source, report);
    if (!refused || refuse_lost_lines(*refused, request.test, report)) return failed(report, err);
    const std::filesystem::path folder = test.parent_path().empty() ? "." : test.parent_path();
    // The picture the trainer would show beside the test.
    const PictureSource beside = [&](const std::string& name) -> std::optional<std::string> {
        const auto path = find_picture(folder, name);
        if (!path) return {};
        return read_all(*path);
    };
    const Bank bank =
        bank_of_test(source, request.test, format->carries_pictures ? &beside : nullptr, report);
    const std::string text = format->write(bank, utf8_from_path(test.stem()), request.test, report);
    const std::vector<std::filesystem::path> inputs = {
        test, folder / path_from_utf8(instructions_name(utf8_from_path(test.filename())))};
    if (request.output.empty()) {
        out << text;
    } else if (!may_replace_output(path_from_utf8(request.output), request.output, inputs,
                                   request.replace, report, "банка") ||
               !write(path_from_utf8(request.output), text, report)) {
        return failed(report, err);
    }
    err << format_text(report);
    return kClean;
}

}  // namespace ct::tool
