#pragma once

#include <cstdint>

class Engine;

/// Heap allocations made by this process so far (every operator new is counted).
uint64_t AllocationCount();

/// Heap allocations per frame over `frames` more 1/60 s steps of `engine`, counted outside the
/// benchmark's own loop so that its bookkeeping does not count.
double AllocationsPerFrame(Engine& engine, int frames = 120);
