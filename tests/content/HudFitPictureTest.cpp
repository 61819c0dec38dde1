// The HUD on every window shape a player may give it, drawn offscreen by the real renderer:
// every piece wholly inside the window, none over another, none smaller than the 540 x 960
// layout scaled to fit, and nothing drawn outside the pieces. Pictures of every size and a
// montage of them (hud_sizes.png) are written to the build folder to be looked at.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "content/MenuLayout.h"
#include "economy/PowerUpButton.h"
#include "feedback/PauseMenu.h"
#include "heads/Head.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiLayout.h"
#include "slappers/Clicker.h"
#include "support/OffscreenWindow.h"
#include "support/ScreenBox.h"

namespace {

/// A HUD piece is laid out with the others and may touch none of them; an overlay (a panel over
/// the game) lies above everything and need only stay inside the window.
enum class Layer { Hud, Overlay };

struct Piece {
    const char* name;  ///< the scene object
    Layer layer;
};

// Every piece the HUD shows at one time or another. A new piece is one line here.
constexpr Piece kPieces[] = {
    {"level number", Layer::Hud},  {"progress bar", Layer::Hud},
    {"money counter", Layer::Hud}, {"sound switch", Layer::Hud},
    {"INCOME", Layer::Hud},        {"SPEED", Layer::Hud},
    {"ADD HAND", Layer::Hud},      {"MERGE", Layer::Hud},
    {"speed up hint", Layer::Hud}, {"speed up hint (merge)", Layer::Hud},
    {"to merge", Layer::Hud},      {"card", Layer::Overlay},
};

struct WindowSize {
    int32_t width, height;
};

// 9:16, the phones of today (9:19.5), 3:7, 3:4, square, 16:9, 21:9, the smallest window and a
// 4K phone; then the smallest landscape window and a landscape phone's browser.
constexpr WindowSize kSizes[] = {{540, 960},   {540, 1170}, {450, 1050}, {720, 960},
                                 {800, 800},   {960, 540},  {1260, 540}, {320, 480},
                                 {2160, 3840}, {480, 320},  {1000, 600}};

/// A rectangle in screen pixels.
using Box = ScreenBox;

/// The states in which the pieces show: the start with the hint up; the merge button up (the
/// hint turns to it); the level complete.
enum class State { Hint, Merge, Complete };
const char* Name(State s) {
    return s == State::Hint ? "hint" : (s == State::Merge ? "merge" : "complete");
}

class HudFit : public MainSceneFixture {
  protected:
    /// Opens a window of that size with its own renderer.
    bool Open(WindowSize size) {
        std::string error;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings settings;
        settings.width = size.width;
        settings.height = size.height;
        settings.visible = false;
        window = Window::Open(settings, &error);
        EXPECT_NE(window, nullptr) << error;
        if (window == nullptr) {
            return false;
        }
        EXPECT_EQ(window->Width(), size.width);
        EXPECT_EQ(window->Height(), size.height);
        const std::string font = TextCache::FindFont("", &error);
        EXPECT_FALSE(font.empty()) << error;
        renderer = GlRenderer::Create(font, &error);
        EXPECT_NE(renderer, nullptr) << error;
        engine.SetScreenSize(window->Width(), window->Height());
        return renderer != nullptr;
    }

    void Show(State state) {
        Clicker* clicker = scene().FindComponentOfType<Clicker>();
        ASSERT_NE(clicker, nullptr);
        PowerUpButton* merge = Upgrade("MERGE");
        ASSERT_NE(merge, nullptr);
        if (state == State::Merge) {
            merge->Show();
        }
        clicker->Warn();
        if (state == State::Complete) {
            Named("level complete panel")->SetActive(true);
        }
        Step(1, kFrame);
    }

    /// The picture as drawn now, rows from the top.
    std::vector<uint8_t> Draw() {
        renderer->Render(engine, window->Width(), window->Height());
        return renderer->ReadPixels(window->Width(), window->Height());
    }

    /// The piece's rectangle on the screen, if it shows: active, and seen through its groups.
    std::optional<Box> Shown(const char* name) {
        SceneObject* object = Named(name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr || !object->ActiveInScene()) {
            return std::nullopt;
        }
        for (Transform* t = &object->GetTransform(); t != nullptr; t = t->Parent()) {
            const auto* group = t->Object().GetComponent<CanvasGroup>();
            if (group != nullptr && group->Alpha() <= 0.0f) {
                return std::nullopt;
            }
        }
        return ScreenBox::Of(static_cast<const RectTransform&>(object->GetTransform()));
    }

    /// Adds a small copy of the picture to the montage, under the others of its row.
    void AddToMontage(const std::vector<uint8_t>& pixels, size_t row) {
        const int32_t w = window->Width();
        const int32_t h = window->Height();
        const float scale = static_cast<float>(kTile) / static_cast<float>(std::max(w, h));
        const int32_t tw =
            std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(w) * scale)));
        const int32_t th =
            std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(h) * scale)));
        Tile tile{tw, th, std::vector<uint8_t>(static_cast<size_t>(tw * th) * 4)};
        for (int32_t y = 0; y < th; ++y) {
            for (int32_t x = 0; x < tw; ++x) {
                // The mean of the source pixels under this one.
                const int32_t sx0 = x * w / tw, sx1 = std::max(sx0 + 1, (x + 1) * w / tw);
                const int32_t sy0 = y * h / th, sy1 = std::max(sy0 + 1, (y + 1) * h / th);
                int sum[4] = {0, 0, 0, 0};
                for (int32_t sy = sy0; sy < sy1; ++sy) {
                    for (int32_t sx = sx0; sx < sx1; ++sx) {
                        for (int c = 0; c < 4; ++c) {
                            sum[c] += pixels[(static_cast<size_t>(sy) * static_cast<size_t>(w) +
                                              static_cast<size_t>(sx)) *
                                                 4 +
                                             static_cast<size_t>(c)];
                        }
                    }
                }
                const int n = (sx1 - sx0) * (sy1 - sy0);
                for (int c = 0; c < 4; ++c) {
                    tile.pixels[(static_cast<size_t>(y * tw + x)) * 4 + static_cast<size_t>(c)] =
                        static_cast<uint8_t>(sum[c] / n);
                }
            }
        }
        if (montage.size() <= row) {
            montage.resize(row + 1);
        }
        montage[row].push_back(std::move(tile));
    }

    /// Writes the montage: a row per state, portrait windows first, then landscape ones, the
    /// window sizes side by side at one scale.
    void WriteMontage(const std::string& path) {
        constexpr int32_t kPad = 8;
        int32_t width = 0;
        int32_t height = kPad;
        for (const auto& row : montage) {
            int32_t w = kPad;
            int32_t h = 0;
            for (const Tile& t : row) {
                w += t.w + kPad;
                h = std::max(h, t.h);
            }
            width = std::max(width, w);
            height += h + kPad;
        }
        std::vector<uint8_t> out(static_cast<size_t>(width * height) * 4, 40);
        int32_t y = kPad;
        for (const auto& row : montage) {
            int32_t x = kPad;
            int32_t h = 0;
            for (const Tile& t : row) {
                for (int32_t ty = 0; ty < t.h; ++ty) {
                    const auto from = static_cast<std::ptrdiff_t>(ty) * t.w * 4;
                    const auto to = (static_cast<std::ptrdiff_t>(y + ty) * width + x) * 4;
                    std::copy_n(t.pixels.begin() + from, t.w * 4, out.begin() + to);
                }
                x += t.w + kPad;
                h = std::max(h, t.h);
            }
            y += h + kPad;
        }
        std::string error;
        EXPECT_TRUE(WritePng(path, width, height, out, &error)) << error;
    }

    static constexpr int32_t kTile = 300;
    struct Tile {
        int32_t w, h;
        std::vector<uint8_t> pixels;
    };
    std::vector<std::vector<Tile>> montage;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(HudFit, EveryPieceShowsWhollyInsideEveryWindowAndNoneOverAnother) {
    const State states[] = {State::Hint, State::Merge, State::Complete};
    for (const WindowSize size : kSizes) {
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(at);
        renderer.reset();
        window.reset();
        ASSERT_TRUE(Open(size));
        for (size_t s = 0; s < std::size(states); ++s) {
            const State state = states[s];
            SCOPED_TRACE(Name(state));
            Start();
            Show(state);

            // From the layout: inside the window, at least the 540 x 960 layout's size scaled
            // to fit (in landscape, as large as on the same window turned upright), and apart
            // from one another.
            const auto w = static_cast<float>(size.width);
            const auto h = static_cast<float>(size.height);
            const float least =
                w > h ? std::min(w / 1920.0f, h / 1080.0f) : std::min(w / 1080.0f, h / 1920.0f);
            std::vector<std::pair<const Piece*, Box>> shown;
            for (const Piece& piece : kPieces) {
                const std::optional<Box> box = Shown(piece.name);
                if (!box) {
                    continue;
                }
                shown.emplace_back(&piece, *box);
                EXPECT_TRUE(box->Inside(w, h)) << piece.name << " at " << box->x0 << "," << box->y0
                                               << " to " << box->x1 << "," << box->y1;
                const auto& rect =
                    static_cast<const RectTransform&>(Named(piece.name)->GetTransform());
                const Vector2 reference = rect.Size();
                EXPECT_GE((box->x1 - box->x0) * (box->y1 - box->y0) + 0.5f,
                          reference.x * reference.y * least * least)
                    << piece.name;
            }
            for (size_t i = 0; i < shown.size(); ++i) {
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    if (shown[i].first->layer == Layer::Hud &&
                        shown[j].first->layer == Layer::Hud) {
                        EXPECT_FALSE(shown[i].second.Overlaps(shown[j].second))
                            << shown[i].first->name << " and " << shown[j].first->name;
                    }
                }
            }
            const auto showing = [&](const char* name) {
                return std::any_of(shown.begin(), shown.end(), [&](const auto& p) {
                    return std::string(p.first->name) == name;
                });
            };
            EXPECT_TRUE(showing("level number") && showing("sound switch") && showing("INCOME"));
            EXPECT_EQ(showing("MERGE"), state == State::Merge);
            EXPECT_EQ(showing("to merge"), state == State::Merge);
            EXPECT_EQ(showing("card"), state == State::Complete);

            // From the picture: the HUD's ink, what differs from the same frame without it,
            // lies within the pieces, and every piece has ink of its own. The money texts that
            // slaps send up fly anywhere: they are left out.
            SceneObject* messages = Named("messages");
            ASSERT_NE(messages, nullptr);
            messages->AddComponent<CanvasGroup>().SetAlpha(0.0f);
            const std::vector<uint8_t> with = Draw();
            auto& hidden = Named("HUD")->AddComponent<CanvasGroup>();
            hidden.SetAlpha(0.0f);
            const std::vector<uint8_t> without = Draw();
            hidden.SetAlpha(1.0f);
            std::string error;
            EXPECT_TRUE(WritePng(
                std::string(WHIRLSLAP_TEST_OUTPUT_DIR) + "/hud_" + at + "_" + Name(state) + ".png",
                size.width, size.height, with, &error))
                << error;
            AddToMontage(with, size.width > size.height ? std::size(states) + s : s);
            // The hint's words: white where it is up, dimmed under the completion panel.
            SceneObject* hint =
                Named(state == State::Merge ? "speed up hint (merge)" : "speed up hint");
            ASSERT_NE(hint, nullptr);
            std::optional<Box> words;
            for (Transform* child : hint->GetTransform().Children()) {
                if (child->Object().Name() == "text") {
                    words = ScreenBox::Of(static_cast<const RectTransform&>(*child));
                }
            }
            ASSERT_TRUE(words.has_value());
            int whiteWords = 0;
            for (auto y = static_cast<int32_t>(words->y0); y < static_cast<int32_t>(words->y1);
                 ++y) {
                for (auto x = static_cast<int32_t>(words->x0); x < static_cast<int32_t>(words->x1);
                     ++x) {
                    const size_t i = (static_cast<size_t>(size.height - 1 - y) *
                                          static_cast<size_t>(size.width) +
                                      static_cast<size_t>(x)) *
                                     4;
                    whiteWords += with[i] > 220 && with[i + 1] > 220 && with[i + 2] > 220 ? 1 : 0;
                }
            }
            if (state == State::Complete) {
                EXPECT_EQ(whiteWords, 0) << "the hint is drawn over the completion panel";
                // The panel's dim cover spans the window on purpose; what stays bright is the
                // card's, and "LEVEL COMPLETE!" (the only yellow left) lies inside the card.
                const std::optional<Box> card = Shown("card");
                ASSERT_TRUE(card.has_value());
                int inside = 0;
                int outside = 0;
                for (int32_t row = 0; row < size.height; ++row) {
                    for (int32_t x = 0; x < size.width; ++x) {
                        const size_t i =
                            (static_cast<size_t>(row) * static_cast<size_t>(size.width) +
                             static_cast<size_t>(x)) *
                            4;
                        if (with[i] > 200 && with[i + 1] > 170 && with[i + 2] < 120) {
                            const float px = static_cast<float>(x) + 0.5f;
                            const float py = static_cast<float>(size.height - 1 - row) + 0.5f;
                            const bool in =
                                px > card->x0 && px < card->x1 && py > card->y0 && py < card->y1;
                            (in ? inside : outside) += 1;
                        }
                    }
                }
                EXPECT_GT(inside, 50);
                EXPECT_EQ(outside, 0) << "yellow outside the card";
                continue;
            }
            EXPECT_GT(whiteWords, 20) << "the hint's words";
            std::vector<int> inkOf(shown.size(), 0);
            int stray = 0;
            for (int32_t row = 0; row < size.height; ++row) {
                for (int32_t x = 0; x < size.width; ++x) {
                    const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(size.width) +
                                      static_cast<size_t>(x)) *
                                     4;
                    const int diff = std::abs(with[i] - without[i]) +
                                     std::abs(with[i + 1] - without[i + 1]) +
                                     std::abs(with[i + 2] - without[i + 2]);
                    if (diff < 24) {
                        continue;
                    }
                    // Pixel centres, from the bottom left as the layout counts.
                    const float px = static_cast<float>(x) + 0.5f;
                    const float py = static_cast<float>(size.height - 1 - row) + 0.5f;
                    bool within = false;
                    for (size_t p = 0; p < shown.size(); ++p) {
                        const Box& b = shown[p].second;
                        if (px >= b.x0 - 1.0f && px <= b.x1 + 1.0f && py >= b.y0 - 1.0f &&
                            py <= b.y1 + 1.0f) {
                            within = true;
                            inkOf[p] += 1;
                        }
                    }
                    stray += within ? 0 : 1;
                }
            }
            EXPECT_EQ(stray, 0) << "pixels drawn outside every piece";
            for (size_t p = 0; p < shown.size(); ++p) {
                EXPECT_GT(inkOf[p], 0) << shown[p].first->name << " draws nothing";
            }

            // The ring of heads stands inside the window, clear of the pieces.
            const Camera* camera = scene().FindComponentOfType<Camera>();
            ASSERT_NE(camera, nullptr);
            for (const Head* head : scene().FindComponentsOfType<Head>()) {
                const Vector3 p = camera->WorldToScreenPoint(head->GetTransform().Position());
                EXPECT_TRUE(p.x > 0 && p.x < w && p.y > 0 && p.y < h) << p.x << "," << p.y;
                for (const auto& [piece, box] : shown) {
                    EXPECT_FALSE(p.x > box.x0 && p.x < box.x1 && p.y > box.y0 && p.y < box.y1)
                        << "a head under " << piece->name;
                }
            }
        }
    }
    WriteMontage(std::string(WHIRLSLAP_TEST_OUTPUT_DIR) + "/hud_sizes.png");
}

// The settings gear stands beside the HUD, never over a piece of it, and the settings panel
// with every row of it lies inside the window, at every window size.
TEST_F(HudFit, TheGearAndTheSettingsPanelFitBesideAndOverTheHud) {
    for (const WindowSize size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine.SetScreenSize(size.width, size.height);
        Start();
        Show(State::Merge);
        const auto w = static_cast<float>(size.width);
        const auto h = static_cast<float>(size.height);
        const std::optional<Box> gear = Shown(MenuPlaces::kGear);
        ASSERT_TRUE(gear.has_value());
        EXPECT_TRUE(gear->Inside(w, h));
        for (const Piece& piece : kPieces) {
            if (const std::optional<Box> box = Shown(piece.name);
                box && piece.layer == Layer::Hud) {
                EXPECT_FALSE(gear->Overlaps(*box)) << "the gear and " << piece.name;
            }
        }
        PauseMenu* menu = scene().FindComponentOfType<PauseMenu>();
        ASSERT_NE(menu, nullptr);
        menu->OpenSettings();
        Step(1, kFrame);
        for (const char* title :
             {"RESUME", "SOUND", "REDUCED MOTION", "QUALITY", "RESET PROGRESS", "QUIT"}) {
            const std::optional<Box> row = Shown(MenuPlaces::Row(title).c_str());
            ASSERT_TRUE(row.has_value()) << title;
            EXPECT_TRUE(row->Inside(w, h)) << title;
        }
    }
}

}  // namespace
