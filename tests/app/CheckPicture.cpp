// Checks what a screenshot of the game shows, not only that it is a PNG.
//   check_picture FILE WIDTH HEIGHT CHECK...
// with any number of checks, each one of
//   --uniform R,G,B                    every pixel is that colour (+-2)
//   --min-colours N                    at least N distinct colours
//   --share X0,Y0,X1,Y1 R,G,B TOL MIN,MAX
//       of the pixels in the rectangle (pixels from the top left, the far edges excluded,
//       clipped to the picture), the share within TOL of R,G,B on every channel lies between
//       MIN and MAX (0 to 1)
// Exits 0 when the picture passes every check, 1 with each failing check's reason on stderr.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <stb_image.h>

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "check_picture: %s\n", why.c_str());
    return 1;
}

struct Picture {
    const stbi_uc* pixels;
    int width, height;
    const stbi_uc* At(int x, int y) const {
        return pixels +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    }
};

std::string Rgb(const stbi_uc* p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

/// "" when it passes, else why not.
std::string Uniform(const Picture& picture, const char* colour) {
    int want[3] = {};
    if (std::sscanf(colour, "%d,%d,%d", &want[0], &want[1], &want[2]) != 3) {
        return std::string("--uniform wants R,G,B, not ") + colour;
    }
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const stbi_uc* p = picture.At(x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(p[c] - want[c]) > 2) {
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                           Rgb(p) + ", not " + colour;
                }
            }
        }
    }
    return "";
}

std::string MinColours(const Picture& picture, const char* count) {
    const size_t want = static_cast<size_t>(std::atoi(count));
    std::set<unsigned> colours;
    for (int y = 0; y < picture.height && colours.size() < want; ++y) {
        for (int x = 0; x < picture.width && colours.size() < want; ++x) {
            const stbi_uc* p = picture.At(x, y);
            colours.insert((unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]);
        }
    }
    if (colours.size() < want) {
        return "only " + std::to_string(colours.size()) + " colours, fewer than " + count;
    }
    return "";
}

std::string Share(const Picture& picture, const char* rect, const char* colour,
                  const char* tolerance, const char* bounds) {
    const std::string what =
        std::string("--share ") + rect + " " + colour + " " + tolerance + " " + bounds;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int want[3] = {};
    float least = 0.0f;
    float most = 0.0f;
    if (std::sscanf(rect, "%d,%d,%d,%d", &x0, &y0, &x1, &y1) != 4 ||
        std::sscanf(colour, "%d,%d,%d", &want[0], &want[1], &want[2]) != 3 ||
        std::sscanf(bounds, "%f,%f", &least, &most) != 2) {
        return what + ": wants X0,Y0,X1,Y1 R,G,B TOL MIN,MAX";
    }
    const int tol = std::atoi(tolerance);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, picture.width);
    y1 = std::min(y1, picture.height);
    if (x1 <= x0 || y1 <= y0) {
        return what + ": the rectangle lies outside the picture";
    }
    int passed = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const stbi_uc* p = picture.At(x, y);
            passed += std::abs(p[0] - want[0]) <= tol && std::abs(p[1] - want[1]) <= tol &&
                              std::abs(p[2] - want[2]) <= tol
                          ? 1
                          : 0;
        }
    }
    const float share = static_cast<float>(passed) / static_cast<float>((x1 - x0) * (y1 - y0));
    if (share < least || share > most) {
        const stbi_uc* centre = picture.At((x0 + x1) / 2, (y0 + y1) / 2);
        return what + ": the share is " + std::to_string(share) + " (the centre is " + Rgb(centre) +
               ")";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return Fail("usage: check_picture FILE WIDTH HEIGHT CHECK...");
    }
    const std::string file = argv[1];
    const int wantWidth = std::atoi(argv[2]);
    const int wantHeight = std::atoi(argv[3]);
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &width, &height, &channels, 3), stbi_image_free);
    if (!pixels) {
        return Fail(file + " cannot be read as a picture: " + stbi_failure_reason());
    }
    if (width != wantWidth || height != wantHeight) {
        return Fail(file + " is " + std::to_string(width) + "x" + std::to_string(height) +
                    ", not " + std::to_string(wantWidth) + "x" + std::to_string(wantHeight));
    }
    const Picture picture{pixels.get(), width, height};
    int failed = 0;
    for (int i = 4; i < argc;) {
        const std::string mode = argv[i];
        const int wants = mode == "--share" ? 4 : 1;
        if (i + wants >= argc) {
            return Fail(mode + " wants " + std::to_string(wants) + " value(s)");
        }
        std::string why;
        if (mode == "--uniform") {
            why = Uniform(picture, argv[i + 1]);
        } else if (mode == "--min-colours") {
            why = MinColours(picture, argv[i + 1]);
        } else if (mode == "--share") {
            why = Share(picture, argv[i + 1], argv[i + 2], argv[i + 3], argv[i + 4]);
        } else {
            return Fail("unknown check " + mode);
        }
        if (!why.empty()) {
            failed += Fail(why);
        }
        i += 1 + wants;
    }
    return failed == 0 ? 0 : 1;
}
