// The pause screen and the settings panel drawn offscreen at the window shapes the game
// supports, from a tall 9:21 to a wide 21:9: every piece inside the window. The pictures are
// written to the build folder (menu_paused_<w>x<h>.png, menu_panel_<w>x<h>.png) to be looked at.
#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "content/MenuLayout.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "platform/ui/UiLayout.h"
#include "support/OffscreenWindow.h"

namespace {

struct Shape {
    int32_t width;
    int32_t height;
};

class MenuPicture : public MainSceneFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        WindowSettings settings;
        settings.visible = false;
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        window = Window::Open(settings, &error);
        ASSERT_NE(window, nullptr) << error;
        const std::string font = TextCache::FindFont("", &error);
        ASSERT_FALSE(font.empty()) << error;
        renderer = GlRenderer::Create(font, &error);
        ASSERT_NE(renderer, nullptr) << error;
        engine.SetScreenSize(window->Width(), window->Height());
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    std::string Name(const char* what) const {
        return std::string(WHIRLSLAP_TEST_OUTPUT_DIR) + "/menu_" + what + "_" +
               std::to_string(window->Width()) + "x" + std::to_string(window->Height()) + ".png";
    }
    void Draw(const char* what) {
        renderer->Render(engine, window->Width(), window->Height());
        const std::vector<uint8_t> pixels = renderer->ReadPixels(window->Width(), window->Height());
        std::string error;
        EXPECT_TRUE(WritePng(Name(what), window->Width(), window->Height(), pixels, &error))
            << error;
    }

    /// Every drawn piece under `root` lies inside the window.
    void ExpectInside(const char* root) {
        std::vector<UiElement> elements;
        CollectUi(engine, elements);
        SceneObject* top = Named(root);
        ASSERT_NE(top, nullptr);
        int checked = 0;
        for (const UiElement& e : elements) {
            bool under = false;
            for (const Transform* t = &e.graphic->GetTransform(); t != nullptr; t = t->Parent()) {
                under = under || &t->Object() == top;
            }
            // The dim covers are the window itself.
            if (!under || &e.graphic->Object() == top) {
                continue;
            }
            ++checked;
            for (const Vector2 corner : e.corners) {
                EXPECT_GE(corner.x, -0.5f) << e.graphic->Object().Name();
                EXPECT_GE(corner.y, -0.5f) << e.graphic->Object().Name();
                EXPECT_LE(corner.x, static_cast<float>(window->Width()) + 0.5f)
                    << e.graphic->Object().Name();
                EXPECT_LE(corner.y, static_cast<float>(window->Height()) + 0.5f)
                    << e.graphic->Object().Name();
            }
        }
        EXPECT_GE(checked, 2) << root;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_P(MenuPicture, ThePauseScreenAndThePanelFitInsideTheWindow) {
    Start();
    Step(30, kFrame);
    engine.Pause(PauseCause::Away);
    Step(1, kFrame);
    Draw("paused");
    ExpectInside(MenuPlaces::kPauseScreen);
    engine.Resume();
    SceneObject* gear = Named(MenuPlaces::kGear);
    ASSERT_NE(gear, nullptr);
    ExpectInside("Menu");  // the gear, at the top left
    TapOn(*gear);
    Step(1, kFrame);
    ASSERT_EQ(engine.GetPauseCause(), PauseCause::Menu);
    Draw("panel");
    ExpectInside(MenuPlaces::kPanel);
    TapOn(*Named(MenuPlaces::Row("RESET PROGRESS").c_str()));
    Step(1, kFrame);
    Draw("reset");
    ExpectInside(MenuPlaces::kPanel);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuPicture,
                         ::testing::Values(Shape{540, 960}, Shape{420, 980}, Shape{980, 420},
                                           Shape{960, 540}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

}  // namespace
