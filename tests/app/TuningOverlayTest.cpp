#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/TuningOverlay.h"
#include "content/LiveTuning.h"
#include "content/TuningText.h"
#include "economy/UpgradeMarket.h"
#include "platform/desktop/ToolOverlay.h"
#include "platform/desktop/Window.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "slappers/Clicker.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"

namespace {

/// The game in an offscreen window with the tuning overlay shown over it, played through the
/// window's own events as a designer's mouse would send them.
class TuningOverlayTest : public GameFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        std::string error;
        window = Window::Open(WindowSettings{}, &error);
        ASSERT_NE(window, nullptr) << error;
        engine.SetScreenSize(window->Width(), window->Height());
        std::ofstream(file, std::ios::binary) << GameTuningText();
        std::string text;
        ConfigResult read = LiveTuning::ReadFile(file.string(), &text);
        ASSERT_TRUE(read.config.has_value());
        tuning = &engine.AddSystem(
            std::make_unique<LiveTuning>(engine, file.string(), text, std::move(read)));
        overlay = std::make_unique<TuningOverlay>(engine, *tuning, true);
        overlay->Attach(*window);
        ASSERT_NE(overlay->Widgets(), nullptr);
        engine.LoadScene("Main");
        Frames(3);
    }
    void TearDown() override { overlay.reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(window->PumpEvents(engine));
            engine.Step(kFrame);
            overlay->Draw({kFrame, 0.0});
            window->Present();
        }
    }

    /// A press and release at (x, y) in window points, a few frames apart, as a mouse makes it.
    void Click(float x, float y) {
        SDL_Event e{};
        e.motion.windowID = SDL_GetWindowID(window->Handle());
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(x);
        e.motion.y = static_cast<int>(y);
        SDL_PushEvent(&e);
        Frames(1);
        e = SDL_Event{};
        e.button.windowID = SDL_GetWindowID(window->Handle());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        Frames(2);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        Frames(2);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        Frames(1);
    }

    bool Boosted() { return scene().FindComponentOfType<Clicker>()->tapping; }

    ScratchFolder folder{"tuning-overlay"};
    std::filesystem::path file = folder.Path() / "game.toml";
    std::unique_ptr<Window> window;
    LiveTuning* tuning = nullptr;
    std::unique_ptr<TuningOverlay> overlay;
};

TEST_F(TuningOverlayTest, AnEditWithTheMouseChangesTheRunningGameAndNeverTapsIt) {
    const std::string label = TuningOverlay::LabelOf("economy.rotationSpeedChangeRate");
    const OverlayRect* slider = overlay->Widgets()->Place(label);
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(scene().FindComponentOfType<UpgradeMarket>()->rotationSpeedChangeRate, 0.25f);

    // The slider's left end is its least value: 0.
    Click(slider->x + 1.0f, slider->y + slider->height / 2.0f);
    EXPECT_EQ(scene().FindComponentOfType<UpgradeMarket>()->rotationSpeedChangeRate, 0.0f);
    EXPECT_EQ(tuning->Config().economy.rotationSpeedChangeRate, 0.0f);
    EXPECT_TRUE(tuning->Unsaved());
    EXPECT_FALSE(Boosted()) << "the press on the overlay reached the game";

    // The same press beside the panel is the game's: a tap that boosts the rotor.
    Click(static_cast<float>(window->Width()) / 2.0f,
          static_cast<float>(window->Height()) - 200.0f);
    EXPECT_TRUE(Boosted());
}

TEST_F(TuningOverlayTest, F1ShowsAndHidesItAndAHiddenOneTakesNoPress) {
    const OverlayRect slider =
        *overlay->Widgets()->Place(TuningOverlay::LabelOf("economy.rotationSpeedChangeRate"));
    Key(SDLK_F1);
    EXPECT_FALSE(overlay->Widgets()->Visible());
    Click(slider.x + 1.0f, slider.y + slider.height / 2.0f);
    EXPECT_EQ(tuning->Config().economy.rotationSpeedChangeRate, 0.25f);
    EXPECT_TRUE(Boosted());  // with the overlay hidden the press is a tap on the game
    Key(SDLK_F1);
    EXPECT_TRUE(overlay->Widgets()->Visible());
}

TEST_F(TuningOverlayTest, ARecordedRunShowsTheTuningButTakesNoEdit) {
    window->SetEventFilter({});
    overlay = std::make_unique<TuningOverlay>(engine, *tuning, true, false);
    overlay->Attach(*window);
    Frames(3);
    const OverlayRect* slider =
        overlay->Widgets()->Place(TuningOverlay::LabelOf("economy.rotationSpeedChangeRate"));
    ASSERT_NE(slider, nullptr);
    Click(slider->x + 1.0f, slider->y + slider->height / 2.0f);
    EXPECT_EQ(tuning->Config().economy.rotationSpeedChangeRate, 0.25f);
    EXPECT_FALSE(tuning->Unsaved());
    EXPECT_FALSE(Boosted());
}

/// Mean brightness (0 to 255) of the picture's pixels within `area` (window pixels, y down).
double Brightness(const std::vector<uint8_t>& rgba, int32_t width, OverlayRect area) {
    double sum = 0.0;
    int64_t count = 0;
    for (auto y = static_cast<int32_t>(area.y); y < static_cast<int32_t>(area.y + area.height);
         ++y) {
        for (auto x = static_cast<int32_t>(area.x); x < static_cast<int32_t>(area.x + area.width);
             ++x) {
            const size_t at = (static_cast<size_t>(y) * width + x) * 4;  // top row first
            sum += (rgba[at] + rgba[at + 1] + rgba[at + 2]) / 3.0;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<double>(count) : 0.0;
}

TEST_F(TuningOverlayTest, IsDrawnOverTheGameInThePicture) {
    std::string error;
    const std::string font = TextCache::FindFont("", &error);
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(font, &error);
    ASSERT_NE(renderer, nullptr) << error;
    const int32_t width = window->Width();
    const int32_t height = window->Height();
    const auto picture = [&] {
        EXPECT_TRUE(window->PumpEvents(engine));
        engine.Step(kFrame);
        renderer->Render(engine, width, height);
        overlay->Draw({kFrame, 0.0});
        return renderer->ReadPixels(width, height);
    };
    std::vector<uint8_t> shown;
    for (int i = 0; i < 3; ++i) {
        shown = picture();
    }
    ASSERT_TRUE(WritePng(std::string(WHIRLSLAP_TEST_OUTPUT_DIR) + "/tuning_overlay.png", width,
                         height, shown, &error))
        << error;
    // A stretch of the panel under its buttons, where the sky would be without it.
    const OverlayRect* save = overlay->Widgets()->Place("Save");
    ASSERT_NE(save, nullptr);
    const OverlayRect strip{save->x, save->y + save->height + 40.0f, 300.0f, 4.0f};
    Key(SDLK_F1);
    std::vector<uint8_t> hidden;
    for (int i = 0; i < 2; ++i) {
        hidden = picture();
    }
    EXPECT_LT(Brightness(shown, width, strip), 110.0);
    EXPECT_GT(Brightness(hidden, width, strip), 150.0);
}

}  // namespace
