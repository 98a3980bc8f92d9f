// `ctprep-tool build SOURCE -o TEST`: a source compiled into a test and its instructions.
#include <iostream>
#include <memory>

#include "core/workplace.h"
#include "tools/cli/verbs.h"
#include "tools/findings/exit_status.h"
#include "tools/source/build.h"

namespace ct::tool {
namespace {

struct BuildArguments {
    std::string in, out;
};

int build(const BuildArguments& a) {
    Report report;
    const auto built = build_test(path_from_utf8(a.in), a.in, path_from_utf8(a.out), report);
    std::cerr << format_text(report);
    if (built) std::cout << built_line(*built) << "\n";
    return built ? kClean : kErrors;
}

}  // namespace

std::function<int()> declare_build(CLI::App& command) {
    auto a = std::make_shared<BuildArguments>();
    command.add_option("ИСХОДНИК", a->in, "исходник теста (.toml)")->required();
    command.add_option("-o", a->out, "файл теста, который будет записан")
        ->type_name("ТЕСТ")
        ->required();
    return [a] { return build(*a); };
}

}  // namespace ct::tool
