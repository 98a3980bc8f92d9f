#pragma once

#include <QString>

#include <string_view>

namespace ct::ui {

// UTF-8 text of core as a QString.
inline QString qstr(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace ct::ui
