/*
 * Counts heap allocations by standing in for the C allocation functions and the global operator
 * new and delete. Each C replacement adds one to a shared atomic counter and forwards to glibc's
 * own allocator; the C++ operators go through those replacements and add nothing themselves. A
 * reader takes the counter before and after some work and subtracts. Frees are not counted and
 * nothing resets the counter, so a difference tells how many allocations were made, not how many
 * are still live.
 */
#include "support/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/scene/Engine.h"

// The C allocation functions are replaced here (glibc lets a program interpose them and keeps
// its own under the __libc_ names), so that allocations made by libraries in C, such as the
// GL driver's, count as well as the C++ ones.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {
// Initialised at compile time, so it is ready for allocations made while other static objects are
// still being constructed. Relaxed order is enough, as no other data is published through it.
std::atomic<uint64_t> g_allocations{0};
void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

extern "C" {
void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    Count();  // a resize may move the block: it counts as an allocation
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    // The alignment must be a power of two no smaller than a pointer: 24 fails because 24 & 23 is
    // 16, while 32 & 31 is 0. A refused call is not counted and leaves *out as it was.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    Count();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}

// operator new goes through the counted functions above, so it is counted exactly once.
namespace {
void* Allocate(std::size_t size) {
    // malloc(0) may return null, but operator new must not, so zero bytes become one and null can
    // only mean failure.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    // posix_memalign refuses alignments below a pointer's size, so a smaller one is raised first.
    const auto a = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    void* p = nullptr;
    if (posix_memalign(&p, a, size == 0 ? 1 : size) != 0) {
        throw std::bad_alloc();
    }
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so the failure becomes the
    // null that nothrow callers expect.
    try {
        return AllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t& tag) noexcept {
    return operator new(size, alignment, tag);
}
// Blocks from posix_memalign are released by free like those from malloc, so all the delete forms
// can ignore size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// The engine really advances by frames x dt seconds, 2 s with the defaults. `frames` must be above
// zero, as the count is divided by it.
double AllocationsPerFrame(Engine& engine, int frames, float dt) {
    return AllocationsPer(frames, [&] { engine.Step(dt); });
}
