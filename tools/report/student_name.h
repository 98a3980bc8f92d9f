#pragma once

#include <string>
#include <string_view>

namespace ct::tool {

// The name a student is known by across attempts: lower case (Cyrillic and Latin), ё as е, runs
// of blanks as one space, none at the ends. «Алексеева  Анна», «алексеева анна» and «Пётр» /
// «Петр» are one student each; anything else about the spelling keeps names apart.
std::string student_key(std::string_view name);

}  // namespace ct::tool
