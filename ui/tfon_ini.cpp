#include "tfon_ini.h"

#include "cp1251.h"
#include "line_reader.h"
#include "replace_file.h"

namespace {

// A file name is at most a few hundred bytes; a longer first line names no file, so the rest of
// it is never held in memory.
constexpr std::size_t kKeptNameBytes = 4096;

std::filesystem::path ini_path(const ct::Workplace& place) { return place.testback() / "Tfon.ini"; }

}  // namespace

std::optional<QString> read_background_name(const ct::Workplace& place) {
    ct::LineReader reader(ini_path(place), kKeptNameBytes);
    std::string line;
    if (!reader.next(line)) return std::nullopt;
    return QString::fromStdString(ct::decode_cp1251(line));
}

SaveResult write_background_name(const ct::Workplace& place, const QString& name) {
    const auto bytes = ct::encode_cp1251(name.toStdString());
    if (!bytes || bytes->find_first_of("\r\n") != std::string::npos)
        return SaveResult::CannotEncode;
    const auto failure = ct::replace_file(ini_path(place), *bytes + "\r\n");
    // A folder that cannot be synced comes after the rename: the new line is already the file.
    if (failure && failure->step != ct::ReplaceStep::SyncFolder) return SaveResult::CannotWrite;
    return SaveResult::Saved;
}

void remove_interrupted_save(const ct::Workplace& place) {
    ct::remove_stale_temporary(ini_path(place));
}
