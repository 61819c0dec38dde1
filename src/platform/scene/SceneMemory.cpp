#include "platform/scene/SceneMemory.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "platform/core/AddressSanitizer.h"

namespace SceneMemory {

namespace {

constexpr bool kPooled = !kAddressSanitizer;
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 1024;  ///< larger ones use the heap
constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
constexpr std::size_t kSizes = kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

/// One store for the process: objects are made and freed far less often than a frame reads
/// them, and an engine made on one thread may end on another. Chunks stay until the process
/// ends; their blocks are used again.
struct Store {
    std::mutex lock;
    std::array<FreeBlock*, kSizes> free{};
    char* next = nullptr;
    char* end = nullptr;
};

Store& TheStore() {
    static auto* store = new Store;  // never destroyed: objects may outlive static destructors
    return *store;
}

std::size_t SizeIndex(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

char* NewChunk() {
    void* chunk = ::operator new (kChunkBytes, std::align_val_t{kChunkBytes});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: where the kernel gives no large pages the chunk works as it is.
    madvise(chunk, kChunkBytes, MADV_HUGEPAGE);
#endif
    return static_cast<char*>(chunk);
}

}  // namespace

void* Allocate(std::size_t bytes) {
    if (!kPooled || bytes > kLargest) {
        return ::operator new(bytes);
    }
    const std::size_t index = SizeIndex(bytes == 0 ? 1 : bytes);
    Store& store = TheStore();
    const std::lock_guard<std::mutex> hold(store.lock);
    if (FreeBlock* block = store.free[index]; block != nullptr) {
        store.free[index] = block->next;
        return block;
    }
    const std::size_t size = (index + 1) * kGrain;
    if (store.next == nullptr || static_cast<std::size_t>(store.end - store.next) < size) {
        // The rest of the old chunk is too small for this size; it is left unused.
        store.next = NewChunk();
        store.end = store.next + kChunkBytes;
    }
    void* at = store.next;
    store.next += size;
    return at;
}

void Release(void* at, std::size_t bytes) noexcept {
    if (at == nullptr) {
        return;
    }
    if (!kPooled || bytes > kLargest) {
        ::operator delete(at);
        return;
    }
    const std::size_t index = SizeIndex(bytes == 0 ? 1 : bytes);
    Store& store = TheStore();
    const std::lock_guard<std::mutex> hold(store.lock);
    auto* block = static_cast<FreeBlock*>(at);
    block->next = store.free[index];
    store.free[index] = block;
}

}  // namespace SceneMemory
