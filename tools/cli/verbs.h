#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <vector>

namespace ct::tool {

// One verb of ctprep-tool: a row of the table the command line is made from. Adding a verb is
// adding its file (cli/<name>_verb.cpp, with its `declare`) and its row in verbs.cpp.
struct Verb {
    const char* name;
    const char* summary;     // its line in the help
    const char* incomplete;  // what it says when its arguments are incomplete
    // Declares the verb's options and arguments on `command` and returns what carries it out
    // once they are read, with an exit status of exit_status.h.
    std::function<int()> (*declare)(CLI::App& command);
};

// The verbs in the order the help lists them.
const std::vector<Verb>& verbs();

}  // namespace ct::tool
