#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace ct::tool {

// CLI11's help in Russian: its headings in Russian words, and the columns lined up by
// characters, where CLI11 counts bytes and a Cyrillic placeholder pushes its description out of
// line.
class RussianHelp : public CLI::Formatter {
  public:
    RussianHelp();
    std::string make_option(const CLI::Option* opt, bool is_positional) const override;
};

// A whole number from `least` to `most` for an option, checked before CLI11 converts it, so that
// neither its English type label nor its English complaint reaches the help or the teacher.
CLI::Validator whole_number(int least, int most, const std::string& what);

}  // namespace ct::tool
