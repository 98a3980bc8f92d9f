#pragma once

#include <string>

namespace ct {

// Why the system refused, in Russian, for an error number (errno): the same words on every
// system, whatever language the system itself speaks. One the program does not expect is named by
// its number.
std::string system_error_text(int error);

}  // namespace ct
