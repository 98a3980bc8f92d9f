#include "tools/findings/output_file.h"

#include <cerrno>
#include <system_error>

#include "core/replace_file.h"

namespace ct::tool {
namespace {

std::string step_name(ReplaceStep step) {
    switch (step) {
        case ReplaceStep::Open:
            return "не удаётся создать временный файл рядом с ним";
        case ReplaceStep::Write:
            return "запись не удалась";
        case ReplaceStep::Sync:
            return "сброс на диск не удался";
        case ReplaceStep::Rename:
            return "замена прежнего файла не удалась";
        case ReplaceStep::SyncFolder:
            return "сброс папки на диск не удался";
    }
    return {};
}

}  // namespace

const std::filesystem::path* replaced_input(const std::filesystem::path& output,
                                            const std::vector<std::filesystem::path>& inputs) {
    for (const auto& input : inputs) {
        std::error_code ec;
        if (std::filesystem::equivalent(output, input, ec) && !ec) return &input;
    }
    return nullptr;
}

bool is_stream_output(const std::filesystem::path& path) {
    return output_kind(path) == OutputKind::Stream;
}

bool write_output(const std::filesystem::path& path, const std::string& name,
                  std::string_view bytes, Report& report) {
    return write_output(path, name, std::span(&bytes, 1), report);
}

bool write_output(const std::filesystem::path& path, const std::string& name,
                  std::span<const std::string_view> pieces, Report& report) {
    switch (output_kind(path)) {
        case OutputKind::Replace:
            break;
        case OutputKind::Stream:
            if (const int error = write_stream(path, pieces)) {
                report.error(name, 1, 1,
                             error == ENXIO
                                 ? std::string("это именованный канал, и его никто не читает: "
                                               "ничего не записано")
                                 : "не удаётся записать в поток (" +
                                       std::generic_category().message(error) + ")");
                return false;
            }
            return true;
        case OutputKind::Refuse:
            report.error(name, 1, 1,
                         "это не обычный файл (папка, блочное устройство или сокет): он не будет "
                         "заменён; выберите для записи другое имя");
            return false;
    }
    const auto failure = replace_file(path, pieces);
    if (!failure) return true;
    const std::string reason =
        step_name(failure->step) + " (" + std::generic_category().message(failure->error) + ")";
    // The folder is synced after the rename: the new content is already in place.
    if (failure->step == ReplaceStep::SyncFolder) {
        report.warning(name, 1, 1, "файл записан, но " + reason);
        return true;
    }
    report.error(name, 1, 1, "не удаётся записать файл: " + reason + "; прежний файл не тронут");
    return false;
}

}  // namespace ct::tool
