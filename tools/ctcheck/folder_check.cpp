#include "folder_check.h"

#include <algorithm>
#include <vector>

#include "test_checks.h"
#include "workplace.h"

namespace ct::tool {

bool listed_as_test(const std::string& file_name) {
    std::string lower = file_name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower.find(".txt") != std::string::npos;
}

int check_path(const std::filesystem::path& path, const std::string& name, Report& report) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        check_test(path, name, report);
        return 1;
    }
    std::vector<std::string> tests;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string file = utf8_from_path(it->path().filename());
        if (it->is_regular_file(ec) && listed_as_test(file)) tests.push_back(file);
    }
    std::sort(tests.begin(), tests.end());
    if (tests.empty()) {
        report.error(name, 1, 1, "в папке нет ни одного теста (файлов «*.txt*»)");
        return 0;
    }
    const std::string prefix = name.ends_with('/') ? name : name + "/";
    for (const auto& file : tests) check_test(path / path_from_utf8(file), prefix + file, report);
    return static_cast<int>(tests.size());
}

}  // namespace ct::tool
