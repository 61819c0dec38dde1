#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/RenderQuality.h"
#include "platform/store/PreferenceStore.h"
#include "support/ScratchFolder.h"

namespace {

class RenderQualityTest : public ::testing::Test {
  protected:
    void SetUp() override { log.SetEchoLevel(LogLevel::Error); }
    Log log;
};

TEST_F(RenderQualityTest, IsAutomaticUntilChosenAndKeepsTheChoiceAcrossASave) {
    ScratchFolder dir("ws-quality");
    const auto file = dir.Path() / "preferences.txt";
    {
        PreferenceStore store(log, file);
        EXPECT_EQ(RenderQuality::Get(store), RenderQuality::kAutomatic);
        EXPECT_TRUE(RenderQuality::Set(store, 0.75f));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(log, file);
    EXPECT_EQ(RenderQuality::Get(reopened), 0.75f);
    EXPECT_TRUE(RenderQuality::Set(reopened, RenderQuality::kAutomatic));
    EXPECT_EQ(RenderQuality::Get(reopened), RenderQuality::kAutomatic);
}

TEST_F(RenderQualityTest, AChoiceOutOfRangeIsRefusedAndTheStoredOneKept) {
    PreferenceStore store(log);
    ASSERT_TRUE(RenderQuality::Set(store, 0.5f));
    for (const float bad : {0.1f, 1.5f, -1.0f, std::nanf("")}) {
        EXPECT_FALSE(RenderQuality::Set(store, bad)) << bad;
    }
    EXPECT_EQ(RenderQuality::Get(store), 0.5f);
}

TEST_F(RenderQualityTest, AStoredValueTheGameDoesNotWriteReadsAsAutomaticAndSaysWhat) {
    for (const float stored : {7.0f, 0.01f, -0.5f}) {
        PreferenceStore store(log);
        store.SetFloat(RenderQuality::kKey, stored);
        std::string problem;
        EXPECT_EQ(RenderQuality::Get(store, &problem), RenderQuality::kAutomatic) << stored;
        EXPECT_NE(problem.find("renderScale"), std::string::npos) << problem;
    }
    PreferenceStore store(log);
    store.SetString(RenderQuality::kKey, "high");
    EXPECT_EQ(RenderQuality::Get(store), RenderQuality::kAutomatic);
}

TEST(RenderQuality, ParsesAutoOrAScaleFromAQuarterToOne) {
    struct Case {
        const char* text;
        std::optional<float> read;
    };
    for (const Case& c :
         {Case{"auto", 0.0f}, Case{"1", 1.0f}, Case{"0.25", 0.25f}, Case{"0.6", 0.6f},
          Case{"0.2", std::nullopt}, Case{"1.01", std::nullopt}, Case{"", std::nullopt},
          Case{"Auto", std::nullopt}, Case{"0.5x", std::nullopt}, Case{"nan", std::nullopt},
          Case{"0", std::nullopt}}) {
        EXPECT_EQ(RenderQuality::Parse(c.text), c.read) << c.text;
    }
}

TEST(RenderQuality, ASettingsRowStepsThroughTheChoicesWithTheirLabels) {
    float choice = RenderQuality::kAutomatic;
    std::string labels;
    for (size_t i = 0; i <= RenderQuality::kChoices.size(); ++i) {
        labels += RenderQuality::Label(choice) + "|";
        choice = RenderQuality::Next(choice);
    }
    EXPECT_EQ(labels, "Auto|100 %|75 %|50 %|Auto|");
    EXPECT_EQ(RenderQuality::Next(0.6f), RenderQuality::kAutomatic);  // a value of its own
}

}  // namespace
