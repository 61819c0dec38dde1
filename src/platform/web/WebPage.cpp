/*
 * Ties the game to its browser page: forwards visibility and closing events to two callbacks and
 * keeps the canvas's pixel size in step with its displayed size. The browser is given this
 * object's address, which is why the destructor has to unregister both handlers. FitCanvas() is
 * polled each frame and compares the size with the one it last saw.
 */
#include "platform/web/WebPage.h"

#include <cmath>

#include <emscripten/html5.h>

namespace {
constexpr const char* kCanvas = "#canvas";
}

WebPage::WebPage(std::function<void(bool)> visibility, std::function<void()> closing)
    : visibility_(std::move(visibility)), closing_(std::move(closing)) {
    emscripten_set_visibilitychange_callback(
        this, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
            static_cast<WebPage*>(self)->visibility_(event->hidden != 0);
            // The event is left unhandled, so the browser carries on as usual.
            return EM_FALSE;
        });
    emscripten_set_beforeunload_callback(this, [](int, const void*, void* self) -> const char* {
        static_cast<WebPage*>(self)->closing_();
        return nullptr;  // no question to the player
    });
}

WebPage::~WebPage() {
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
}

bool WebPage::FitCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A canvas shown 400 wide at a ratio of 1.5 gets 600 pixels.
    const auto width = static_cast<int32_t>(std::lround(cssWidth * ratio));
    const auto height = static_cast<int32_t>(std::lround(cssHeight * ratio));
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        sameFrames_ = 0;
        // An empty size is remembered but not applied to the canvas.
        if (width > 0 && height > 0) {
            emscripten_set_canvas_element_size(kCanvas, width, height);
        }
        return false;
    }
    // A canvas without area never settles, however long it stays so.
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The count stops at the limit. After a change, the next four unchanged frames return false
    // and the fifth returns true.
    sameFrames_ = sameFrames_ < kSettleFrames ? sameFrames_ + 1 : sameFrames_;
    return sameFrames_ >= kSettleFrames;
}
