#include <gtest/gtest.h>

#include "app/LevelReport.h"

TEST(LevelReport, SaysEachFinishedLevelWithTheTimeOfPlayAndTheMoney) {
    struct Step {
        int32_t level;
        float money;
        double seconds;
        const char* expected;
    };
    const Step steps[] = {
        {4, 10.0f, 0.0, ""},  // a saved game starting at level 5: nothing finished yet
        {4, 20.0f, 30.0, ""},
        {5, 350.0f, 72.9, "level 5 complete at 1:12 of play, money 350\n"},
        {5, 400.0f, 80.0, ""},
        {7, 2500.0f, 3725.0,
         "level 6 complete at 62:05 of play, money 2.5K\n"
         "level 7 complete at 62:05 of play, money 2.5K\n"},
    };
    LevelReport report;
    for (const Step& step : steps) {
        EXPECT_EQ(report.Observe(step.level, step.money, step.seconds), step.expected)
            << "level " << step.level << " at " << step.seconds << " s";
    }
}

TEST(LevelReport, TheFirstCallOnlyNotesTheStart) {
    LevelReport report;
    EXPECT_EQ(report.Observe(3, 0.0f, 100.0), "");
    EXPECT_EQ(report.Observe(3, 0.0f, 101.0), "");
}
