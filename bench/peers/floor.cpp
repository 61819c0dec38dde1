// The floor the game's drawing is measured against: a window with an OpenGL 3.3 core context,
// as the game opens it, that draws FloorFrame and swaps, for a number of frames, and can write
// its last frame as a PNG, as the game's --screenshot does.
//   floor [--size WxH] [--frames N] [--screenshot FILE]
// With --frames and no picture it prints the median time of a frame (drawn, swapped and
// finished) in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "peers/FloorFrame.h"

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "floor: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    long frames = 1;
    bool timed = false;
    std::string picture;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--size" && value != nullptr &&
            std::sscanf(value, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            ++i;
        } else if (arg == "--frames" && value != nullptr && (frames = std::atol(value)) > 0) {
            timed = true;
            ++i;
        } else if (arg == "--screenshot" && value != nullptr) {
            picture = value;
            ++i;
        } else {
            std::fprintf(stderr, "usage: floor [--size WxH] [--frames N] [--screenshot FILE]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return Fail(std::string("no video: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        return Fail(std::string("cannot open a window: ") + SDL_GetError());
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    }
    SDL_GL_SetSwapInterval(0);
    int status = 0;
    {
        FloorFrame floor;
        std::string error;
        if (!floor.Init(&error)) {
            return Fail(error);
        }
        std::vector<double> ms;
        for (long f = 0; f < frames; ++f) {
            const auto begun = std::chrono::steady_clock::now();
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
            }
            floor.Draw(width, height);
            if (f + 1 == frames && !picture.empty() &&
                !floor.WritePicture(picture, width, height, &error)) {
                status = Fail(error);
                break;
            }
            SDL_GL_SwapWindow(window);
            if (timed && picture.empty()) {
                floor.Finish();
                ms.push_back(std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - begun)
                                 .count());
            }
        }
        if (!ms.empty()) {
            std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
            std::printf("median_frame_ms=%.3f\n", ms[ms.size() / 2]);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
