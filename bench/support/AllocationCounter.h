#pragma once

#include <cstdint>

/// Heap allocations made by this process so far (every operator new is counted).
uint64_t AllocationCount();
