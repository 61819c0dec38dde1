#include "motion_tween/TweenMemory.h"

#include <array>
#include <new>
#include <vector>

namespace MotionTween {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kSizes = 64;  ///< pooled sizes up to 64 grains; larger ones use the heap
constexpr std::size_t kBlocksPerChunk = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kSizes> free{};
    std::vector<void*> chunks;
    long live = 0;  ///< blocks handed out and not yet released

    Pools() = default;
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;
    ~Pools();
};

/// Set once the thread's pools are gone: a tween released after that (one held by an object
/// that outlives the thread's own storage) is left where it is.
thread_local bool t_closed = false;
thread_local Pools t_pools;

Pools::~Pools() {
    t_closed = true;
    if (live == 0) {
        for (void* chunk : chunks) {
            ::operator delete(chunk);
        }
    }
    // Otherwise tweens still live in the chunks: they stay, rather than dangle.
}

std::size_t GrainsOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

}  // namespace

void* TweenMemory::Allocate(std::size_t bytes) {
    const std::size_t grains = GrainsOf(bytes);
    if (!kPooled || grains >= kSizes || t_closed) {
        return ::operator new(bytes);
    }
    Pools& pools = t_pools;
    FreeBlock*& head = pools.free[grains];
    if (head == nullptr) {
        const std::size_t block = grains * kGrain;
        pools.chunks.reserve(pools.chunks.size() + 1);
        auto* chunk = static_cast<char*>(::operator new(block* kBlocksPerChunk));
        pools.chunks.push_back(chunk);
        // Handed out from the chunk's start, so that tweens made together lie together.
        for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
            auto* free = reinterpret_cast<FreeBlock*>(chunk + i * block);
            free->next = head;
            head = free;
        }
    }
    FreeBlock* taken = head;
    head = taken->next;
    ++pools.live;
    return taken;
}

void TweenMemory::Release(void* at, std::size_t bytes) noexcept {
    const std::size_t grains = GrainsOf(bytes);
    if (!kPooled || grains >= kSizes) {
        ::operator delete(at);
        return;
    }
    if (t_closed) {
        return;
    }
    Pools& pools = t_pools;
    auto* free = static_cast<FreeBlock*>(at);
    free->next = pools.free[grains];
    pools.free[grains] = free;
    --pools.live;
}

}  // namespace MotionTween
