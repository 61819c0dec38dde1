/*
 * Pins the short money text for floats and integers through tables of values around the points
 * where the suffix or the rounding changes.
 */
#include <gtest/gtest.h>

#include "economy/MoneyRepresentationUtility.h"

namespace {

TEST(MoneyText, FloatForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Thousands are cut to one decimal (1999 gives 1.9K), while millions and billions are rounded
    // to whole numbers (1499999 gives 1M, 1500000 gives 2M). Below 1000 a fraction is rounded to
    // one decimal and a whole number shows none. The suffix is chosen before rounding, so 999.96
    // becomes 1000.0 and not 1.0K.
    const Case cases[] = {
        {0.0f, "0"},
        {999.0f, "999"},
        {999.5f, "999.5"},
        {1000.0f, "1.0K"},
        {1050.7f, "1.0K"},
        {1999.0f, "1.9K"},
        {12345.0f, "12.3K"},
        {12345.6f, "12.3K"},
        {123456.0f, "123.4K"},
        {999999.0f, "999.9K"},
        {999999.9f, "999.9K"},
        {1000000.0f, "1M"},
        {1499999.0f, "1M"},
        {1500000.0f, "2M"},
        {1600000.0f, "2M"},
        {1000000000.0f, "1B"},
        {2500000000.0f, "3B"},
        {0.25f, "0.3"},
        {0.5f, "0.5"},
        {7.0f, "7"},
        {12.25f, "12.3"},
        {999.96f, "1000.0"},
        {2.35f, "2.4"},
        {-2.5f, "-2.5"},
        {-3.0f, "-3"},
        {0.04f, "0.0"},
        {3.4028235e38f, "340282400000000000000000000000B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyRepresentationUtility::ToMoneyRepresentation(c.value, true), c.text)
            << c.value;
    }
    // False selects the lower-case suffixes; the digits follow the same rules.
    EXPECT_EQ(MoneyRepresentationUtility::ToMoneyRepresentation(12345.0f, false), "12.3k");
    EXPECT_EQ(MoneyRepresentationUtility::ToMoneyRepresentation(1600000.0f, false), "2m");
    EXPECT_EQ(MoneyRepresentationUtility::ToMoneyRepresentation(2e9f, false), "2b");
}

TEST(MoneyText, IntegerFormTruncatesEverywhere) {
    struct Case {
        int32_t value;
        const char* text;
    };
    // Here millions and billions are cut as well: 1999999 gives 1M, where the float form already
    // gives 2M for 1500000.
    const Case cases[] = {
        {0, "0"},           {999, "999"},       {1000, "1.0K"},  {1099, "1.0K"},
        {1100, "1.1K"},     {12345, "12.3K"},   {1500000, "1M"}, {1999999, "1M"},
        {1000000000, "1B"}, {2147483647, "2B"}, {-5, "-5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyRepresentationUtility::ToMoneyRepresentation(c.value, true), c.text)
            << c.value;
    }
    EXPECT_EQ(MoneyRepresentationUtility::ToMoneyRepresentation(int32_t{1100}, false), "1.1k");
}

}  // namespace
