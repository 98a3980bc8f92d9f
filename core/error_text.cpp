#include "core/error_text.h"

#include <cerrno>
#include <string_view>
#include <utility>

namespace ct {

std::string system_error_text(int error) {
    static constexpr std::pair<int, std::string_view> kTexts[] = {
        {ENOENT, "нет такой папки или файла"},
        {ENOTDIR, "это не папка"},
        {EISDIR, "это папка"},
        {EACCES, "нет прав на запись"},
        {EPERM, "действие запрещено"},
        {EROFS, "диск только для чтения"},
        {ENOSPC, "на диске нет места"},
// Not every system's C library names these two.
#ifdef EDQUOT
        {EDQUOT, "исчерпана квота на диске"},
#endif
        {EEXIST, "файл с таким именем уже есть"},
        {ELOOP, "на этом месте ссылка, а не папка"},
        {ENAMETOOLONG, "слишком длинное имя"},
        {EIO, "ошибка ввода-вывода"},
        {EBUSY, "файл занят другой программой"},
        {ETIMEDOUT, "сетевая папка не отвечает"},
        {EHOSTUNREACH, "сетевая папка недоступна"},
        {ENETUNREACH, "сеть недоступна"},
        {ENOTCONN, "сетевая папка отключена"},
#ifdef ESTALE
        {ESTALE, "сетевая папка отключена"},
#endif
        {EMFILE, "открыто слишком много файлов"},
        {ENOMEM, "не хватает памяти"},
    };
    for (const auto& [number, text] : kTexts) {
        if (number == error) return std::string(text);
    }
    return "ошибка системы " + std::to_string(error);
}

}  // namespace ct
