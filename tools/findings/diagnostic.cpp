#include "tools/findings/diagnostic.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/utf8.h"
#include "tools/findings/terminal_text.h"

namespace ct::tool {
namespace {

const char* level_word(Level level) { return level == Level::Error ? "ошибка" : "предупреждение"; }

}  // namespace

void Report::error(const std::string& file, int line, int column, std::string message) {
    add({file, line, column, Level::Error, std::move(message)});
}

void Report::warning(const std::string& file, int line, int column, std::string message) {
    add({file, line, column, Level::Warning, std::move(message)});
}

void Report::add(Diagnostic d) {
    if (m_kept[d.file] == kMaxFindingsPerFile) {
        omit(d.file, d.level, 1);
        return;
    }
    ++m_kept[d.file];
    ++(d.level == Level::Error ? m_errors : m_warnings);
    m_items.push_back(std::move(d));
}

void Report::omit(const std::string& file, Level level, int count) {
    if (count == 0) return;
    auto& [errors, warnings] = m_omitted[file];
    (level == Level::Error ? errors : warnings) += count;
    (level == Level::Error ? m_errors : m_warnings) += count;
}

void Report::append(const Report& other) {
    for (const auto& d : other.m_items) add(d);
    for (const auto& [file, counts] : other.m_omitted) {
        omit(file, Level::Error, counts.first);
        omit(file, Level::Warning, counts.second);
    }
}

void Report::append_as_warnings(const Report& other) {
    for (Diagnostic d : other.m_items) {
        d.level = Level::Warning;
        add(std::move(d));
    }
    for (const auto& [file, counts] : other.m_omitted)
        omit(file, Level::Warning, counts.first + counts.second);
}

std::vector<Diagnostic> Report::sorted() const {
    // Files keep the order they were first reported in, so a test comes before its instructions.
    std::map<std::string, std::size_t> rank;
    for (const auto& d : m_items) rank.emplace(d.file, rank.size());
    std::vector<Diagnostic> out = m_items;
    std::stable_sort(out.begin(), out.end(), [&](const Diagnostic& a, const Diagnostic& b) {
        if (a.file != b.file) return rank.at(a.file) < rank.at(b.file);
        if (a.line != b.line) return a.line < b.line;
        return a.column < b.column;
    });
    return out;
}

std::string count_of(int n, const char* one, const char* few, const char* many) {
    const int tens = n % 100, units = n % 10;
    const char* word = units == 1 && tens != 11                               ? one
                       : units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few
                                                                              : many;
    return std::to_string(n) + " " + word;
}

std::string excerpt(std::string_view utf8, std::size_t characters) {
    return first_characters(utf8, characters);
}

bool check_utf8(std::string_view text, const std::string& file, const std::string& what,
                Report& report) {
    const std::size_t at = first_broken_utf8(text);
    if (at == text.npos) return true;
    const TextPlace place = place_of_byte(text, at);
    report.error(file, place.line, place.column,
                 "файл не в кодировке UTF-8 (похоже, он сохранён в Windows-1251): сохраните " +
                     what + " в UTF-8 и повторите команду");
    return false;
}

std::string format_text(const Diagnostic& d) {
    return terminal_text(d.file) + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) +
           ": " + level_word(d.level) + ": " + terminal_text(d.message);
}

std::string format_text(const Report& report) {
    std::string out;
    const std::vector<Diagnostic> items = report.sorted();
    auto note_omitted = [&](const std::string& file) {
        const auto at = report.omitted().find(file);
        if (at == report.omitted().end()) return;
        out +=
            terminal_text(file) + ": … и ещё " +
            count_of(at->second.first + at->second.second, "замечание", "замечания", "замечаний") +
            "\n";
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += format_text(items[i]) + "\n";
        if (i + 1 == items.size() || items[i + 1].file != items[i].file)
            note_omitted(items[i].file);
    }
    return out;
}

std::string format_json(const Report& report) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& d : report.sorted()) {
        list.push_back({{"file", d.file},
                        {"line", d.line},
                        {"column", d.column},
                        {"level", d.level == Level::Error ? "error" : "warning"},
                        {"message", d.message}});
    }
    nlohmann::json omitted = nlohmann::json::object();
    for (const auto& [file, counts] : report.omitted())
        omitted[file] = counts.first + counts.second;
    const nlohmann::json doc = {{"diagnostics", list},
                                {"errors", report.errors()},
                                {"warnings", report.warnings()},
                                {"omitted", omitted}};
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace ct::tool
