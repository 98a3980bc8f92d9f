// Windows-1251 both ways: every byte but the undefined 0x98 survives decode and encode, and text
// that encodes decodes back to itself.
#include "core/cp1251.h"
#include "core/utf8.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = ct::fuzz::bytes(data, size);

    const std::string utf8 = ct::decode_cp1251(input);
    FUZZ_CHECK(ct::utf8_length(utf8) == input.size());
    const auto back = ct::encode_cp1251(utf8);
    if (input.find('\x98') == input.npos) {
        FUZZ_CHECK(back && *back == input);
    } else {
        FUZZ_CHECK(!back);
    }

    // The input read as UTF-8.
    if (const auto encoded = ct::encode_cp1251(input)) {
        FUZZ_CHECK(ct::decode_cp1251(*encoded) == input);
        FUZZ_CHECK(encoded->size() == ct::utf8_length(input));
    }
    return 0;
}
