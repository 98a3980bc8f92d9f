#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace ct {

// The largest text file that the programs read: a test, its instructions, Tfon.ini. The longest
// test the line format holds is 101 lines of 899 columns, about 90 KiB, and five instruction
// lines are shorter still, so 1 MiB is far above any real file; one that long is scanned in a
// fraction of a frame, where a file of gigabytes without a line end took seconds. A larger file
// is refused by its size before a byte of it is read.
inline constexpr std::uintmax_t kMaxTextFileBytes = 1u << 20;

// The file at `path` is there and over kMaxTextFileBytes (under the memory seam too).
bool over_text_limit(const std::filesystem::path& path);

// The next line of text already in memory, from `pos`, by the same rule as LineReader: CR LF, a
// lone CR and a lone LF each end a line, and bytes after the last end make one more line. `pos`
// moves past the line's end; false once no line is left.
bool next_line(std::string_view text, std::size_t& pos, std::string_view& line);

// Reads a text file line by line. CR LF ends a line, and so do a lone CR and a lone LF; a last
// line without a line end is still a line. A line is kept only up to `keep` bytes and the rest is
// skipped while scanning for its end, so memory stays bounded whatever the file holds. A file over
// kMaxTextFileBytes is not opened, and no more than that is read of one that grows meanwhile.
class LineReader {
  public:
    LineReader(const std::filesystem::path& path, std::size_t keep);

    bool is_open() const { return m_memory || m_file.is_open(); }
    // The file is there but over kMaxTextFileBytes, so it was not opened.
    bool too_large() const { return m_too_large; }
    // The next line without its end; false (and an empty line) once no line is left.
    bool next(std::string& line);
    // Passes over the next line without keeping any of it; false once no line is left.
    bool skip();

  private:
    bool fill();
    bool read(std::string* line);

    std::ifstream m_file;
    const std::string* m_memory = nullptr;  // the file's content under the memory seam
    std::size_t m_served = 0;               // bytes of m_memory given out so far
    std::size_t m_keep;
    std::array<char, 65536> m_buffer;
    const char* m_block = m_buffer.data();  // the bytes m_pos and m_end count in
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_too_large = false;
    std::uintmax_t m_read = 0;  // bytes read so far
};

}  // namespace ct
