#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ct::tool {

// Threads that read journal files at once: a shared network folder answers many requests in the
// time of one, and the parsing spreads over the cores. More gain nothing on a school computer.
inline constexpr unsigned kMaxReaders = 8;

inline unsigned reader_threads(std::size_t count) {
    return static_cast<unsigned>(std::min<std::size_t>(
        count, std::clamp(std::thread::hardware_concurrency(), 1u, kMaxReaders)));
}

// Calls work(i) for every i in [0, count), on up to kMaxReaders threads; each i exactly once.
// `work` must touch nothing but its own i's results.
template <typename Work>
void parallel_for(std::size_t count, const Work& work) {
    const unsigned threads = reader_threads(count);
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
}

// Sorts [first, last) by `less`, which must be a strict total order, so that the result is the
// one order whatever the threads did: in pieces on up to kMaxReaders threads, merged pairwise.
template <typename Iterator, typename Less>
void parallel_sort(Iterator first, Iterator last, const Less& less) {
    const auto n = static_cast<std::size_t>(last - first);
    // Fewer than this are sorted sooner than threads start.
    constexpr std::size_t kLeast = 4096;
    std::size_t pieces = 1;
    while (2 * pieces <= reader_threads(n / kLeast)) pieces *= 2;
    if (pieces == 1) return std::sort(first, last, less);
    const auto bound = [&](std::size_t piece) { return first + (n * piece / pieces); };
    parallel_for(pieces, [&](std::size_t p) { std::sort(bound(p), bound(p + 1), less); });
    for (std::size_t width = 1; width < pieces; width *= 2) {
        parallel_for(pieces / (2 * width), [&](std::size_t m) {
            const std::size_t left = 2 * width * m;
            std::inplace_merge(bound(left), bound(left + width), bound(left + 2 * width), less);
        });
    }
}

// Makes an Item for every i in [0, count), make(i, item), and hands them to take(i, item) on the
// calling thread in the order of i, while the next are being made: the result is the same
// whatever the threads did, and at most `window` items are held at once. Up to kMaxReaders
// threads make items while the calling one takes them. `make` must touch nothing but its own
// item, which it gets empty; `take` runs on the calling thread only.
template <typename Item, typename Make, typename Take>
void made_in_order(std::size_t count, std::size_t window, const Make& make, const Take& take) {
    if (count == 0) return;
    window = std::clamp<std::size_t>(window, 1, count);
    struct Place {
        Item item;
        std::atomic<std::size_t> made{0};  // the index made in it, plus one
    };
    const auto places = std::make_unique<Place[]>(window);
    std::atomic<std::size_t> next{0}, taken{0};
    // Who sleeps says so first, and whoever makes the change it waits for looks after the change:
    // so the lock is taken only when someone sleeps, not for every item.
    std::mutex lock;
    std::condition_variable item_made, place_free;
    std::atomic<bool> caller_waits{false};
    constexpr int kLooksBeforeSleep = 64;
    std::atomic<unsigned> makers_wait{0};
    const auto run = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            // Its place is free once the item `window` before it has been taken.
            if (i >= taken.load() + window) {
                std::unique_lock held(lock);
                ++makers_wait;
                place_free.wait(held, [&] { return i < taken.load() + window; });
                --makers_wait;
            }
            Place& p = places[i % window];
            p.item = Item{};  // what the last take left goes here, on the thread that made it
            make(i, p.item);
            p.made.store(i + 1);
            if (caller_waits.load()) {
                const std::lock_guard held(lock);
                item_made.notify_one();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < reader_threads(count); ++t) pool.emplace_back(run);
    for (std::size_t i = 0; i < count; ++i) {
        Place& p = places[i % window];
        // The next item is mostly a moment away: looked for a while before sleeping on it.
        for (int look = 0; look < kLooksBeforeSleep && p.made.load() != i + 1; ++look)
            std::this_thread::yield();
        if (p.made.load() != i + 1) {
            std::unique_lock held(lock);
            caller_waits.store(true);
            item_made.wait(held, [&] { return p.made.load() == i + 1; });
            caller_waits.store(false);
        }
        take(i, p.item);
        taken.store(i + 1);
        if (makers_wait.load() != 0) {
            const std::lock_guard held(lock);
            place_free.notify_all();
        }
    }
    for (auto& t : pool) t.join();
}

}  // namespace ct::tool
