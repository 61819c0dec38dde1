#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/InkBox.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): the library's own name

/// Text labels rendered by SDL_ttf into textures, kept while they are in use: a label that has
/// not been drawn for a while gives its texture back. (All labels in one shared texture, to
/// draw a frame's text at once, measured no faster: do not retry.)
class TextCache {
  public:
    struct Entry {
        GLuint texture = 0;
        int32_t width = 0;  ///< pixels
        int32_t height = 0;
        InkBox ink;  ///< where the glyphs are
        uint64_t lastUsed = 0;
    };

    TextCache(const GlApi& gl, std::string fontPath);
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
    /// Drops textures not used since `frame - keepFrames`.
    void Trim(uint64_t frame, uint64_t keepFrames = 120);
    size_t Size() const { return entries_.size(); }

  private:
    _TTF_Font* Font(int32_t pixelSize);

    const GlApi* gl_;
    std::string fontPath_;
    std::map<int32_t, _TTF_Font*> fonts_;
    std::map<std::pair<std::string, int32_t>, Entry> entries_;
};
