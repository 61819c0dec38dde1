/*
 * Holds what a text label shows as plain values behind accessors, without checking or laying out
 * anything; colour and tap behaviour come from the base class.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

/// A text label; the font size is in reference-screen pixels.
class Text : public Graphic {
  public:
    const std::string& GetText() const { return text_; }
    // Taken by value and moved in, so passing a temporary string costs no copy.
    void SetText(std::string text) { text_ = std::move(text); }
    int32_t FontSize() const { return fontSize_; }
    void SetFontSize(int32_t size) { fontSize_ = size; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

  private:
    std::string text_;
    int32_t fontSize_ = 40;
    TextAlignment alignment_ = TextAlignment::Center;
};
