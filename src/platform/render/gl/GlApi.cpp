#include "platform/render/gl/GlApi.h"

#include <SDL2/SDL_video.h>

bool GlApi::Load(const char** missing) {
#define WS_GL_LOAD(type, name)                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (name == nullptr) {                                            \
        if (missing != nullptr) {                                     \
            *missing = "gl" #name;                                    \
        }                                                             \
        return false;                                                 \
    }
    WS_GL_FUNCTIONS(WS_GL_LOAD)
#undef WS_GL_LOAD
    return true;
}
