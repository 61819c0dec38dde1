#include "platform/scene/Lifetime.h"

#include <cstddef>
#include <new>

#include "platform/core/AddressSanitizer.h"

namespace {

constexpr bool kReused = !kAddressSanitizer;

/// Large enough for a token's count block and its one char.
constexpr std::size_t kBlockBytes = 32;
constexpr std::size_t kMostKept = 4096;

/// Ended tokens' blocks, per thread. A block is plain heap memory, so whichever thread lets go
/// of a token's last handle keeps its block: a simulator thread that ends an engine made on
/// another one is fine. Under the address sanitizer every block goes back to the heap, so that
/// use after free is still caught.
struct FreeBlocks {
    struct Block {
        Block* next;
    };
    Block* first = nullptr;
    std::size_t count = 0;

    FreeBlocks() = default;
    FreeBlocks(const FreeBlocks&) = delete;
    FreeBlocks& operator=(const FreeBlocks&) = delete;
    ~FreeBlocks();
};

thread_local bool t_closed = false;
thread_local FreeBlocks t_free;

FreeBlocks::~FreeBlocks() {
    t_closed = true;
    while (first != nullptr) {
        Block* next = first->next;
        ::operator delete(first);
        first = next;
    }
}

void* TakeBlock() {
    if (t_free.first == nullptr) {
        return ::operator new(kBlockBytes);
    }
    FreeBlocks::Block* block = t_free.first;
    t_free.first = block->next;
    --t_free.count;
    return block;
}

void GiveBlock(void* at) noexcept {
    if (t_closed || t_free.count >= kMostKept) {
        ::operator delete(at);
        return;
    }
    auto* block = static_cast<FreeBlocks::Block*>(at);
    block->next = t_free.first;
    t_free.first = block;
    ++t_free.count;
}

template <class T>
struct TokenAllocator {
    using value_type = T;

    TokenAllocator() = default;
    template <class U>
    TokenAllocator(const TokenAllocator<U>& /*other*/) {}  // NOLINT(google-explicit-constructor)

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (!kReused || bytes > kBlockBytes) {
            return static_cast<T*>(::operator new(bytes));
        }
        return static_cast<T*>(TakeBlock());
    }
    void deallocate(T* at, std::size_t n) noexcept {
        if (!kReused || n * sizeof(T) > kBlockBytes) {
            ::operator delete(at);
            return;
        }
        GiveBlock(at);
    }

    template <class U>
    bool operator==(const TokenAllocator<U>& /*other*/) const {
        return true;
    }
};

}  // namespace

std::shared_ptr<char> Lifetime::NewToken() {
    return std::allocate_shared<char>(TokenAllocator<char>{}, 0);
}
