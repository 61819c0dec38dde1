#pragma once

#include <cstdint>

class Engine;

/// Heap allocations made by this process so far, from any thread: malloc, calloc, realloc,
/// aligned_alloc, posix_memalign, memalign and every form of operator new, aligned ones
/// included (they all come through the counted C functions).
uint64_t AllocationCount();

/// Heap allocations per call of `frame` over `frames` calls, counted outside the benchmark's own
/// loop so that its bookkeeping does not count.
template <class Frame>
double AllocationsPer(int frames, Frame&& frame) {
    const uint64_t before = AllocationCount();
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    return static_cast<double>(AllocationCount() - before) / frames;
}

/// Heap allocations per frame over `frames` more steps of `dt` seconds of `engine`.
double AllocationsPerFrame(Engine& engine, int frames = 120, float dt = 1.0f / 60.0f);
