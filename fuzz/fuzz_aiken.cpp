// The Aiken reader of `ctprep-tool import`: any text is read without a crash, a hang or an
// escaping exception, and what it reads makes a source that reads back the same.
#include "fuzz/fuzz_banks.h"
#include "tools/banks/aiken_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ct::fuzz::check_bank(ct::fuzz::bytes(data, size), ct::tool::read_aiken);
    return 0;
}
