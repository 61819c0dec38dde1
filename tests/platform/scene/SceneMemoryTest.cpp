#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneMemory.h"

namespace {

struct Block {
    char* at;
    std::size_t bytes;
};

/// True if no two blocks share a byte.
bool Apart(std::vector<Block> blocks) {
    std::sort(blocks.begin(), blocks.end(),
              [](const Block& a, const Block& b) { return a.at < b.at; });
    for (size_t i = 1; i < blocks.size(); ++i) {
        if (blocks[i - 1].at + blocks[i - 1].bytes > blocks[i].at) {
            return false;
        }
    }
    return true;
}

// Sizes round objects and components come in, the edges of the kept sizes among them, and ones
// past the largest kept size, which go to the heap.
TEST(SceneMemoryTest, BlocksAreAlignedApartAndKeepWhatIsWrittenUntilReleased) {
    const std::size_t sizes[] = {1, 8, 16, 17, 48, 200, 264, 1000, 1024, 1025, 5000};
    std::vector<Block> blocks;
    for (int round = 0; round < 200; ++round) {
        for (const std::size_t bytes : sizes) {
            auto* at = static_cast<char*>(SceneMemory::Allocate(bytes));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignof(std::max_align_t), 0u)
                << bytes << " bytes";
            std::memset(at, static_cast<int>(blocks.size() % 251), bytes);
            blocks.push_back({at, bytes});
        }
    }
    EXPECT_TRUE(Apart(blocks));
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto fill = static_cast<char>(i % 251);
        ASSERT_TRUE(std::all_of(blocks[i].at, blocks[i].at + blocks[i].bytes,
                                [fill](char c) { return c == fill; }))
            << "block " << i << " of " << blocks[i].bytes << " bytes was overwritten";
    }

    // Every other block freed and as many made again: the new ones overlap none still held.
    std::vector<Block> kept;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2 == 0) {
            SceneMemory::Release(blocks[i].at, blocks[i].bytes);
        } else {
            kept.push_back(blocks[i]);
        }
    }
    std::vector<Block> again = kept;
    for (size_t i = 0; i < blocks.size(); i += 2) {
        again.push_back(
            {static_cast<char*>(SceneMemory::Allocate(blocks[i].bytes)), blocks[i].bytes});
    }
    EXPECT_TRUE(Apart(again));
    for (const Block& b : again) {
        SceneMemory::Release(b.at, b.bytes);
    }
}

}  // namespace
