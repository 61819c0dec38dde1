#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "content/ConfigReader.h"
#include "content/GameIcon.h"

namespace {

GameConfig GameTuning() {
    ConfigResult result = ConfigReader::ReadFile(ConfigReader::DefaultPath());
    EXPECT_TRUE(result.config.has_value());
    return result.config.value_or(GameConfig{});
}

struct Pixel {
    int r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& rgba, int32_t size, float x, float y) {
    const size_t px =
        static_cast<size_t>(std::min(size - 1, static_cast<int32_t>(x * static_cast<float>(size))));
    const size_t py =
        static_cast<size_t>(std::min(size - 1, static_cast<int32_t>(y * static_cast<float>(size))));
    const size_t at = (py * static_cast<size_t>(size) + px) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

int Byte(float v) { return static_cast<int>(std::lround(v * 255.0f)); }

void ExpectColour(Pixel p, Color c, const std::string& where) {
    EXPECT_NEAR(p.r, Byte(c.r), 2) << where;
    EXPECT_NEAR(p.g, Byte(c.g), 2) << where;
    EXPECT_NEAR(p.b, Byte(c.b), 2) << where;
    EXPECT_EQ(p.a, 255) << where;
}

}  // namespace

TEST(GameIcon, DrawsTheGamesColoursInsideAClearRoundedTile) {
    const GameConfig config = GameTuning();
    for (const int32_t size : {32, 48, 128}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> rgba = GameIcon::Paint(config, size);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(size * size * 4));
        for (const auto& [x, y] :
             {std::pair{0.0f, 0.0f}, {0.999f, 0.0f}, {0.0f, 0.999f}, {0.999f, 0.999f}}) {
            EXPECT_EQ(At(rgba, size, x, y).a, 0) << "corner " << x << "," << y;
        }
        ExpectColour(At(rgba, size, 0.25f, 0.15f), config.scene.sky, "sky");
        ExpectColour(At(rgba, size, 0.2f, 0.9f), config.scene.ground, "ground");
        ExpectColour(At(rgba, size, 0.58f, 0.35f), config.heads.kinds.front().colors.front(),
                     "head");
    }
}

TEST(GameIcon, FollowsTheTuningFile) {
    GameConfig config = GameTuning();
    config.scene.sky = Color{1.0f, 0.0f, 1.0f, 1.0f};
    config.heads.kinds.front().colors.front() = Color{0.0f, 0.0f, 1.0f, 1.0f};
    const std::vector<uint8_t> rgba = GameIcon::Paint(config, 64);
    ExpectColour(At(rgba, 64, 0.25f, 0.15f), config.scene.sky, "sky");
    ExpectColour(At(rgba, 64, 0.58f, 0.35f), config.heads.kinds.front().colors.front(), "head");
}

TEST(GameIcon, TakesANonPositiveSizeAsOnePixel) {
    EXPECT_EQ(GameIcon::Paint(GameTuning(), 0).size(), 4u);
    EXPECT_EQ(GameIcon::Paint(GameTuning(), -3).size(), 4u);
}

// The committed files are what the window draws and what the package and the page install:
// they must not drift from the drawing.
TEST(GameIcon, CommittedFilesAreTheDrawingOfTheGamesTuning) {
    const GameConfig config = GameTuning();
    for (const int32_t size : {16, 32, 48, 64, 128, 192, 256, 512}) {
        const std::string file =
            std::string(WHIRLSLAP_ICON_DIR) + "/whirlslap-" + std::to_string(size) + ".png";
        SCOPED_TRACE(file);
        int width = 0;
        int height = 0;
        int channels = 0;
        stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr) << "missing or unreadable; run scripts/icons";
        const std::vector<uint8_t> drawn = GameIcon::Paint(config, size);
        int worst = 0;
        if (width == size && height == size) {
            for (size_t i = 0; i < drawn.size(); ++i) {
                worst = std::max(
                    worst, std::abs(static_cast<int>(pixels[i]) - static_cast<int>(drawn[i])));
            }
        }
        stbi_image_free(pixels);
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
        EXPECT_LE(worst, 2) << "the drawing changed; run scripts/icons and commit assets/icons";
    }
}
