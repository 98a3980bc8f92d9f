#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace ct {

// The next line of text already in memory, from `pos`, by the same rule as LineReader: CR LF, a
// lone CR and a lone LF each end a line, and bytes after the last end make one more line. `pos`
// moves past the line's end; false once no line is left.
bool next_line(std::string_view text, std::size_t& pos, std::string_view& line);

// Reads a text file line by line. CR LF ends a line, and so do a lone CR and a lone LF; a last
// line without a line end is still a line. A line is kept only up to `keep` bytes and the rest is
// skipped while scanning for its end, so memory stays bounded whatever the file holds.
class LineReader {
  public:
    LineReader(const std::filesystem::path& path, std::size_t keep);

    bool is_open() const { return m_memory || m_file.is_open(); }
    // The next line without its end; false (and an empty line) once no line is left.
    bool next(std::string& line);
    // Passes over the next line without keeping any of it; false once no line is left.
    bool skip();
    // Calls `progress` after every `every` bytes read: a line of a gigabyte takes a while to
    // scan, and the window that waits for it can repaint meanwhile.
    void set_progress(std::function<void()> progress, std::size_t every);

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
    std::function<void()> m_progress;
    std::size_t m_every = 0;
    std::size_t m_unreported = 0;
};

}  // namespace ct
