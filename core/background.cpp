#include "core/background.h"

#include "core/cp1251.h"
#include "core/line_reader.h"
#include "core/replace_file.h"

namespace ct {

namespace {

// A file name is at most a few hundred bytes; a longer first line names no file, so the rest of
// it is never held in memory.
constexpr std::size_t kKeptNameBytes = 4096;

std::filesystem::path ini_path(const Workplace& place) { return place.testback() / "Tfon.ini"; }

std::string quoted(std::string_view name) { return "«" + std::string(name) + "»"; }

}  // namespace

std::optional<std::string> read_background_name(const Workplace& place) {
    LineReader reader(ini_path(place), kKeptNameBytes);
    std::string line;
    if (!reader.next(line)) return std::nullopt;
    return decode_cp1251(line);
}

SaveResult write_background_name(const Workplace& place, std::string_view utf8_name) {
    const auto bytes = encode_cp1251(utf8_name);
    if (!bytes || bytes->find_first_of("\r\n") != std::string::npos)
        return SaveResult::CannotEncode;
    const auto failure = replace_file(ini_path(place), *bytes + "\r\n");
    // A folder that cannot be synced comes after the rename: the new line is already the file.
    if (failure && failure->step != ReplaceStep::SyncFolder) return SaveResult::CannotWrite;
    return SaveResult::Saved;
}

void remove_interrupted_save(const Workplace& place) { remove_stale_temporary(ini_path(place)); }

std::optional<std::filesystem::path> saved_background(const Workplace& place) {
    const auto name = read_background_name(place);
    if (!name) return std::nullopt;
    return find_in_folder(place.testback(), *name);
}

std::string choose_background(const Workplace& place, std::string_view name,
                              const std::function<bool(const std::filesystem::path&)>& show) {
    if (!show(place.testback() / path_from_utf8(name)))
        return "Рисунок " + quoted(name) + " не удалось загрузить; фон остался прежним.";
    switch (write_background_name(place, name)) {
        case SaveResult::Saved:
            return {};
        case SaveResult::CannotEncode:
            return "Фон " + quoted(name) +
                   " показан, но выбор не сохранён: имя файла нельзя записать в Tfon.ini. "
                   "Переименуйте рисунок, чтобы фон сохранялся.";
        case SaveResult::CannotWrite:
            break;
    }
    return "Фон " + quoted(name) +
           " показан, но выбор не сохранён: файл Tfon.ini в папке testback не удалось записать.";
}

}  // namespace ct
