#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ct::tool {

// The attempts taken so far, each by two 64-bit hashes of what makes it itself. One flat array
// probed in turn: a hundred thousand attempts are each looked up once, and a lookup is then one
// line of memory rather than a chain of nodes.
class SeenAttempts {
  public:
    using Identity = std::pair<std::uint64_t, std::uint64_t>;
    // True when `id` was not seen before.
    SeenAttempts();
    bool insert(const Identity& id);

  private:
    static constexpr Identity kEmpty{0, 0};  // a place no identity holds; that one is kept apart
    // Where the probes for `id` start: both hashes mixed with a seed of this run, so that files
    // made to collide in one hash do not line up.
    std::size_t start(const Identity& id) const;
    void grow();

    std::vector<Identity> m_places;  // a power of two of them, at most half taken
    std::size_t m_count = 0;
    bool m_empty_seen = false;
    std::uint64_t m_seed;
};

}  // namespace ct::tool
