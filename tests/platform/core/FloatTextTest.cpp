/*
 * Holds the two float-to-text paths, portable and standard, to the same results. Fixed tables pin
 * the expected text and the inputs that must be refused. A seeded run over random bit patterns
 * then checks that both writers agree and that the portable reader restores the exact bits.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "platform/core/FloatText.h"

namespace {

// The web toolchain's library has no std::bit_cast yet.
float FloatOf(uint32_t bits) {
    float f = 0.0f;
    // Copying the bytes keeps the bit pattern; reading the integer through a float pointer would
    // be undefined behaviour.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

uint32_t BitsOf(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST(FloatTextTest, WritesTheShortestTextInTheShorterForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Whichever of fixed and exponent form is shorter wins, and a tie goes to fixed: 0.001 and
    // 1e-03 both take five characters. 90282311680 takes 11, against 12 for 9.028231e+10.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {123.5f, "123.5"},
        {1e10f, "1e+10"},
        {1e-5f, "1e-05"},
        {0.001f, "0.001"},
        {100.0f, "100"},
        {123456.0f, "123456"},
        {1.5e7f, "1.5e+07"},
        {90282311680.0f, "90282311680"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::FormatPortable(c.value), c.text) << c.text;
        EXPECT_EQ(FloatText::Format(c.value), c.text) << c.text;
    }
}

// The web build writes saves with the portable path; the desktop must read them as it wrote
// its own, and the other way round, so the two must agree on every float.
TEST(FloatTextTest, PortablePathWritesWhatTheStandardLibraryWrites) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const float value = FloatOf(static_cast<uint32_t>(random()));
        // A NaN's payload bits have no place in the text, so the bit comparison below could not
        // hold for it.
        if (std::isnan(value)) {
            continue;
        }
        const std::string text = FloatText::Format(value);
        ASSERT_EQ(FloatText::FormatPortable(value), text);
        const std::optional<float> back = FloatText::ParsePortable(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Comparing bits also tells -0 from 0, which == would not.
        ASSERT_EQ(BitsOf(*back), BitsOf(value)) << text;
    }
    // Random bit patterns spread over the whole exponent range, so plain values from -100 to 100
    // in steps of 0.05 are tried separately.
    for (int i = -2000; i <= 2000; ++i) {
        const float value = static_cast<float>(i) * 0.05f;
        ASSERT_EQ(FloatText::FormatPortable(value), FloatText::Format(value)) << value;
    }
}

TEST(FloatTextTest, ReadsOnlyOneWholeNumberInRange) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // A number too small for a float, such as 1e-50, is refused like one too large, not read as 0.
    const Case cases[] = {
        {"1.5", 1.5f},          {"-2", -2.0f},           {"1e+10", 1e10f},
        {"0.1", 0.1f},          {"", std::nullopt},      {"+1", std::nullopt},
        {" 1", std::nullopt},   {"1 ", std::nullopt},    {"1.5x", std::nullopt},
        {"x", std::nullopt},    {"0x10", std::nullopt},  {"-", std::nullopt},
        {"1e50", std::nullopt}, {"1e-50", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::ParsePortable(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(FloatText::Parse(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
