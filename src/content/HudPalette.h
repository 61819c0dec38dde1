#pragma once

#include <vector>

#include "content/GameConfig.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Graphic;
class TextShadow;

/// Which of the look's colours each piece of the HUD wears, so a new look (a tuning file
/// changed while the game runs) repaints the HUD in place, hidden pieces too, without
/// rebuilding it.
class HudPalette : public Component {
  public:
    using Role = Color HudConfig::*;

    const HudConfig& Look() const { return look_; }
    /// Takes `look` and repaints every piece and shadow given so far.
    void SetLook(const HudConfig& look);

    /// Colours `piece` with the look's `role`, its red, green and blue times `shade` (below 1
    /// darker), now and at every new look.
    template <class T>
    T& Paint(T& piece, Role role, float shade = 1.0f) {
        Add(piece, role, shade);
        return piece;
    }
    /// Keeps `shadow` in the look's text shadow colour.
    void PaintShadow(TextShadow& shadow);

  private:
    struct Entry {
        Ref<Graphic> piece;
        Role role;
        float shade;
    };
    void Add(Graphic& piece, Role role, float shade);
    void Apply(const Entry& entry) const;

    HudConfig look_;
    std::vector<Entry> pieces_;
    std::vector<Ref<TextShadow>> shadows_;
};
