#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ct {

// The steps of replacing a file, in their order; a failure names the one that failed.
enum class ReplaceStep { Open, Write, Sync, Rename, SyncFolder };

struct ReplaceFailure {
    ReplaceStep step;
    int error;  // the system's error number (errno)
};

// Replaces `target` with `bytes` so that the file is always either its old or its new content:
// the bytes go to a temporary beside it (temporary_for), are flushed to the disk and renamed over
// the target, then the folder itself is synced. On a failure before the rename the target is left
// exactly as it was and the temporary is removed; a failure to sync the folder comes after the
// new content is in place. Concurrent replaces of one target take turns. The new file keeps the
// permissions (on Windows the attributes) of the one it replaces.
std::optional<ReplaceFailure> replace_file(const std::filesystem::path& target,
                                           std::string_view bytes);
// The same, the bytes given in pieces that follow one another: a large output made in pieces on
// several threads is never copied into one.
std::optional<ReplaceFailure> replace_file(const std::filesystem::path& target,
                                           std::span<const std::string_view> pieces);

// What writing an output to `target` does. A name not taken, a regular file, or a link to one is
// replaced (the link itself, never what it points at). A character device or a pipe, or a link to
// one (/dev/null, /dev/stdout), is written to as a stream and never replaced, so that the
// system's devices and links stay as they are; so is a regular file reached through a descriptor
// of this process (/dev/stdout when the shell sent it to a file), which the shell opened for it.
// Anything else (a folder, a block device, a socket) is refused.
enum class OutputKind { Replace, Stream, Refuse };
OutputKind output_kind(const std::filesystem::path& target);

// Writes `bytes` to the stream `target` names (output_kind Stream), opening nothing new: never
// created, truncated or renamed, a pipe that no one reads fails at once (ENXIO) instead of
// waiting for a reader. 0, or the error number.
int write_stream(const std::filesystem::path& target, std::string_view bytes);
int write_stream(const std::filesystem::path& target, std::span<const std::string_view> pieces);

// The bytes of `path`, at most `limit` of them, only when it is a regular file: a pipe, a device
// or a folder is never opened for reading, so that nothing waits on a writer that never comes.
// Nothing when it is not such a file or cannot be read.
std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::size_t limit);

// The one temporary that replacing `target` uses: a hidden file beside it, so that no file list
// ever shows it and an interrupted replace leaves exactly one known name behind.
std::filesystem::path temporary_for(const std::filesystem::path& target);

// Removes the temporary that an interrupted replace of `target` left behind; a replace that is
// under way elsewhere keeps its own. Nothing else is ever deleted.
void remove_stale_temporary(const std::filesystem::path& target);

// Creates `path` as a new, empty file, and only if no file of that name exists, in one step of
// the file system that a shared network folder keeps too: of two programs that try one name at
// once, exactly one succeeds. 0, or the error number (EEXIST when the name is taken).
int create_new_file(const std::filesystem::path& path);

// Test seam: when set, it is asked before each step and a nonzero return fails that step with
// this error number, as if the system had returned it; given a folder, only for files inside it,
// as a full or read-only disk fails only its own files. Not for production use.
void set_replace_fault(std::function<int(ReplaceStep)> fault,
                       const std::filesystem::path& only_inside = {});
// What the seam answers for `step` of writing `target`: 0 when it is unset or spares the file.
int replace_fault(ReplaceStep step, const std::filesystem::path& target);

}  // namespace ct
