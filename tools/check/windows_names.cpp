#include "tools/check/windows_names.h"

#include <array>
#include <cctype>

#include "core/utf8.h"

namespace ct::tool {
namespace {

// The part before the first dot, which Windows reads as the device.
std::string_view stem(std::string_view name) { return name.substr(0, name.find('.')); }

bool reserved_device(std::string_view stem) {
    std::string upper;
    for (const char c : stem)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Windows also drops blanks before the dot: "nul .txt" is NUL too.
    while (!upper.empty() && upper.back() == ' ') upper.pop_back();
    static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
    for (const auto d : kDevices)
        if (upper == d) return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

bool dropped_at_end(char c) { return c == '.' || c == ' '; }

}  // namespace

bool windows_reserved(std::string_view name) {
    if (name.empty()) return false;
    return dropped_at_end(name.back()) || reserved_device(stem(name));
}

std::string windows_safe_name(std::string_view name) {
    while (!name.empty() && dropped_at_end(name.back())) name.remove_suffix(1);
    if (name.empty()) return "_";
    const std::string_view device = stem(name);
    if (!reserved_device(device)) return std::string(name);
    return std::string(device) + "_" + std::string(name.substr(device.size()));
}

std::string file_name_characters(std::string_view name) {
    std::string out;
    for (const char ch : name) {
        if (is_control(static_cast<unsigned char>(ch))) continue;
        const bool forbidden = std::string_view("<>:\"/\\|?*").find(ch) != std::string_view::npos;
        out += forbidden ? '_' : ch;
    }
    return out;
}

}  // namespace ct::tool
