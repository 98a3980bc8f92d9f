// The line reader against a plain in-memory split, and the fields cut from every line it gives.
#include <algorithm>
#include <array>
#include <vector>

#include "core/cp1251.h"
#include "core/line_reader.h"
#include "core/question_line.h"
#include "core/run_state.h"
#include "core/utf8.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kBufferBytes = 65536;  // LineReader's block size
constexpr std::size_t kFillerLine = 1024;
constexpr std::array<std::size_t, 5> kKeeps{1, 3, 850, ct::kKeptColumns, 100000};
constexpr std::size_t kShifts = 8;

void check_field(std::string_view line, std::string_view f, int column, int width) {
    const auto start = static_cast<std::size_t>(column - 1);
    FUZZ_CHECK(f == (start < line.size() ? line.substr(start, width) : std::string_view()));
    FUZZ_CHECK(ct::utf8_length(ct::decode_cp1251(f)) == f.size());
}

void check_fields(std::string_view line) {
    check_field(line, ct::label_field(line), ct::kLabelColumn, ct::kLabelWidth);
    for (int n = 0; n < ct::kOptionCount; ++n) {
        check_field(line, ct::option_field(line, n), ct::kOptionColumn + ct::kFieldWidth * n,
                    ct::kFieldWidth);
    }
    check_field(line, ct::key_field(line), ct::kKeyColumn, ct::kFieldWidth);
    check_field(line, ct::picture_field(line), ct::kPictureColumn, ct::kFieldWidth);

    if (const int slot = ct::slot_of_label(ct::label_field(line)); slot >= 0) {
        FUZZ_CHECK(ct::caption_bytes(slot) == ct::label_field(line));
    }

    // The question text is columns 6..499 with CR LF put before each digit 1..6 that ")" follows.
    const std::string text = ct::question_text(line);
    std::string expected;
    for (std::size_t i = ct::kTextColumn - 1; i < ct::kTextLastColumn && i < line.size(); ++i) {
        const char ch = line[i];
        if (ch >= '1' && ch <= '6' && i + 1 < line.size() && line[i + 1] == ')') expected += "\r\n";
        expected += ch;
    }
    FUZZ_CHECK(text == expected);
}

// Fields are checked on the lines from `first_checked` on.
void check_reader(const std::string& content, const std::vector<std::string>& expected,
                  std::size_t keep, std::size_t first_checked) {
    const auto path = ct::fuzz::write_test("lines.txt", content);
    ct::LineReader reader(path, keep);
    FUZZ_CHECK(reader.is_open());
    std::string line;
    std::size_t n = 0;
    while (reader.next(line)) {
        FUZZ_CHECK(n < expected.size());
        FUZZ_CHECK(line == expected[n]);
        if (keep == ct::kKeptColumns && n >= first_checked) check_fields(line);
        ++n;
    }
    FUZZ_CHECK(line.empty());
    FUZZ_CHECK(n == expected.size());
    FUZZ_CHECK(!reader.next(line));  // stays at the end
}

// The filler that puts the payload just before the end of the reader's first block, `shift`
// bytes earlier than exactly there, and its lines as kept: built once, since rebuilding 64 KiB
// for every input cost more than the reader under test.
struct Filler {
    std::string text;
    std::vector<std::string> lines;
};

const Filler& filler(std::size_t shift, std::size_t keep_index, std::size_t keep) {
    static std::array<std::array<Filler, kKeeps.size()>, kShifts> built;
    Filler& f = built[shift][keep_index];
    if (!f.text.empty()) return f;
    for (std::size_t i = 0; i < kBufferBytes / kFillerLine; ++i) {
        const std::size_t length =
            kFillerLine - 2 - (i + 1 == kBufferBytes / kFillerLine ? shift : 0);
        f.text.append(length, 'x');
        f.text += "\r\n";
        f.lines.emplace_back(std::min(length, keep), 'x');
    }
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t keep_index = data[0] % kKeeps.size();
    const std::size_t keep = kKeeps[keep_index];
    const std::string payload(ct::fuzz::bytes(data + 1, size - 1));
    const auto expected = ct::fuzz::split_lines(payload, keep);
    check_reader(payload, expected, keep, 0);

    // The same text again, starting just before the end of the reader's first block, so that a
    // CR LF or a long line falls across two blocks. Its lines are the filler's and then the
    // payload's, since the filler ends in CR LF.
    const Filler& f = filler(data[0] / kKeeps.size() % kShifts, keep_index, keep);
    static std::string shifted;
    shifted.assign(f.text);
    shifted += payload;
    static std::vector<std::string> lines;
    lines.assign(f.lines.begin(), f.lines.end());
    lines.insert(lines.end(), expected.begin(), expected.end());
    check_reader(shifted, lines, keep, f.lines.size());
    return 0;
}
