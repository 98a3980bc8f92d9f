// A build without Qt has no fonts to measure with.
#include "tools/check/fit_check.h"

namespace ct::tool {

QuestionFit measure_question(const std::string&, const std::array<std::string, kOptionCount>&,
                             const std::string&, bool) {
    return {};
}

}  // namespace ct::tool
