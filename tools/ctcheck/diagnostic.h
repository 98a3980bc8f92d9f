#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ct::tool {

enum class Level { Error, Warning };

// One finding about a file: where it is (line and column counted from 1) and what is wrong, in
// Russian, since the authors of the tests read it.
struct Diagnostic {
    std::string file;
    int line = 1;
    int column = 1;
    Level level = Level::Error;
    std::string message;
};

class Report {
  public:
    void error(const std::string& file, int line, int column, std::string message);
    void warning(const std::string& file, int line, int column, std::string message);
    void add(Diagnostic d) { m_items.push_back(std::move(d)); }
    void append(const Report& other);

    // By file in the order the files were first reported, then by line and column; the order the
    // findings were made in breaks ties.
    std::vector<Diagnostic> sorted() const;
    const std::vector<Diagnostic>& items() const { return m_items; }
    int errors() const;
    int warnings() const;

  private:
    std::vector<Diagnostic> m_items;
};

// At most the first few characters of UTF-8 text, with "…" when it was cut: a message quotes the
// input only that far, so that no input makes the report large.
std::string excerpt(std::string_view utf8);

// "file:line:column: уровень: message"
std::string format_text(const Diagnostic& d);
// One JSON document: the diagnostics and the counts of errors and warnings.
std::string format_json(const std::vector<Diagnostic>& items);

}  // namespace ct::tool
