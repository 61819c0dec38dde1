#pragma once

#include <cstdint>

#include "core/HeadType.h"

/// A head waiting in its slot's queue, kept as what it will be made from: its kind and its hit
/// points. A level can deal millions of heads; only the first few of each queue are objects.
struct QueuedHead {
    HeadType kind = HeadType::A;
    int32_t hp = 0;  ///< start hit points, or what is left of them

    bool operator==(const QueuedHead&) const = default;
};
