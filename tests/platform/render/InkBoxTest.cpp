// The inked part of a coverage picture, which the renderer crops text and icon quads to.
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/gl/InkBox.h"

namespace {

struct InkCase {
    const char* name;
    std::vector<std::pair<int, int>> inked;  ///< (x, y) texels with coverage, rows from the top
    InkBox expected;
};

class InkBoxOf : public testing::TestWithParam<InkCase> {};

TEST_P(InkBoxOf, GrowsTheInkedTexelsByOneWithinThePicture) {
    // A 6 x 4 RGBA picture whose alpha is the coverage; the colour bytes are set everywhere, so
    // only the alpha may count.
    constexpr size_t kWidth = 6;
    constexpr size_t kHeight = 4;
    std::vector<uint8_t> rgba(kWidth * kHeight * 4, 255);
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 0;
    }
    for (const auto& [x, y] : GetParam().inked) {
        rgba[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4 + 3] = 1;
    }
    const InkBox box =
        InkBox::Of(rgba.data() + 3, static_cast<int32_t>(kWidth), static_cast<int32_t>(kHeight), 4,
                   static_cast<int32_t>(kWidth * 4));
    const InkBox& e = GetParam().expected;
    EXPECT_EQ(box.minX, e.minX);
    EXPECT_EQ(box.minY, e.minY);
    EXPECT_EQ(box.maxX, e.maxX);
    EXPECT_EQ(box.maxY, e.maxY);
    EXPECT_EQ(box.Empty(), GetParam().inked.empty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, InkBoxOf,
                         testing::Values(InkCase{"Blank", {}, {0, 0, 0, 0}},
                                         InkCase{"OneInside", {{2, 1}}, {1, 0, 4, 3}},
                                         InkCase{"TwoApart", {{2, 2}, {4, 1}}, {1, 0, 6, 4}},
                                         InkCase{"Corners", {{0, 0}, {5, 3}}, {0, 0, 6, 4}},
                                         InkCase{"RightColumn", {{5, 1}, {5, 2}}, {4, 0, 6, 4}}),
                         [](const testing::TestParamInfo<InkCase>& param) {
                             return param.param.name;
                         });

TEST(InkBox, ReadsOneByteATexelWithARowStride) {
    // Rows padded to 5 bytes: the padding byte is not a texel.
    const std::vector<uint8_t> mask = {0, 0, 0, 0, 9,  //
                                       0, 0, 0, 0, 9,  //
                                       0, 0, 0, 7, 9};
    const InkBox box = InkBox::Of(mask.data(), 4, 3, 1, 5);
    EXPECT_EQ(box.minX, 2);
    EXPECT_EQ(box.minY, 1);
    EXPECT_EQ(box.maxX, 4);
    EXPECT_EQ(box.maxY, 3);
}

}  // namespace
