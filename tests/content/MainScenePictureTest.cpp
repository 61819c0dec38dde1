// The scene "Main" drawn offscreen as a player sees it: the HUD's pieces at their places on the
// start screen, and pictures of a level under way and complete, written to the build folder
// (main_start.png, main_mid.png, main_complete.png) to be looked at.
#include <cmath>

#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "slappers/GameCenter.h"
#include "support/OffscreenWindow.h"

namespace {

struct Pixel {
    int r, g, b;
};

class MainScenePicture : public MainSceneFixture {
  protected:
    void SetUp() override {
        std::string error;
        window = OpenOffscreenWindow(&error);
        ASSERT_NE(window, nullptr) << error;
        const std::string font = TextCache::FindFont("", &error);
        ASSERT_FALSE(font.empty()) << error;
        renderer = GlRenderer::Create(font, &error);
        ASSERT_NE(renderer, nullptr) << error;
        engine.SetScreenSize(window->Width(), window->Height());
    }

    void Draw(const char* file) {
        renderer->Render(engine, window->Width(), window->Height());
        pixels = renderer->ReadPixels(window->Width(), window->Height());
        std::string error;
        EXPECT_TRUE(WritePng(std::string(WHIRLSLAP_TEST_OUTPUT_DIR) + "/" + file, window->Width(),
                             window->Height(), pixels, &error))
            << error;
    }

    /// The pixel at a HUD place, in reference units from the screen's centre.
    Pixel At(float x, float y) const {
        const float scale = static_cast<float>(window->Height()) / 1920.0f;
        const int px = static_cast<int>(static_cast<float>(window->Width()) * 0.5f + x * scale);
        const int py = static_cast<int>(static_cast<float>(window->Height()) * 0.5f + y * scale);
        const int row = window->Height() - 1 - py;
        const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(window->Width()) +
                          static_cast<size_t>(px)) *
                         4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    /// The centre of the named piece, in reference units from the screen's centre.
    Vector2 Centre(const char* name) {
        SceneObject* object = Named(name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) {
            return {0.0f, 0.0f};
        }
        const float scale = static_cast<float>(window->Height()) / 1920.0f;
        const Vector3 p = object->GetTransform().Position();
        return {(p.x - static_cast<float>(window->Width()) * 0.5f) / scale,
                (p.y - static_cast<float>(window->Height()) * 0.5f) / scale};
    }
    /// How many pixels of a w x h region around (x, y) pass `test`.
    template <class Test>
    int Count(float x, float y, float w, float h, Test test) const {
        int n = 0;
        // Every fourth pixel each way is plenty to tell a drawn piece from the sky.
        const int rows = static_cast<int>(std::ceil(h / 4.0f));
        const int columns = static_cast<int>(std::ceil(w / 4.0f));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const float dy = -h * 0.5f + 4.0f * static_cast<float>(row);
                const float dx = -w * 0.5f + 4.0f * static_cast<float>(column);
                n += test(At(x + dx, y + dy)) ? 1 : 0;
            }
        }
        return n;
    }
    static bool White(Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; }
    static bool Light(Pixel p) { return p.r > 160 && p.g > 160 && p.b > 160; }
    static bool Yellow(Pixel p) { return p.r > 200 && p.g > 170 && p.b < 120; }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::vector<uint8_t> pixels;
};

TEST_F(MainScenePicture, TheStartScreenShowsTheHudWhereItBelongs) {
    Start();
    Draw("main_start.png");
    const Pixel sky = At(-500.0f, 500.0f);
    // "LEVEL 1" in white letters at the top.
    const Vector2 level = Centre("level number");
    EXPECT_GT(level.y, 800.0f);
    EXPECT_GT(Count(level.x, level.y, 300.0f, 60.0f, White), 40);
    // The progress bar: a dark strip, empty at the start, across the top.
    const Vector2 bar = Centre("progress bar");
    for (float x : {-200.0f, 0.0f, 200.0f}) {
        const Pixel strip = At(bar.x + x, bar.y);
        EXPECT_LT(strip.b, sky.b - 40) << x;
    }
    // The money counter's yellow "$0".
    const Vector2 money = Centre("money counter");
    EXPECT_GT(Count(money.x, money.y, 120.0f, 60.0f, Yellow), 20);
    // The sound switch: a white speaker on a dark disc in the top right corner.
    const Vector2 sound = Centre("sound switch");
    EXPECT_GT(sound.x, 400.0f);
    EXPECT_GT(Count(sound.x, sound.y, 70.0f, 70.0f, White), 10);
    EXPECT_LT(At(sound.x + 40.0f, sound.y + 30.0f).b, sky.b - 40);
    // Income, speed and add hand cannot be bought yet: grey-blue, with their prices, in a row
    // centred on the screen; the merge button is not shown, and the ground shows through it.
    const char* titles[] = {"INCOME", "SPEED", "ADD HAND"};
    for (int i = 0; i < 3; ++i) {
        const Vector2 at = Centre(titles[i]);
        EXPECT_LT(at.y, -700.0f) << i;
        const Pixel face = At(at.x, at.y + 40.0f);
        EXPECT_GT(face.b, face.r + 15) << i;
        EXPECT_LT(face.b, 235) << i;
        EXPECT_GT(Count(at.x, at.y - 78.0f, 180.0f, 60.0f, Light), 10) << i;
    }
    EXPECT_NEAR(Centre("SPEED").x, 0.0f, 1.0f);
    const Vector2 last = Centre("ADD HAND");
    const Pixel beyond = At(last.x + 200.0f, last.y + 40.0f);  // sky or ground, no fourth button
    EXPECT_FALSE(beyond.b > beyond.r + 15 && beyond.b < 235);
    // The ring of heads stands in the middle, between the HUD's top and bottom.
    const Pixel centre = At(0.0f, 0.0f);
    EXPECT_LT(centre.r + centre.g + centre.b, 3 * 120);  // the rotor's dark hub
}

TEST_F(MainScenePicture, PicturesOfALevelUnderWayAndComplete) {
    Start();
    // Mid-level: play on until a merge has been spinning for a moment.
    GameCenter* rotor = scene().FindComponentOfType<GameCenter>();
    ASSERT_NE(rotor, nullptr);
    float mergingFor = 0.0f;
    PlayLevel(120.0f, [&] {
        mergingFor = rotor->merging ? mergingFor + kFrame : 0.0f;
        return mergingFor > 0.8f;
    });
    EXPECT_TRUE(rotor->merging);
    Draw("main_mid.png");
    const Play rest = PlayLevel(240.0f);
    EXPECT_GT(rest.complete, 0.0f);
    Step(110, kFrame);
    Draw("main_complete.png");
    // The completion panel's card covers the middle of the screen.
    const Pixel card = At(0.0f, 0.0f);
    EXPECT_LT(card.r, 80);
    EXPECT_LT(card.g, 80);
    EXPECT_GT(Count(0.0f, 230.0f, 600.0f, 80.0f, Yellow), 40);  // "LEVEL COMPLETE!"
}

}  // namespace
