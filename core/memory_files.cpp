#include "core/memory_files.h"

namespace ct {
namespace {

const MemoryFiles*& current() {
    static const MemoryFiles* files = nullptr;
    return files;
}

}  // namespace

void set_memory_files(const MemoryFiles* files) { current() = files; }

const MemoryFiles* memory_files() { return current(); }

}  // namespace ct
