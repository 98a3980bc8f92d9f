// One journal file, whatever its bytes: read without throwing, refused with a place, and an entry
// that was read writes back to a file that reads as the same entry.
#include "core/journal_record.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = ct::fuzz::bytes(data, size);
    const ct::JournalReading reading = ct::read_journal_text(input);
    if (!reading.entry) {
        FUZZ_CHECK(!reading.error.what.empty());
        FUZZ_CHECK(reading.error.line >= 0 && reading.error.column >= 0);
        return 0;
    }
    const std::string written = ct::journal_text(*reading.entry);
    const ct::JournalReading again = ct::read_journal_text(written);
    FUZZ_CHECK(again.entry);
    FUZZ_CHECK(ct::journal_text(*again.entry) == written);
    return 0;
}
