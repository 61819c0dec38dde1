/*
 * Turns text into textures and keeps them by text and pixel size. Get returns a stored entry or
 * renders one through SDL_ttf, converts it to RGBA, measures its ink and uploads it; each hit
 * stamps the entry with the frame, and Trim deletes those whose stamp is too old. Fonts are opened
 * once per size and stay open until the destructor. Get, Trim and the destructor make GL calls, so
 * they need the context that owns the textures to be current.
 */
#include "platform/render/gl/TextCache.h"

#include <array>
#include <filesystem>

#include <SDL2/SDL_ttf.h>

TextCache::TextCache(const GlApi& gl, std::string fontPath)
    : gl_(&gl), fontPath_(std::move(fontPath)) {
    if (TTF_WasInit() == 0) {
        TTF_Init();
    }
}

// The GlApi is held by pointer and must outlive the cache; SDL_ttf must also still be running when
// the fonts are closed.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        gl_->DeleteTextures(1, &entry.texture);
    }
    for (auto& [size, font] : fonts_) {
        // Sizes whose font failed to open are stored as null.
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

std::string TextCache::FindFont(const std::string& setting, std::string* error) {
    if (!setting.empty()) {
        if (std::filesystem::is_regular_file(setting)) {
            return setting;
        }
        *error = "font file not found: " + setting;
        return {};
    }
    // Tried in order, so the bold face wins where both are installed.
    static constexpr std::array kCandidates = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    };
    for (const char* candidate : kCandidates) {
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    *error = "no DejaVu font found (install fonts-dejavu-core, or pass --font FILE)";
    return {};
}

bool TextCache::CanOpen(const std::string& path, std::string* error) {
    // Being static, this can run before any TextCache has started the library.
    if (TTF_WasInit() == 0) {
        TTF_Init();
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
    if (font == nullptr) {
        *error = "cannot use the font " + path + ": " + TTF_GetError();
        return false;
    }
    TTF_CloseFont(font);
    return true;
}

TTF_Font* TextCache::Font(int32_t pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it == fonts_.end()) {
        // A failed open is stored too, so a bad font file is not tried again at that size on each
        // call.
        it = fonts_.emplace(pixelSize, TTF_OpenFont(fontPath_.c_str(), pixelSize)).first;
    }
    return it->second;
}

// The returned pointer stays good while other labels are added, since map nodes do not move, but
// only until Trim drops that entry.
const TextCache::Entry* TextCache::Get(const std::string& text, int32_t pixelSize, uint64_t frame) {
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    const auto key = std::make_pair(text, pixelSize);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    // Wrapping at width 0 breaks lines only where the text has line breaks.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (rendered == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return nullptr;
    }
    Entry entry;
    entry.width = rgba->w;
    entry.height = rgba->h;
    // The bytes of a pixel go up as R, G, B, A, as the texture takes them: alpha is the fourth.
    entry.ink =
        InkBox::Of(static_cast<const uint8_t*>(rgba->pixels) + 3, rgba->w, rgba->h, 4, rgba->pitch);
    entry.lastUsed = frame;
    gl_->GenTextures(1, &entry.texture);
    gl_->BindTexture(GL_TEXTURE_2D, entry.texture);
    // GL counts the row length in pixels and SDL the pitch in bytes, 4 to a pixel. It goes back to
    // 0 after the upload, or later uploads would read their rows with this label's spacing.
    gl_->PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba->pixels);
    gl_->PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Only level 0 is uploaded; the default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &entries_.emplace(key, entry).first->second;
}

void TextCache::Trim(uint64_t frame, uint64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Added rather than subtracted, as `frame - keepFrames` would wrap round in the first
        // frames. With 120 kept, a label last used in frame 10 survives frame 130 and goes in 131.
        if (it->second.lastUsed + keepFrames < frame) {
            gl_->DeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
