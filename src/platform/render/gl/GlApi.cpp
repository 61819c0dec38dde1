/*
 * Fills the table by expanding the function list into one SDL lookup and null check per entry.
 */
#include "platform/render/gl/GlApi.h"

#include <SDL2/SDL_video.h>

// Needs a current context. Stops at the first null and leaves later entries untouched; the name
// handed back is a string literal, so it outlives the call.
bool GlApi::Load(const char** missing) {
// `type` is a type, which cannot be put in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define WS_GL_LOAD(type, name)                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (name == nullptr) {                                            \
        if (missing != nullptr) {                                     \
            *missing = "gl" #name;                                    \
        }                                                             \
        return false;                                                 \
    }
    // NOLINTEND(bugprone-macro-parentheses)
    WS_GL_FUNCTIONS(WS_GL_LOAD)
#undef WS_GL_LOAD
    return true;
}
