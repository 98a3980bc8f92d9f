#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

// Counts what goes through operator new while a benchmark's memory run is on: the core allocates
// only through it, so its peak is the operation's whole heap.
class HeapMeter final : public benchmark::MemoryManager {
  public:
    void Start() override;
    void Stop(Result& result) override;
    void Stop(Result* result) override { Stop(*result); }

    // Called right before a benchmark's loop, with the benchmark's name: what its set-up holds is
    // not the operation's.
    static void mark(const std::string& name);
    // The highest peak of the memory runs of `name`; negative when it had none.
    static std::int64_t peak_bytes(const std::string& name);
};
