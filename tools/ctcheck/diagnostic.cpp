#include "diagnostic.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace ct::tool {
namespace {

constexpr std::size_t kExcerptCharacters = 40;

const char* level_word(Level level) { return level == Level::Error ? "ошибка" : "предупреждение"; }

}  // namespace

void Report::error(const std::string& file, int line, int column, std::string message) {
    m_items.push_back({file, line, column, Level::Error, std::move(message)});
}

void Report::warning(const std::string& file, int line, int column, std::string message) {
    m_items.push_back({file, line, column, Level::Warning, std::move(message)});
}

void Report::append(const Report& other) {
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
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

int Report::errors() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const Diagnostic& d) {
        return d.level == Level::Error;
    }));
}

int Report::warnings() const { return static_cast<int>(m_items.size()) - errors(); }

std::string excerpt(std::string_view utf8) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (characters++ == kExcerptCharacters) return std::string(utf8.substr(0, i)) + "…";
    }
    return std::string(utf8);
}

std::string format_text(const Diagnostic& d) {
    return d.file + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
           level_word(d.level) + ": " + d.message;
}

std::string format_json(const std::vector<Diagnostic>& items) {
    nlohmann::json list = nlohmann::json::array();
    int errors = 0;
    for (const auto& d : items) {
        errors += d.level == Level::Error;
        list.push_back({{"file", d.file},
                        {"line", d.line},
                        {"column", d.column},
                        {"level", d.level == Level::Error ? "error" : "warning"},
                        {"message", d.message}});
    }
    const nlohmann::json doc = {{"diagnostics", list},
                                {"errors", errors},
                                {"warnings", static_cast<int>(items.size()) - errors}};
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace ct::tool
