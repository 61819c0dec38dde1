// Checks what a screenshot of the game shows, not only that it is a PNG.
//   check_picture FILE WIDTH HEIGHT --uniform R,G,B     every pixel is that colour (+-2)
//   check_picture FILE WIDTH HEIGHT --min-colours N    at least N distinct colours
// Exits 0 when the picture passes, 1 with the reason on stderr otherwise.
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        return Fail("usage: check_picture FILE WIDTH HEIGHT (--uniform R,G,B | --min-colours N)");
    }
    const std::string file = argv[1];
    // Text that is not a number becomes 0 and is then refused by the size comparison, as no
    // decoded picture has a side of 0.
    const int wantWidth = std::atoi(argv[2]);
    const int wantHeight = std::atoi(argv[3]);
    const std::string mode = argv[4];
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 3 channels makes stb_image deliver RGB bytes whatever the file holds, so the i *
    // 3 indexing below also fits files with alpha or grey. The deleter frees the buffer on every
    // return.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &width, &height, &channels, 3), stbi_image_free);
    if (!pixels) {
        return Fail(file + " cannot be read as a picture: " + stbi_failure_reason());
    }
    if (width != wantWidth || height != wantHeight) {
        return Fail(file + " is " + std::to_string(width) + "x" + std::to_string(height) +
                    ", not " + std::to_string(wantWidth) + "x" + std::to_string(wantHeight));
    }
    // Widened before multiplying, so the product of a large picture's sides does not overflow int.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (mode == "--uniform") {
        int want[3] = {};
        if (std::sscanf(argv[5], "%d,%d,%d", &want[0], &want[1], &want[2]) != 3) {
            return Fail(std::string("--uniform wants R,G,B, not ") + argv[5]);
        }
        for (size_t i = 0; i < count; ++i) {
            for (int c = 0; c < 3; ++c) {
                // The byte is promoted to int, so the difference may be negative; a wanted 100
                // accepts 98 to 102.
                if (std::abs(pixels.get()[i * 3 + c] - want[c]) > 2) {
                    const stbi_uc* p = pixels.get() + i * 3;
                    // Pixels are stored row by row from the top: at width 640, index 1285 is pixel
                    // (5, 2).
                    return Fail("pixel (" + std::to_string(i % width) + ", " +
                                std::to_string(i / width) + ") is " + std::to_string(p[0]) + "," +
                                std::to_string(p[1]) + "," + std::to_string(p[2]) + ", not " +
                                argv[5]);
                }
            }
        }
        return 0;
    }
    if (mode == "--min-colours") {
        const size_t want = static_cast<size_t>(std::atoi(argv[5]));
        std::set<unsigned> colours;
        // Stops as soon as enough colours are found, so a varied picture is seldom scanned to its
        // end.
        for (size_t i = 0; i < count && colours.size() < want; ++i) {
            const stbi_uc* p = pixels.get() + i * 3;
            // Eight bits per channel keep distinct colours distinct: 255,128,0 becomes 0xFF8000.
            // No tolerance applies here, so a difference of one counts.
            colours.insert((unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]);
        }
        if (colours.size() < want) {
            return Fail("only " + std::to_string(colours.size()) + " colours, fewer than " +
                        argv[5]);
        }
        return 0;
    }
    // Reached after the picture has loaded and matched its size, so a bad file is reported before
    // a bad mode.
    return Fail("unknown check " + mode);
}
