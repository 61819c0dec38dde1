// The scene "Main" drawn offscreen as a player sees it: the start screen, a level under way and
// the level complete, each checked for what must show then, at the places the HUD's own
// rectangles give and in the tuning file's colours. The pictures are written to the build folder
// (main_start.png, main_mid.png, main_complete.png) to be looked at.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "heads/HPBar.h"
#include "heads/Head.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "platform/ui/Image.h"
#include "slappers/GameCenter.h"
#include "support/OffscreenWindow.h"
#include "support/ScreenBox.h"

namespace {

struct Pixel {
    int r, g, b;
};

/// A rectangle in screen pixels, from the bottom left as the layout counts.
using Box = ScreenBox;

/// A colour as the picture holds it, 0 to 255 a channel.
Pixel Bytes(Color c) {
    const auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b)};
}
/// A translucent colour laid over another.
Pixel Over(Color top, Pixel under) {
    const Pixel t = Bytes(top);
    const auto mix = [&](int a, int b) {
        return static_cast<int>(
            std::lround(static_cast<float>(a) * top.a + static_cast<float>(b) * (1.0f - top.a)));
    };
    return {mix(t.r, under.r), mix(t.g, under.g), mix(t.b, under.b)};
}
/// A test for pixels within `tolerance` of `want` on every channel.
auto Near(Pixel want, int tolerance) {
    return [want, tolerance](Pixel p) {
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
               std::abs(p.b - want.b) <= tolerance;
    };
}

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
        pixels = DrawNow();
        std::string error;
        EXPECT_TRUE(WritePng(std::string(WHIRLSLAP_TEST_OUTPUT_DIR) + "/" + file, window->Width(),
                             window->Height(), pixels, &error))
            << error;
    }

    std::vector<uint8_t> DrawNow() {
        renderer->Render(engine, window->Width(), window->Height());
        return renderer->ReadPixels(window->Width(), window->Height());
    }

    /// The pixel at screen pixel (x, y), from the bottom left.
    Pixel PixelAt(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(window->Height() - 1 - y) * static_cast<size_t>(window->Width()) +
             static_cast<size_t>(x)) *
            4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    /// Where a piece of the HUD lies on the screen, from its own rectangle.
    static Box BoxOf(SceneObject& object) {
        return ScreenBox::Of(static_cast<const RectTransform&>(object.GetTransform()));
    }
    Box BoxOf(const char* name) {
        SceneObject* object = Named(name);
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr ? BoxOf(*object) : Box{0.0f, 0.0f, 0.0f, 0.0f};
    }
    /// The child of that name under the named piece.
    static SceneObject* ChildOf(SceneObject* parent, const char* name) {
        if (parent == nullptr) {
            return nullptr;
        }
        for (Transform* child : parent->GetTransform().Children()) {
            if (child->Object().Name() == name) {
                return &child->Object();
            }
        }
        return nullptr;
    }
    Box BoxOf(const char* parent, const char* child) {
        SceneObject* object = ChildOf(Named(parent), child);
        EXPECT_NE(object, nullptr) << parent << " / " << child;
        return object != nullptr ? BoxOf(*object) : Box{0.0f, 0.0f, 0.0f, 0.0f};
    }
    /// The share of the pixels inside `box` (clipped to the window) that pass `test`.
    template <class Test>
    float Share(Box box, Test test) const {
        const int x0 = std::max(0, static_cast<int>(std::ceil(box.x0)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(box.y0)));
        const int x1 = std::min(window->Width(), static_cast<int>(box.x1));
        const int y1 = std::min(window->Height(), static_cast<int>(box.y1));
        int n = 0;
        int passed = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += 1;
                passed += test(PixelAt(x, y)) ? 1 : 0;
            }
        }
        return n > 0 ? static_cast<float>(passed) / static_cast<float>(n) : 0.0f;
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
    /// Letters on a price strip, bright or under the grey cover: lighter than the strip.
    static bool Lettered(Pixel p) { return p.r > 140 && p.g > 150; }
    static bool Yellow(Pixel p) { return p.r > 200 && p.g > 170 && p.b < 120; }

    /// The labels of the money texts in the air that are still all but opaque.
    std::vector<SceneObject*> MoneyTextsInTheAir() {
        std::vector<SceneObject*> texts;
        for (const Transform* child : Named("messages")->GetTransform().Children()) {
            SceneObject* label = ChildOf(ChildOf(&child->Object(), "amount"), "face");
            const Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
            if (text != nullptr && label->ActiveInScene() && text->GetColor().a > 0.6f) {
                texts.push_back(label);
            }
        }
        return texts;
    }

    /// The level under way: the top of the HUD in its colours, the bar part of the way, the
    /// money in the counter and over the heads, a hit-point bar over every head that shows
    /// one, and each upgrade button as its state says.
    void ExpectLevelUnderWay() {
        const HudConfig& look = config.hud;
        const Pixel sky = Bytes(config.scene.sky);
        const Pixel back = Over(look.progressBack, sky);
        const Pixel gold = Bytes(look.progressFill);
        EXPECT_GT(Share(BoxOf("level number"), White), 0.05f) << "the level number";

        // The fill runs from the left to its amount, the dark strip shows past it.
        SceneObject* fillObject = ChildOf(Named("progress bar"), "fill");
        ASSERT_NE(fillObject, nullptr);
        const Image* fill = fillObject->GetComponent<Image>();
        ASSERT_NE(fill, nullptr);
        const float amount = fill->FillAmount();
        EXPECT_GT(amount, 0.05f);
        EXPECT_LT(amount, 0.95f);
        const Box bar = BoxOf(*fillObject);
        const float edge = bar.x0 + amount * bar.Width();
        const Box filled{bar.x0 + 4.0f, bar.y0 + 4.0f, edge - 4.0f, bar.y1 - 4.0f};
        const Box empty{edge + 4.0f, bar.y0 + 4.0f, bar.x1 - 4.0f, bar.y1 - 4.0f};
        EXPECT_GT(Share(filled, Near(gold, 30)), 0.9f) << "the bar's fill";
        EXPECT_LT(Share(empty, Near(gold, 30)), 0.02f) << "fill past its amount";
        EXPECT_GT(Share(empty, Near(back, 24)), 0.9f) << "the bar's empty strip";

        // The counter: gold figures on its dark plate.
        const Box counter = BoxOf("money counter");
        EXPECT_GT(Share(counter, Near(gold, 40)), 0.04f) << "the money counter's figures";
        EXPECT_GT(Share(counter, Near(back, 24)), 0.4f) << "the money counter's plate";

        // The sound switch: a white speaker on its dark disc.
        const Box sound = BoxOf("sound switch");
        EXPECT_GT(Share(sound, White), 0.05f) << "the speaker";
        EXPECT_GT(Share(sound, Near(back, 24)), 0.3f) << "the sound switch's disc";

        // The money texts of the slaps and payouts still in the air, each in gold.
        const std::vector<SceneObject*> texts = MoneyTextsInTheAir();
        for (SceneObject* label : texts) {
            EXPECT_GT(Share(BoxOf(*label), Near(gold, 50)), 0.03f)
                << "the money text " << label->GetComponent<Text>()->GetText();
        }
        EXPECT_FALSE(texts.empty()) << "no money text in the air";

        // A red bar over every live head that shows its hit points.
        const Camera* camera = scene().FindComponentOfType<Camera>();
        ASSERT_NE(camera, nullptr);
        const Pixel red = Bytes(config.heads.hpBarFill);
        int bars = 0;
        for (const Head* head : scene().FindComponentsOfType<Head>()) {
            const HPBar* hp = head->hpBar.Get();
            if (hp == nullptr || !hp->Object().ActiveInScene() || !head->IsAlive()) {
                continue;
            }
            bars += 1;
            const Vector3 at = camera->WorldToScreenPoint(hp->GetTransform().Position());
            const auto half = static_cast<float>(window->Width()) * 0.1f;
            const Box around{at.x - half, at.y - 12.0f, at.x + half, at.y + 12.0f};
            EXPECT_GT(Share(around, Near(red, 40)), 0.01f) << "no bar at " << at.x << "," << at.y;
        }
        EXPECT_GE(bars, 3) << "hit-point bars shown";

        // Each upgrade button as its state says: bright when it can be bought, grey when not,
        // absent when hidden; a price on every one that shows.
        const Pixel bright = Bytes(look.buttonColor);
        const Pixel grey = Over(look.buttonDisabled, bright);
        int kinds[3] = {0, 0, 0};
        for (const char* title : {"INCOME", "SPEED", "ADD HAND", "MERGE"}) {
            SCOPED_TRACE(title);
            PowerUpButton* button = Upgrade(title);
            ASSERT_NE(button, nullptr);
            const Box face = BoxOf(title);
            const float brightShare = Share(face, Near(bright, 16));
            const float greyShare = Share(face, Near(grey, 16));
            if (!button->IsButtonVisible()) {
                kinds[0] += 1;
                EXPECT_LT(brightShare + greyShare, 0.02f) << "a hidden button drawn";
                continue;
            }
            const bool buyable = CanBuy(*button);
            kinds[buyable ? 1 : 2] += 1;
            EXPECT_GT(buyable ? brightShare : greyShare, 0.3f);
            EXPECT_LT(buyable ? greyShare : brightShare, 0.05f);
            EXPECT_GT(Share(BoxOf(title, "price strip"), Lettered), 0.03f) << "its price";
        }
        EXPECT_GE(kinds[1] + kinds[2], 3) << "buttons shown";
    }

    /// The level complete: the scene dimmed, the card with its words and button, confetti.
    void ExpectLevelComplete() {
        const HudConfig& look = config.hud;
        const Box card = BoxOf("card");
        // The card's colour, all but opaque, over the dimmed scene.
        EXPECT_GT(Share(card, Near(Over(look.panelColor, {0, 0, 0}), 30)), 0.5f) << "the card";
        EXPECT_GT(Share(BoxOf("card", "title"), Near(Bytes(look.progressFill), 40)), 0.08f)
            << "LEVEL COMPLETE!";
        const Box next = BoxOf("card", "next level");
        EXPECT_GT(Share(next, Near(Bytes(look.accent), 16)), 0.5f) << "the NEXT LEVEL button";
        EXPECT_GT(Share(next, White), 0.05f) << "NEXT LEVEL";
        // Outside the card the scene shows dimmed: the sky at the top corner darker than itself.
        const Pixel sky = Bytes(config.scene.sky);
        const Pixel corner = PixelAt(2, window->Height() - 3);
        EXPECT_LT(corner.b, sky.b - 60);
        EXPECT_GT(corner.b, 40);

        // The confetti: what the burst adds to the picture, outside the card.
        SceneObject* confetti = Named("Confetti");
        ASSERT_NE(confetti, nullptr);
        const ParticleBurst* burst = confetti->GetComponent<ParticleBurst>();
        ASSERT_NE(burst, nullptr);
        EXPECT_TRUE(burst->IsPlaying());
        confetti->SetActive(false);
        const std::vector<uint8_t> without = DrawNow();
        confetti->SetActive(true);
        int pieces = 0;
        for (int y = 0; y < window->Height(); ++y) {
            for (int x = 0; x < window->Width(); ++x) {
                const size_t i = (static_cast<size_t>(window->Height() - 1 - y) *
                                      static_cast<size_t>(window->Width()) +
                                  static_cast<size_t>(x)) *
                                 4;
                const int diff = std::abs(pixels[i] - without[i]) +
                                 std::abs(pixels[i + 1] - without[i + 1]) +
                                 std::abs(pixels[i + 2] - without[i + 2]);
                const auto px = static_cast<float>(x) + 0.5f;
                const auto py = static_cast<float>(y) + 0.5f;
                pieces += diff > 30 && !card.Contains(px, py) ? 1 : 0;
            }
        }
        EXPECT_GT(pieces, 200) << "confetti";
    }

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
    // Mid-level: play on past a merge until the slaps send money up again (a spinning merge
    // slaps nothing).
    GameCenter* rotor = scene().FindComponentOfType<GameCenter>();
    ASSERT_NE(rotor, nullptr);
    bool merged = false;
    PlayLevel(120.0f, [&] {
        merged = merged || rotor->merging;
        return merged && !rotor->merging && !MoneyTextsInTheAir().empty();
    });
    EXPECT_TRUE(merged);
    Draw("main_mid.png");
    {
        SCOPED_TRACE("main_mid.png");
        ExpectLevelUnderWay();
    }
    const Play rest = PlayLevel(240.0f);
    EXPECT_GT(rest.complete, 0.0f);
    Step(110, kFrame);
    Draw("main_complete.png");
    {
        SCOPED_TRACE("main_complete.png");
        ExpectLevelComplete();
    }
}

}  // namespace
