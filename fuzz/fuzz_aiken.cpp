// The Aiken reader of `ctprep-tool import`: any text is read without a crash, a hang or an
// escaping exception, and what it reads makes a source that reads back the same.
#include "bank_formats.h"
#include "fuzz_banks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::check_bank(fuzz::bytes(data, size), ct::tool::read_aiken);
    return 0;
}
