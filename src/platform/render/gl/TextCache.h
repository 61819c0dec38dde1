#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/InkBox.h"
#include "platform/render/gl/ShelfAtlas.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): the library's own name

/// Text labels rendered by SDL_ttf into textures, kept while they are in use: a label that has
/// not been drawn for a while gives its place back. Labels share one texture, so that the UI
/// draws all its text at once; one too large for it has a texture of its own.
class TextCache {
  public:
    struct Entry {
        GLuint texture = 0;
        int32_t width = 0;  ///< pixels
        int32_t height = 0;
        /// The label's first texel in `texture` (its top left: rows go up the texture in the
        /// picture's order from the top), and the texture's size.
        int32_t x = 0;
        int32_t y = 0;
        int32_t textureWidth = 0;
        int32_t textureHeight = 0;
        InkBox ink;  ///< where the glyphs are
        uint64_t lastUsed = 0;
        bool shared = false;  ///< in the shared texture, with a one-texel border round it
    };

    /// The side of the shared texture, in texels, unless told otherwise.
    static constexpr int32_t kSharedSide = 1024;

    /// Labels share a texture of `sharedSide` texels square; with 0 each has its own.
    TextCache(const GlApi& gl, std::string fontPath, int32_t sharedSide = kSharedSide);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The system's font: `setting` when given, else the first DejaVu font found. Empty, with
    /// `error` saying what was looked for, when there is none.
    static std::string FindFont(const std::string& setting, std::string* error);
    /// Opens the font at one size to check that it is usable.
    static bool CanOpen(const std::string& path, std::string* error);

    /// The texture of `text` at `pixelSize` (white on transparent), or nullptr for empty text
    /// or a font that cannot be used.
    const Entry* Get(const std::string& text, int32_t pixelSize, uint64_t frame);
    /// Drops labels not used since `frame - keepFrames`.
    void Trim(uint64_t frame, uint64_t keepFrames = 120);
    size_t Size() const { return entries_.size(); }

  private:
    _TTF_Font* Font(int32_t pixelSize);
    /// Puts a label's pixels (RGBA, `pitch` bytes a row) in the shared texture; false when it
    /// has no room.
    bool Share(Entry& entry, const uint8_t* pixels, int32_t pitch);
    void Release(const Entry& entry);

    const GlApi* gl_;
    std::string fontPath_;
    GLuint shared_ = 0;  ///< made with the first label
    ShelfAtlas places_;
    std::map<int32_t, _TTF_Font*> fonts_;
    std::map<std::pair<std::string, int32_t>, Entry> entries_;
};
