#include "platform/scene/Lifetime.h"

#include <cstddef>

#include "platform/scene/SceneMemory.h"

namespace {

/// A token's count block goes where its object does: SceneMemory hands an ended token's block to
/// the next one, whichever thread let go of the last handle.
template <class T>
struct TokenAllocator {
    using value_type = T;

    TokenAllocator() = default;
    template <class U>
    TokenAllocator(const TokenAllocator<U>& /*other*/) {}  // NOLINT(google-explicit-constructor)

    T* allocate(std::size_t n) { return static_cast<T*>(SceneMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* at, std::size_t n) noexcept { SceneMemory::Release(at, n * sizeof(T)); }

    template <class U>
    bool operator==(const TokenAllocator<U>& /*other*/) const {
        return true;
    }
};

}  // namespace

std::shared_ptr<char> Lifetime::NewToken() {
    return std::allocate_shared<char>(TokenAllocator<char>{}, 0);
}
