#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace ct::tool {

// Threads that read journal files at once: a shared network folder answers many requests in the
// time of one, and the parsing spreads over the cores. More gain nothing on a school computer.
inline constexpr unsigned kMaxReaders = 8;

// Calls work(i) for every i in [0, count), on up to kMaxReaders threads; each i exactly once.
// `work` must touch nothing but its own i's results.
template <typename Work>
void parallel_for(std::size_t count, const Work& work) {
    const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(
        count, std::clamp(std::thread::hardware_concurrency(), 1u, kMaxReaders)));
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
}

}  // namespace ct::tool
