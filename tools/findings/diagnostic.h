#pragma once

#include <map>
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

// A file keeps this many findings; the rest are counted, so that no input makes the report (or
// what it prints) large, and a teacher fixes the first ones and runs the tool again.
inline constexpr int kMaxFindingsPerFile = 100;

class Report {
  public:
    void error(const std::string& file, int line, int column, std::string message);
    void warning(const std::string& file, int line, int column, std::string message);
    void add(Diagnostic d);
    void append(const Report& other);
    // The other report's findings, every one a warning.
    void append_as_warnings(const Report& other);
    // Findings about `file` that were counted but not kept.
    void omit(const std::string& file, Level level, int count);

    // By file in the order the files were first reported, then by line and column; the order the
    // findings were made in breaks ties.
    std::vector<Diagnostic> sorted() const;
    const std::vector<Diagnostic>& items() const { return m_items; }
    // How many findings of each file were counted but not kept, errors and warnings.
    const std::map<std::string, std::pair<int, int>>& omitted() const { return m_omitted; }
    int errors() const { return m_errors; }
    int warnings() const { return m_warnings; }

  private:
    std::vector<Diagnostic> m_items;
    std::map<std::string, int> m_kept;
    std::map<std::string, std::pair<int, int>> m_omitted;
    int m_errors = 0;
    int m_warnings = 0;
};

// "N слово" with the word in the form that N takes: 1 столбец, 2 столбца, 5 столбцов.
std::string count_of(int n, const char* one, const char* few, const char* many);

// At most the first `characters` characters of UTF-8 text, with "…" when it was cut: a message
// quotes the input only that far, so that no input makes the report large.
inline constexpr std::size_t kExcerptCharacters = 40;
std::string excerpt(std::string_view utf8, std::size_t characters = kExcerptCharacters);

// Text the tool reads as UTF-8 (a source, a bank) that breaks core's one UTF-8 rule is refused
// with this error, at the first character that breaks it; `what` names the file in the advice
// ("исходник"). False when it was refused.
bool check_utf8(std::string_view text, const std::string& file, const std::string& what,
                Report& report);

// "file:line:column: уровень: message"
std::string format_text(const Diagnostic& d);
// Every finding, one to a line, sorted; after a file's last, "file: … и ещё N замечаний" when
// some were not kept.
std::string format_text(const Report& report);
// One JSON document: the diagnostics, the counts of errors and warnings, and what was not kept.
std::string format_json(const Report& report);

}  // namespace ct::tool
