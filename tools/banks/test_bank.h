#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tools/banks/bank.h"
#include "tools/findings/diagnostic.h"
#include "tools/source/source.h"

namespace ct::tool {

// The bytes of a picture named in a picture field, when there is such a file.
using PictureSource = std::function<std::optional<std::string>(const std::string& name)>;

// A test's questions as a bank, each named by its slot and found at its line of `test`. Right
// options share the mark; in a question with several, each wrong one takes it all away, which is
// as near as a bank comes to a test's right-or-wrong as a whole. A question the bank cannot take
// is left out with a warning. With `pictures`, each picture comes with its bytes, and one that is
// not there is left out with a warning; without, pictures are named only.
Bank bank_of_test(const Source& source, const std::string& test, const PictureSource* pictures,
                  Report& report);

}  // namespace ct::tool
