#include "motion_tween/TweenMemory.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <new>
#include <thread>
#include <vector>

#include "platform/core/AddressSanitizer.h"

namespace MotionTween {

namespace {

constexpr bool kPooled = !kAddressSanitizer;

constexpr std::size_t kGrain = alignof(std::max_align_t);
/// Chunks are aligned to their size, so that a block finds its chunk from its address.
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;
constexpr std::size_t kLargest = 2048;  ///< larger tweens use the heap
constexpr std::size_t kSpareChunks = 4;
constexpr std::align_val_t kChunkAlign{kChunkBytes};

struct Chunk {
    std::size_t live = 0;   ///< blocks handed out and not yet released
    bool orphaned = false;  ///< its thread's store is gone: the last release frees it
    /// The thread whose store made it. The counts are not shared between threads, so a release
    /// from another one would corrupt them; a debug build stops there instead.
    std::thread::id owner = std::this_thread::get_id();
};
constexpr std::size_t kFirstBlock = (sizeof(Chunk) + kGrain - 1) / kGrain * kGrain;

Chunk* ChunkOf(void* block) {
    const std::uintptr_t intoChunk = reinterpret_cast<std::uintptr_t>(block) & (kChunkBytes - 1);
    return reinterpret_cast<Chunk*>(static_cast<char*>(block) - intoChunk);
}

void FreeChunk(Chunk* chunk) {
    chunk->~Chunk();
    ::operator delete(chunk, kChunkAlign);
}

struct Store {
    Chunk* current = nullptr;
    std::size_t used = 0;  ///< bytes of `current` handed out, its header included
    std::vector<Chunk*> spare;
    std::vector<Chunk*> all;  ///< every chunk not freed yet, to let go of at the thread's end

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    void* Take(std::size_t bytes);
    void Give(Chunk* chunk);
    void NextChunk();
};

thread_local bool t_closed = false;
thread_local Store t_store;

Store::~Store() {
    t_closed = true;
    for (Chunk* chunk : all) {
        if (chunk->live == 0) {
            FreeChunk(chunk);
        } else {
            // Tweens still live in it (held past the thread's end): the last of them frees it.
            chunk->orphaned = true;
        }
    }
}

void Store::NextChunk() {
    if (current != nullptr && current->live == 0) {
        // Everything in it has ended already: start it over.
        used = kFirstBlock;
        return;
    }
    if (!spare.empty()) {
        current = spare.back();
        spare.pop_back();
    } else {
        all.reserve(all.size() + 1);
        current = new (::operator new(kChunkBytes, kChunkAlign)) Chunk;
        all.push_back(current);
    }
    used = kFirstBlock;
}

void* Store::Take(std::size_t bytes) {
    const std::size_t rounded = (bytes + kGrain - 1) / kGrain * kGrain;
    if (current == nullptr || used + rounded > kChunkBytes) {
        NextChunk();
    }
    void* block = reinterpret_cast<char*>(current) + used;
    used += rounded;
    ++current->live;
    return block;
}

void Store::Give(Chunk* chunk) {
    if (--chunk->live > 0 || chunk == current) {
        return;
    }
    if (spare.size() < kSpareChunks) {
        spare.push_back(chunk);
        return;
    }
    std::erase(all, chunk);
    FreeChunk(chunk);
}

}  // namespace

void* TweenMemory::Allocate(std::size_t bytes) {
    if (!kPooled || bytes > kLargest) {
        return ::operator new(bytes);
    }
    if (t_closed) {
        // Made while the thread winds down: a chunk of its own, freed with the tween.
        auto* chunk = new (::operator new(kChunkBytes, kChunkAlign)) Chunk;
        chunk->orphaned = true;
        chunk->live = 1;
        return reinterpret_cast<char*>(chunk) + kFirstBlock;
    }
    return t_store.Take(bytes);
}

void TweenMemory::Release(void* at, std::size_t bytes) noexcept {
    if (!kPooled || bytes > kLargest) {
        ::operator delete(at);
        return;
    }
    Chunk* chunk = ChunkOf(at);
    assert(chunk->owner == std::this_thread::get_id() && "a tween freed on another thread");
    if (chunk->orphaned || t_closed) {
        if (--chunk->live == 0 && chunk->orphaned) {
            FreeChunk(chunk);
        }
        return;
    }
    t_store.Give(chunk);
}

}  // namespace MotionTween
