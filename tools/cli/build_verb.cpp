// `ctprep-tool build SOURCE -o TEST`: a source compiled into a test and its instructions.
#include <iostream>
#include <memory>

#include "tools/cli/verbs.h"
#include "tools/source/build.h"

namespace ct::tool {

std::function<int()> declare_build(CLI::App& command) {
    auto a = std::make_shared<BuildRequest>();
    command.add_option("ИСХОДНИК", a->source, "исходник теста (.toml)")->required();
    command.add_option("-o", a->test, "файл теста, который будет записан")
        ->type_name("ТЕСТ")
        ->required();
    return [a] { return build_command(*a, std::cout, std::cerr); };
}

}  // namespace ct::tool
