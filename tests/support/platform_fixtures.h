#pragma once

// What the tests make differently on Linux and on Windows, and what each row then expects there.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ct::test {

// A named pipe at `path`. Windows keeps its named pipes out of folders (under \\.\pipe\), so no
// test file can be one there: nothing is made, and the rows expect what they expect of a pipe,
// which reads as no file.
void make_named_pipe(const std::filesystem::path& path);

// `path` as a link to a device whose data never ends (/dev/zero). Windows has no such device to
// link to: nothing is made there, and the rows expect no file, as they do of the device.
void link_to_endless_device(const std::filesystem::path& path);

// `path` as a link to a file that does not exist. Windows lets only an administrator make a
// symbolic link: nothing is made there, and the rows expect no file, as they do of the link.
void make_dangling_link(const std::filesystem::path& path);

// The existing file at `path` can no longer be read by this program. On Linux its permissions
// are taken away (root reads it still: the caller checks); on Windows, whose read-only attribute
// does not stop reading, another handle holds it open without sharing, as an editor holding a
// test does, until release_unreadable().
void make_unreadable(const std::filesystem::path& path);
void release_unreadable();

// The peak memory, in KiB, that `measured` adds after `warm_up` took the code's first use out of
// the figure; -1 when it cannot be measured. On Linux both run in a child process, whose
// high-water mark starts where the fork found the memory, so that what earlier tests left behind
// counts for nothing. Windows cannot fork: there the figure is the peak of what the C++ heap
// holds, counted by this test program's operator new, which is where a reader holding a whole
// line or file would show.
long peak_growth_kib(const std::function<void()>& warm_up, const std::function<void()>& measured);

// Whether this system lets a file be named `name`. Linux takes any bytes but "/" and NUL; Windows
// names are Unicode without <>:"/\|?* and end in neither a blank nor a dot, so there a name that
// is no UTF-8 names no file.
bool system_allows_file_name(std::string_view name);

// Whether replacing a file renames over it when the file itself may not be written. A POSIX rename
// asks only the folder; Windows never replaces a file that has the read-only attribute.
bool system_replaces_read_only_file();

// What of a program's output a run keeps.
enum class Capture { Output, OutputAndErrors, Errors };

// Runs `program` with `arguments` (UTF-8, one command line, quoted as quoted() does) in `folder`
// (the current one when empty) and returns its exit status and what `capture` keeps.
struct ProgramRun {
    int status = -1;
    std::string out;
};
ProgramRun run_program(const std::filesystem::path& program, const std::string& arguments,
                       Capture capture = Capture::Output, const std::filesystem::path& folder = {});
// `text` as one argument of such a command line, blanks and all.
std::string quoted(const std::string& text);

}  // namespace ct::test
