/*
 * Checks that the generator repeats for a given seed and that its ranges keep their bounds. Seeds
 * are fixed, so a run draws the same numbers again.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/math/Math.h"
#include "platform/math/Random.h"

namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // Two seeds may agree on a single draw, so one difference in 100 is enough.
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesMaximum) {
    Random random(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = random.Range(-1, 3);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{-1, 0, 1, 2}));
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random random(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
    for (int i = 0; i < 500; ++i) {
        const Vector3 p = math::RandomInsideUnitSphere(random);
        // The squared length is at most 1 exactly when the length is.
        ASSERT_LE(glm::dot(p, p), 1.0f);
    }
}

}  // namespace
