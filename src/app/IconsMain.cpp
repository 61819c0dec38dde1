// Writes the game's icon as PNG files at the sizes the desktop, the package and the web page
// use, drawn from a tuning file. scripts/icons runs it into assets/icons.
// Usage: whirlslap-icons FOLDER [TUNING_FILE]
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/ConfigReader.h"
#include "content/GameIcon.h"
#include "platform/render/gl/PngFile.h"

namespace {

// 16 to 48 for the desktop's lists and the page's tab, 64 to 256 for the package's icon theme,
// 192 and 512 for the installed web app.
constexpr int kSizes[] = {16, 32, 48, 64, 128, 192, 256, 512};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: whirlslap-icons FOLDER [TUNING_FILE]\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const ConfigResult tuning =
        ConfigReader::ReadFile(argc == 3 ? argv[2] : ConfigReader::DefaultPath());
    if (!tuning.config) {
        for (const std::string& error : tuning.errors) {
            std::fprintf(stderr, "whirlslap-icons: %s\n", error.c_str());
        }
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "whirlslap-icons: cannot make the folder %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const int size : kSizes) {
        const std::vector<uint8_t> rgba = GameIcon::Paint(*tuning.config, size);
        const std::filesystem::path file = folder / ("whirlslap-" + std::to_string(size) + ".png");
        std::string fault;
        if (!WriteRgbaPng(file.string(), size, size, rgba, &fault)) {
            std::fprintf(stderr, "whirlslap-icons: %s\n", fault.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
