// Prints what the game's start screen must show on a window of WIDTH x HEIGHT pixels, as
// check_picture checks, one a line ("what: checks"): the sky at the top, the HUD's pieces at the
// places the HUD's own layout gives them on that window, in the tuning file's colours, and the
// ground with the heads' stands in the middle.
//   start_screen_checks WIDTH HEIGHT [TUNING_FILE]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/ConfigReader.h"
#include "content/HudArrangement.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb Bytes(Color c) {
    const auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

/// A translucent colour laid over another.
Rgb Over(Color top, Rgb under) {
    const Rgb t = Bytes(top);
    const auto mix = [&](int a, int b) {
        return static_cast<int>(
            std::lround(static_cast<float>(a) * top.a + static_cast<float>(b) * (1.0f - top.a)));
    };
    return {mix(t.r, under.r), mix(t.g, under.g), mix(t.b, under.b)};
}

/// A rectangle in pixels from the top left, the far edges excluded.
struct Rect {
    int x0, y0, x1, y1;
};

void Print(const char* what, Rect rect, Rgb colour, int tolerance, float least, float most) {
    std::printf("%s: --share %d,%d,%d,%d %d,%d,%d %d %.3f,%.3f\n", what, rect.x0, rect.y0, rect.x1,
                rect.y1, colour.r, colour.g, colour.b, tolerance, least, most);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: start_screen_checks WIDTH HEIGHT [TUNING_FILE]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "start_screen_checks: %s x %s is no window size\n", argv[1], argv[2]);
        return 2;
    }
    const std::string file = argc == 4 ? argv[3] : ConfigReader::DefaultPath();
    const ConfigResult read = ConfigReader::ReadFile(file);
    if (!read.config) {
        for (const std::string& error : read.errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        return 2;
    }
    const GameConfig& config = *read.config;
    const HudConfig& look = config.hud;
    const HudPlan plan = HudArrangement::Plan(width, height, false, look.layout,
                                              config.menu.gearInset + config.menu.gearSize * 0.5f);
    const float scale = static_cast<float>(width) / plan.canvas.x;
    // A piece's rectangle on the window, less `inset` pixels on every side.
    const auto rectOf = [&](const HudPlace& place, int inset = 0) {
        const Vector2 centre = place.Centre(plan.canvas);
        const float cx = static_cast<float>(width) * 0.5f + centre.x * scale;
        const float cy = static_cast<float>(height) * 0.5f - centre.y * scale;
        const Vector2 half = place.size * scale * 0.5f;
        return Rect{static_cast<int>(std::lround(cx - half.x)) + inset,
                    static_cast<int>(std::lround(cy - half.y)) + inset,
                    static_cast<int>(std::lround(cx + half.x)) - inset,
                    static_cast<int>(std::lround(cy + half.y)) - inset};
    };

    const Rgb sky = Bytes(config.scene.sky);
    const Rgb plate = Over(look.progressBack, sky);
    const Rgb white = Bytes(look.text);
    const Rgb gold = Bytes(look.progressFill);
    // The margin along the top edge is clear of every piece: the sky alone.
    const int margin = std::max(1, static_cast<int>(look.layout.margin * scale));
    Print("the sky along the top", {0, 0, width, margin}, sky, 3, 0.98f, 1.0f);
    // "LEVEL 1": white letters on the sky.
    const Rect title = rectOf(plan.title);
    Print("the level number's letters", title, white, 40, 0.04f, 0.6f);
    Print("the sky behind the level number", title, sky, 3, 0.3f, 0.96f);
    // The progress bar, empty: its dark strip over the sky.
    Print("the empty progress bar", rectOf(plan.bar, 2), plate, 12, 0.9f, 1.0f);
    // "$0" or so in gold on the money counter's plate.
    const Rect money = rectOf(plan.money, 2);
    Print("the money counter's plate", money, plate, 12, 0.4f, 0.98f);
    Print("the money counter's figures", money, gold, 40, 0.02f, 0.5f);
    // The sound switch: a white speaker on a dark disc.
    const Rect sound = rectOf(plan.sound);
    Print("the sound switch's disc", sound, plate, 12, 0.3f, 0.95f);
    Print("the sound switch's speaker", sound, white, 40, 0.03f, 0.5f);
    // Nothing can be bought at the start: income, speed and add hand stand greyed out, each
    // with its title and price; the merge button is not shown at all.
    const Rgb bright = Bytes(look.buttonColor);
    const Rgb grey = Over(look.buttonDisabled, bright);
    const char* names[] = {"income", "speed", "add hand"};
    for (size_t i = 0; i < 3; ++i) {
        const Rect button = rectOf(plan.buttons[i]);
        const std::string what = std::string("the ") + names[i] + " button";
        Print((what + ", greyed out").c_str(), button, grey, 16, 0.3f, 0.95f);
        Print((what + "'s words").c_str(), button, Over(look.buttonDisabled, white), 30, 0.01f,
              0.3f);
        Print((what + " not bright").c_str(), button, bright, 16, 0.0f, 0.02f);
    }
    // Where the merge button would stand, unless another button has moved over its place.
    const Rect merge = rectOf(plan.buttons[3]);
    bool covered = false;
    for (size_t i = 0; i < 3; ++i) {
        const Rect other = rectOf(plan.buttons[i]);
        covered = covered || (merge.x0 < other.x1 && other.x0 < merge.x1 && merge.y0 < other.y1 &&
                              other.y0 < merge.y1);
    }
    if (!covered) {
        Print("no merge button", merge, grey, 16, 0.0f, 0.02f);
        Print("no bright merge button", merge, bright, 16, 0.0f, 0.02f);
    }
    // Between the top pieces and the buttons (beside them on a landscape window): the lit
    // ground, and the heads on their stands.
    const Rect middle = plan.landscape
                            ? Rect{std::max({title.x1, rectOf(plan.bar).x1, rectOf(plan.money).x1}),
                                   0, rectOf(plan.buttons[0]).x0, height}
                            : Rect{0, rectOf(plan.money).y1, width, rectOf(plan.buttons[1]).y0};
    Print("the ground in the middle", middle, Bytes(config.scene.ground), 40, 0.3f, 0.95f);
    Print("the heads' stands in the middle", middle, Bytes(config.heads.standColor), 40, 0.01f,
          0.3f);
    return 0;
}
