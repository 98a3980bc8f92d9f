#include "tools/report/seen_attempts.h"

#include <random>

namespace ct::tool {

SeenAttempts::SeenAttempts()
    : m_seed((std::uint64_t{std::random_device{}()} << 32) | std::random_device{}()) {}

std::size_t SeenAttempts::start(const Identity& id) const {
    // splitmix64's finaliser
    std::uint64_t x = id.first ^ (id.second * 0x9E3779B97F4A7C15ull) ^ m_seed;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(x ^ (x >> 31)) & (m_places.size() - 1);
}

bool SeenAttempts::insert(const Identity& id) {
    if (id == kEmpty) return !std::exchange(m_empty_seen, true);
    if (2 * (m_count + 1) > m_places.size()) grow();
    const std::size_t mask = m_places.size() - 1;
    for (std::size_t i = start(id);; i = (i + 1) & mask) {
        if (m_places[i] == id) return false;
        if (m_places[i] == kEmpty) {
            m_places[i] = id;
            ++m_count;
            return true;
        }
    }
}

void SeenAttempts::grow() {
    std::vector<Identity> old(m_places.empty() ? 1024 : 2 * m_places.size(), kEmpty);
    old.swap(m_places);
    const std::size_t mask = m_places.size() - 1;
    for (const Identity& id : old) {
        if (id == kEmpty) continue;
        std::size_t i = start(id);
        while (m_places[i] != kEmpty) i = (i + 1) & mask;
        m_places[i] = id;
    }
}

}  // namespace ct::tool
