#include "platform/physics/BulletMemory.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define WHIRLSLAP_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define WHIRLSLAP_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define WHIRLSLAP_POISON(p, n) static_cast<void>(0)
#define WHIRLSLAP_UNPOISON(p, n) static_cast<void>(0)
#endif

namespace {

// Under the address sanitizer a block is poisoned while it waits in its list and beyond what was
// asked for while in use, so that Bullet reading freed or overrun memory is still caught. The
// link of a waiting block is unpoisoned only while the pool itself touches it.

/// Ahead of each block: its size class (or -1 for a block of its own from malloc), padded so the
/// block keeps malloc's 16-byte alignment.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kSmallest = 32;
constexpr int kClasses = 12;  ///< 32 B to 64 KiB, each twice the last
/// Blocks are carved from slabs of about this size (one block a slab for the largest classes).
constexpr std::size_t kSlabBytes = std::size_t{16} * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    FreeBlock* free[kClasses] = {};
};

Pool& ThePool() {
    // Never destroyed: Bullet objects with static lifetime may be freed after main returns.
    static Pool* pool = new Pool;
    return *pool;
}

int ClassOf(std::size_t bytes) {
    std::size_t size = kSmallest;
    for (int c = 0; c < kClasses; ++c, size *= 2) {
        if (bytes <= size) {
            return c;
        }
    }
    return -1;
}

std::size_t ClassBytes(int c) { return kSmallest << c; }

bool Refill(Pool& pool, int c) {
    const std::size_t bytes = ClassBytes(c);
    const std::size_t count = bytes >= kSlabBytes ? 1 : kSlabBytes / bytes;
    auto* slab = static_cast<unsigned char*>(std::malloc(bytes * count));
    if (slab == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * bytes);
        block->next = pool.free[c];
        pool.free[c] = block;
        WHIRLSLAP_POISON(block, bytes);
    }
    return true;
}

void* Allocate(std::size_t size) {
    const std::size_t bytes = size + kHeader;
    const int c = ClassOf(bytes);
    unsigned char* block = nullptr;
    if (c < 0) {
        block = static_cast<unsigned char*>(std::malloc(bytes));
    } else {
        Pool& pool = ThePool();
        const std::lock_guard<std::mutex> guard(pool.lock);
        if (pool.free[c] != nullptr || Refill(pool, c)) {
            FreeBlock* taken = pool.free[c];
            WHIRLSLAP_UNPOISON(taken, bytes);
            pool.free[c] = taken->next;
            block = reinterpret_cast<unsigned char*>(taken);
        }
    }
    if (block == nullptr) {
        return nullptr;
    }
    std::memcpy(block, &c, sizeof c);
    return block + kHeader;
}

void Free(void* memory) {
    if (memory == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    int c = 0;
    std::memcpy(&c, block, sizeof c);
    if (c < 0) {
        std::free(block);
        return;
    }
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> guard(pool.lock);
    auto* freed = reinterpret_cast<FreeBlock*>(block);
    WHIRLSLAP_UNPOISON(freed, ClassBytes(c));
    freed->next = pool.free[c];
    pool.free[c] = freed;
    WHIRLSLAP_POISON(freed, ClassBytes(c));
}

/// Before main, so that no block Bullet frees came from another allocator.
const bool kInstalled = [] {
    btAlignedAllocSetCustom(&Allocate, &Free);
    return true;
}();

}  // namespace

void physics_detail::KeepBulletMemoryPooled() { static_cast<void>(kInstalled); }
