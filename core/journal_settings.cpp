#include "core/journal_settings.h"

#include <cerrno>

#include "core/blanks.h"
#include "core/cp1251.h"
#include "core/error_text.h"
#include "core/line_reader.h"
#include "core/utf8.h"

namespace ct {
namespace {

// A settings line is a folder name; a longer line is no setting of ours.
constexpr std::size_t kKeptLineBytes = 4096;

std::optional<std::filesystem::path> folder_of(std::string_view text, const Workplace& place) {
    if (text.empty()) return std::nullopt;
    const std::filesystem::path folder = path_from_utf8(text);
    return folder.is_absolute() ? folder : place.root / folder;
}

// "В файле journal.ini <what is wrong>: результаты не записываются."
std::string off_because(const std::string& why) {
    return "В файле " + std::string(kJournalSettingsName) + " " + why +
           ": результаты не записываются.";
}

JournalChoice from_settings_file(const Workplace& place) {
    const std::filesystem::path file = place.root / std::string(kJournalSettingsName);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    if (over_text_limit(file))
        return {std::nullopt, off_because("больше " + std::to_string(kMaxTextFileBytes >> 20) +
                                          " МиБ: это не файл настроек журнала, в котором одна "
                                          "строка «folder = папка журнала»")};
    LineReader reader(file, kKeptLineBytes);
    if (!reader.is_open())
        return {std::nullopt,
                off_because(
                    "ничего не прочитать (" +
                    system_error_text(std::filesystem::is_directory(file, ec) ? EISDIR : EACCES) +
                    ")")};
    std::string line;
    for (bool first = true; reader.next(line); first = false) {
        std::string_view text = line;
        if (first && text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
        text = trim_blanks(text);
        if (text.empty() || text[0] == '#' || text[0] == ';') continue;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos || trim_blanks(text.substr(0, equals)) != "folder")
            continue;
        // Saved in Notepad's "ANSI" on a Russian Windows, the file is Windows-1251, as the tests
        // are; a line that is no UTF-8 is read so.
        const std::string_view value = trim_blanks(text.substr(equals + 1));
        const std::string folder = is_utf8(value) ? std::string(value) : decode_cp1251(value);
        if (auto named = folder_of(folder, place)) return {named, {}};
        return {std::nullopt, off_because("в строке «folder =» не названа папка журнала")};
    }
    return {std::nullopt, off_because("нет строки «folder = папка журнала»")};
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
