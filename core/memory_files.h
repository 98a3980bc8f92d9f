#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace ct {

// Files held in memory, by their full path as the readers build it (folder / name), in the
// system's own form of a path.
using MemoryFiles = std::map<std::filesystem::path::string_type, std::string, std::less<>>;

// Test seam: while set, the readers look files up and read them in `files` instead of on the
// disk, so that a fuzzer runs at memory speed; nullptr returns them to the disk. Not for
// production use.
void set_memory_files(const MemoryFiles* files);

// The files the readers see in place of the disk, or nullptr when they read the disk.
const MemoryFiles* memory_files();

}  // namespace ct
