#pragma once

#include <cstddef>

/// Where scene objects, their transforms and their components live: blocks of a few sizes cut
/// from 2 MiB chunks that the kernel is asked to back with large pages. A frame's passes read
/// thousands of these in an order the processor cannot foresee (tweens write them in the order
/// their plays began), and in small pages nearly every one of those reads also walks the page
/// tables. A freed block goes to a list of its size and is the next one handed out.
namespace SceneMemory {

void* Allocate(std::size_t bytes);
void Release(void* at, std::size_t bytes) noexcept;

}  // namespace SceneMemory
