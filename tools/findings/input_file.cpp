#include "tools/findings/input_file.h"

#include "core/replace_file.h"

namespace ct::tool {

std::optional<std::string> read_input(const std::filesystem::path& path, std::size_t limit,
                                      const std::string& name, Report& report,
                                      const std::string& failure) {
    auto bytes = read_regular_file(path, limit);
    if (bytes) return bytes;
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    using std::filesystem::file_type;
    if (type == file_type::fifo)
        report.error(name, 1, 1,
                     "это именованный канал, а не файл: его не читают, чтобы не ждать, пока в "
                     "него кто-то напишет; сохраните содержимое в файл");
    else if (type != file_type::not_found && type != file_type::regular && type != file_type::none)
        report.error(name, 1, 1, "это не обычный файл (папка или устройство): его не читают");
    else
        report.error(name, 1, 1, failure);
    return std::nullopt;
}

}  // namespace ct::tool
