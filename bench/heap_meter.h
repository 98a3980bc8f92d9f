#pragma once

#include <cstdint>
#include <functional>

// Peak heap that `work` takes beyond what was in use when it began, counted in operator new. The
// core allocates only through it, so for a core handler this is its whole heap.
std::int64_t peak_heap(const std::function<void()>& work);

// Heap that `work` leaves in use, counted by malloc: Qt allocates much of its text with malloc,
// and a filled list keeps what it allocated.
std::int64_t kept_heap(const std::function<void()>& work);
