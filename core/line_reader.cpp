#include "core/line_reader.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "core/memory_files.h"

namespace ct {
namespace {

// A named pipe blocks the open until a writer comes and a device like /dev/zero never ends its
// line: only a regular file (or a link to one) is opened, anything else reads as no file.
std::filesystem::path regular_file(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::filesystem::path();
}

}  // namespace

bool over_text_limit(const std::filesystem::path& path) { return LineReader(path, 0).too_large(); }

LineReader::LineReader(const std::filesystem::path& path, std::size_t keep) : m_keep(keep) {
    if (const MemoryFiles* files = memory_files()) {
        const auto found = files->find(path.native());
        if (found == files->end()) return;
        m_too_large = found->second.size() > kMaxTextFileBytes;
        if (!m_too_large) m_memory = &found->second;
        return;
    }
    const std::filesystem::path file = regular_file(path);
    if (file.empty()) return;
    m_file.open(file, std::ios::binary);
    // The size from the open file: no second look-up of the path.
    m_file.seekg(0, std::ios::end);
    m_too_large = m_file && static_cast<std::uintmax_t>(m_file.tellg()) > kMaxTextFileBytes;
    m_file.seekg(0);
    if (m_too_large) m_file.close();
}

bool LineReader::fill() {
    if (m_eof || !is_open()) return false;
    m_pos = 0;
    if (m_memory) {
        // The content in place, in blocks of the same size as from the disk.
        m_block = m_memory->data() + m_served;
        m_end = std::min(m_buffer.size(), m_memory->size() - m_served);
        m_served += m_end;
    } else {
        // A file that grows while it is read ends where the limit does.
        const std::uintmax_t left = kMaxTextFileBytes - m_read;
        m_file.read(m_buffer.data(),
                    static_cast<std::streamsize>(std::min<std::uintmax_t>(m_buffer.size(), left)));
        m_end = static_cast<std::size_t>(m_file.gcount());
    }
    m_read += m_end;
    if (m_end == 0) m_eof = true;
    return m_end > 0;
}

bool LineReader::next(std::string& line) {
    line.clear();
    return read(&line);
}

bool LineReader::skip() { return read(nullptr); }

bool next_line(std::string_view text, std::size_t& pos, std::string_view& line) {
    if (pos >= text.size()) return false;
    const std::size_t stop = std::min(text.find_first_of("\r\n", pos), text.size());
    line = text.substr(pos, stop - pos);
    pos = stop + 1;
    if (stop < text.size() && text[stop] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return true;
}

bool LineReader::read(std::string* line) {
    // Searched a window at a time, so that a file whose lines end in only one of CR and LF
    // costs no more than one that uses both.
    constexpr std::size_t kWindow = 2048;
    if (m_pos == m_end && !fill()) return false;
    for (;;) {
        const char* begin = m_block + m_pos;
        const std::size_t window = std::min(m_end - m_pos, kWindow);
        const char* cr = static_cast<const char*>(std::memchr(begin, '\r', window));
        const char* lf =
            static_cast<const char*>(std::memchr(begin, '\n', cr ? cr - begin : window));
        const char* stop = lf ? lf : cr;
        const std::size_t take = stop ? static_cast<std::size_t>(stop - begin) : window;
        if (line && line->size() < m_keep)
            line->append(begin, std::min(take, m_keep - line->size()));
        if (!stop) {
            m_pos += window;
            if (m_pos == m_end && !fill()) return true;  // a last line without a line end
            continue;
        }
        m_pos += take + 1;
        if (*stop == '\r') {
            if (m_pos == m_end) fill();
            if (m_pos < m_end && m_block[m_pos] == '\n') ++m_pos;
        }
        return true;
    }
}

}  // namespace ct
