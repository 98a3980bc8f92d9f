#include "core/start_place.h"

#include <optional>
#include <system_error>

#include "core/file_name.h"

namespace ct {
namespace {

constexpr std::string_view kFolders[] = {"tests", "testback"};

bool holds_either(const std::filesystem::path& root) {
    std::error_code ec;
    for (const auto name : kFolders)
        if (std::filesystem::is_directory(root / name, ec)) return true;
    return false;
}

std::string shown(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(folder, ec);
    auto normal = (ec ? folder : absolute).lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return utf8_from_path(normal);
}

// The value of --tests=FOLDER or --tests FOLDER; nothing when the option is not given.
std::optional<std::string> tests_option(const std::vector<std::string>& arguments) {
    const std::string with_value = std::string(kTestsOption) + "=";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].starts_with(with_value)) return arguments[i].substr(with_value.size());
        if (arguments[i] == kTestsOption)
            return i + 1 < arguments.size() ? arguments[i + 1] : std::string();
    }
    return std::nullopt;
}

// Copies the program's samples into the user's own folder, each of tests/ and testback/ only
// while the own folder has none: the user's tests and chosen background are never overwritten.
// Copied aside and then renamed, so that an interrupted first start is simply repeated.
std::string fill_own_folder(const StartFolders& folders) {
    std::error_code ec;
    std::filesystem::create_directories(folders.own, ec);
    if (ec)
        return "Не удалось создать папку «" + shown(folders.own) + "» (" + ec.message() +
               "): тесты не скопированы. Скажите об этом учителю или администратору.";
    for (const auto name : kFolders) {
        const auto target = folders.own / name;
        const auto samples = folders.program / name;
        if (std::filesystem::exists(target, ec) || !std::filesystem::is_directory(samples, ec))
            continue;
        const auto partial = folders.own / ("." + std::string(name) + ".partial");
        std::filesystem::remove_all(partial, ec);
        std::filesystem::copy(samples, partial, std::filesystem::copy_options::recursive, ec);
        if (!ec) std::filesystem::rename(partial, target, ec);
        if (ec)
            return "Не удалось скопировать примеры тестов в папку «" + shown(target) + "» (" +
                   ec.message() + "). Скажите об этом учителю или администратору.";
    }
    return {};
}

}  // namespace

StartPlace choose_start_place(const std::vector<std::string>& arguments,
                              const StartFolders& folders) {
    StartPlace start;
    bool own = false;
    for (const auto& a : arguments) own = own || a == kOwnFolderOption;
    const std::optional<std::string> tests = tests_option(arguments);
    if (own) {
        start.place.root = folders.own;
        start.problem = fill_own_folder(folders);
    } else if (holds_either(folders.working)) {
        start.place.root = folders.working;
    } else if (holds_either(folders.program)) {
        start.place.root = folders.program;
    } else if (!tests) {
        start.place.root = folders.working;
        start.problem = "Не найдены папки tests и testback: их нет ни в рабочей папке «" +
                        shown(folders.working) + "», ни в папке программы «" +
                        shown(folders.program) +
                        "». Распакуйте архив программы целиком и запустите программу из "
                        "распакованной папки, или укажите в свойствах ярлыка в поле «Рабочая "
                        "папка» папку, в которой лежат tests и testback.";
        return start;
    } else {
        start.place.root = folders.working;
    }
    if (!tests) return start;
    const std::filesystem::path folder = path_from_utf8(*tests);
    start.place.tests_folder = folder.is_absolute() ? folder : start.place.root / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(start.place.tests_folder, ec) && start.problem.empty())
        start.problem = "Папка тестов «" + shown(start.place.tests_folder) +
                        "» не найдена или недоступна. Скажите об этом учителю или "
                        "администратору.";
    return start;
}

}  // namespace ct
