#include "core/journal_settings.h"

#include "core/blanks.h"
#include "core/line_reader.h"
#include "core/utf8.h"

namespace ct {
namespace {

// A settings line is a folder name; a longer line is no setting of ours.
constexpr std::size_t kKeptLineBytes = 4096;
constexpr int kMaxSettingsLines = 100;

std::optional<std::filesystem::path> folder_of(std::string_view text, const Workplace& place) {
    if (text.empty()) return std::nullopt;
    const std::filesystem::path folder = path_from_utf8(text);
    return folder.is_absolute() ? folder : place.root / folder;
}

JournalChoice from_settings_file(const Workplace& place) {
    const std::filesystem::path file = place.root / std::string(kJournalSettingsName);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    LineReader reader(file, kKeptLineBytes);
    std::string line;
    for (int n = 0; n < kMaxSettingsLines && reader.next(line); ++n) {
        std::string_view text = line;
        if (n == 0 && text.starts_with(kUtf8Bom))
            text.remove_prefix(kUtf8Bom.size());  // Notepad's mark
        text = trim_blanks(text);
        if (text.empty() || text[0] == '#' || text[0] == ';') continue;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos || trim_blanks(text.substr(0, equals)) != "folder")
            continue;
        if (auto folder = folder_of(trim_blanks(text.substr(equals + 1)), place))
            return {folder, {}};
        break;
    }
    return {std::nullopt, "В файле " + std::string(kJournalSettingsName) +
                              " нет строки «folder = папка журнала»: результаты не записываются."};
}

}  // namespace

JournalChoice choose_journal(const std::vector<std::string>& arguments, const Workplace& place) {
    const std::string with_value = std::string(kJournalOption) + "=";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a.starts_with(with_value))
            return {folder_of(std::string_view(a).substr(with_value.size()), place), {}};
        if (a == kJournalOption) {
            if (i + 1 < arguments.size()) return {folder_of(arguments[i + 1], place), {}};
            return {std::nullopt, "После " + std::string(kJournalOption) +
                                      " не названа папка журнала: результаты не записываются."};
        }
    }
    return from_settings_file(place);
}

}  // namespace ct
