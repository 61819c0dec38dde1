#include <string>

#include <gtest/gtest.h>

#include "app/SceneScale.h"
#include "platform/render/RenderQuality.h"
#include "platform/store/PreferenceStore.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kSlow = 1.0f / 10.0f;  // far over a 60 Hz frame

class SceneScaleTest : public EngineFixture {
  protected:
    /// The scale after `frames` frames that take `seconds` at full scale, their cost following
    /// the scene's pixels.
    float After(SceneScale& scale, int frames, float seconds) {
        float now = scale.Next(seconds);
        for (int i = 1; i < frames; ++i) {
            now = scale.Next(seconds * now * now);
        }
        return now;
    }
    AppOptions options;
};

TEST_F(SceneScaleTest, FollowsTheStoredSettingAndAChangeOfItAtOnce) {
    ASSERT_TRUE(RenderQuality::Set(engine.Store(), 0.75f));
    SceneScale scale(options, engine);
    EXPECT_EQ(After(scale, 100, kSlow), 0.75f);  // fixed: the frame time does not move it
    ASSERT_TRUE(RenderQuality::Set(engine.Store(), 0.5f));
    EXPECT_EQ(scale.Next(kSlow), 0.5f);
    ASSERT_TRUE(RenderQuality::Set(engine.Store(), RenderQuality::kAutomatic));
    EXPECT_EQ(scale.Next(kSlow), 1.0f);  // automatic starts at full
    EXPECT_LT(After(scale, 200, kSlow), 1.0f);
}

TEST_F(SceneScaleTest, TheCommandLineRulesTheWholeRunOverTheStoredSetting) {
    ASSERT_TRUE(RenderQuality::Set(engine.Store(), 0.5f));
    options.renderScale = 0.8f;
    SceneScale scale(options, engine);
    EXPECT_EQ(After(scale, 100, kSlow), 0.8f);
    ASSERT_TRUE(RenderQuality::Set(engine.Store(), RenderQuality::kAutomatic));
    EXPECT_EQ(scale.Next(kSlow), 0.8f);
}

TEST_F(SceneScaleTest, APictureIsDrawnAtFullScaleUnlessTheCommandLineSaysOtherwise) {
    ASSERT_TRUE(RenderQuality::Set(engine.Store(), 0.5f));
    options.screenshot = "shot.png";
    SceneScale full(options, engine);
    EXPECT_EQ(After(full, 200, kSlow), 1.0f);
    options.renderScale = 0.6f;
    SceneScale asked(options, engine);
    EXPECT_EQ(asked.Next(kSlow), 0.6f);
}

TEST_F(SceneScaleTest, AStoredValueTheGameDoesNotWriteIsReportedOnceAndDrawnAutomatically) {
    engine.Store().SetFloat(RenderQuality::kKey, 9.0f);
    SceneScale scale(options, engine);
    EXPECT_EQ(scale.Next(kSlow), 1.0f);
    EXPECT_LT(After(scale, 200, kSlow), 1.0f);
    int warnings = 0;
    for (const std::string& text : engine.GetLog().Texts(LogLevel::Warning)) {
        warnings += text.find("renderScale 9") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
