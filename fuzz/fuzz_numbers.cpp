// The leading-number rule and its written form: no undefined behaviour on any text, decimal text
// that reads back to itself, and plain decimal numbers read exactly as the C library reads them.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/leading_number.h"
#include "fuzz/fuzz_support.h"

namespace {

bool plain_decimal(std::string_view text) {
    return text.find_first_not_of("0123456789+-.eEdD \t\n") == text.npos;
}

// The reference reading of a plain decimal text: the blanks go, a D exponent is an E exponent.
double reference(std::string_view text) {
    std::string compact;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        compact += c == 'd' || c == 'D' ? 'e' : c;
    }
    return std::strtod(compact.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");  // strtod's decimal point
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = ct::fuzz::bytes(data, size);
    const double value = ct::leading_number(text);
    FUZZ_CHECK(!std::isnan(value));

    const std::string written = ct::decimal_text(value);
    FUZZ_CHECK(!written.empty() && written.front() != ' ');
    const double reread = ct::leading_number(written);
    FUZZ_CHECK(ct::decimal_text(reread) == written);
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        FUZZ_CHECK(reread == value);  // counters and minutes are whole numbers: no drift
    }

    if (plain_decimal(text)) FUZZ_CHECK(value == reference(text));
    return 0;
}
