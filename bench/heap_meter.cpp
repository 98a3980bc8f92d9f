#include "heap_meter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>

namespace {

std::atomic<bool> g_on{false};
std::atomic<std::int64_t> g_in_use{0};
std::atomic<std::int64_t> g_peak{0};
std::atomic<std::int64_t> g_baseline{0};
std::atomic<std::int64_t> g_allocs{0};
std::atomic<std::int64_t> g_total{0};
std::string g_name;

std::map<std::string, std::int64_t>& peaks() {
    static std::map<std::string, std::int64_t> all;
    return all;
}

void note_alloc(void* p) {
    if (!p || !g_on.load(std::memory_order_relaxed)) return;
    const auto size = static_cast<std::int64_t>(malloc_usable_size(p));
    const std::int64_t now = g_in_use.fetch_add(size, std::memory_order_relaxed) + size;
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    g_total.fetch_add(size, std::memory_order_relaxed);
}

void note_free(void* p) {
    if (!p || !g_on.load(std::memory_order_relaxed)) return;
    g_in_use.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
}

void* allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    note_alloc(p);
    return p;
}

void* allocate_aligned(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (!p) throw std::bad_alloc();
    note_alloc(p);
    return p;
}

void release(void* p) {
    note_free(p);
    std::free(p);
}

}  // namespace

void HeapMeter::Start() {
    g_in_use = 0;
    g_peak = 0;
    g_baseline = 0;
    g_allocs = 0;
    g_total = 0;
    g_on = true;
}

void HeapMeter::mark(const std::string& name) {
    if (!g_on) return;
    g_name = name;
    g_baseline = g_in_use.load();
    g_peak = g_baseline.load();
    g_allocs = 0;
    g_total = 0;
}

void HeapMeter::Stop(Result& result) {
    g_on = false;
    result.num_allocs = g_allocs;
    result.max_bytes_used = g_peak - g_baseline;
    result.total_allocated_bytes = g_total;
    result.net_heap_growth = g_in_use - g_baseline;
    if (g_name.empty()) return;
    auto& peak = peaks().try_emplace(g_name, 0).first->second;
    peak = std::max(peak, result.max_bytes_used);
    g_name.clear();
}

std::int64_t HeapMeter::peak_bytes(const std::string& name) {
    const auto it = peaks().find(name);
    return it == peaks().end() ? -1 : it->second;
}

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocate_aligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocate_aligned(size, align);
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
