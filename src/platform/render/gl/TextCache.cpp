#include "platform/render/gl/TextCache.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include <SDL2/SDL_ttf.h>

namespace {

/// An RGBA texture of that size, bound, linearly filtered and held to its edges; its texels
/// are left to be set.
GLuint MakeTexture(const GlApi& gl, int32_t width, int32_t height) {
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

TextCache::TextCache(const GlApi& gl, std::string fontPath, int32_t sharedSide)
    : gl_(&gl), fontPath_(std::move(fontPath)), places_(sharedSide) {
    if (TTF_WasInit() == 0) {
        TTF_Init();
    }
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (!entry.shared) {
            gl_->DeleteTextures(1, &entry.texture);
        }
    }
    if (shared_ != 0) {
        gl_->DeleteTextures(1, &shared_);
    }
    for (auto& [size, font] : fonts_) {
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
        it = fonts_.emplace(pixelSize, TTF_OpenFont(fontPath_.c_str(), pixelSize)).first;
    }
    return it->second;
}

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
    if (!Share(entry, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch)) {
        entry.textureWidth = entry.width;
        entry.textureHeight = entry.height;
        entry.texture = MakeTexture(*gl_, entry.width, entry.height);
        gl_->PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        gl_->TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE,
                           rgba->pixels);
        gl_->PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    SDL_FreeSurface(rgba);
    return &entries_.emplace(key, entry).first->second;
}

bool TextCache::Share(Entry& entry, const uint8_t* pixels, int32_t pitch) {
    const int32_t width = entry.width + 2;
    const int32_t height = entry.height + 2;
    const std::optional<ShelfAtlas::Place> place = places_.Add(width, height);
    if (!place) {
        return false;
    }
    if (shared_ == 0) {
        shared_ = MakeTexture(*gl_, places_.Side(), places_.Side());
    }
    // The label with its edge texels once more round it: a linear sample at its edge reads
    // there what it reads at the edge of a texture of its own, held to the edge.
    std::vector<uint8_t> bordered(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const auto row = static_cast<size_t>(entry.width) * 4;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = pixels + static_cast<ptrdiff_t>(std::clamp(y - 1, 0, entry.height - 1)) * pitch;
        uint8_t* to = bordered.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        std::copy_n(from, 4, to);
        std::copy_n(from, row, to + 4);
        std::copy_n(from + row - 4, 4, to + 4 + row);
    }
    gl_->BindTexture(GL_TEXTURE_2D, shared_);
    gl_->TexSubImage2D(GL_TEXTURE_2D, 0, place->x, place->y, width, height, GL_RGBA,
                       GL_UNSIGNED_BYTE, bordered.data());
    entry.texture = shared_;
    entry.x = place->x + 1;
    entry.y = place->y + 1;
    entry.textureWidth = places_.Side();
    entry.textureHeight = places_.Side();
    entry.shared = true;
    return true;
}

void TextCache::Release(const Entry& entry) {
    if (entry.shared) {
        places_.Remove({entry.x - 1, entry.y - 1}, entry.width + 2);
    } else {
        gl_->DeleteTextures(1, &entry.texture);
    }
}

void TextCache::Trim(uint64_t frame, uint64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed + keepFrames < frame) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
