// `ctprep-tool check PATH…`: every test of the files and folders given, as the trainer reads it.
#include <iostream>
#include <memory>

#include "tools/check/folder_check.h"
#include "tools/cli/verbs.h"

namespace ct::tool {

std::function<int()> declare_check(CLI::App& command) {
    auto a = std::make_shared<CheckRequest>();
    command.add_flag("--json", a->json, "выдать замечания в формате JSON");
    command.add_option("ПУТЬ", a->paths, "файл теста или папка с тестами")->required();
    return [a] { return check_command(*a, std::cout, std::cerr); };
}

}  // namespace ct::tool
