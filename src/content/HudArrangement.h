#pragma once

#include <array>
#include <cstdint>

#include "content/GameConfig.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Canvas;
class CanvasGroup;
class SceneObject;

/// One piece's place: the point of the canvas it hangs from (fractions of the canvas, (0, 0)
/// the lower left), its centre's offset from there and its size, in reference units.
struct HudPlace {
    Vector2 anchor{0.5f};
    Vector2 offset{0.0f};
    Vector2 size{0.0f};
    float angle = 0.0f;  ///< degrees about the screen's normal (the arrow's)

    /// Its centre from the canvas's centre, on a canvas of `canvas` reference units.
    Vector2 Centre(Vector2 canvas) const { return (anchor - 0.5f) * canvas + offset; }
};

/// Where every piece of the HUD goes on one window.
struct HudPlan {
    bool landscape = false;
    Vector2 reference{0.0f};  ///< the canvas's reference size
    Vector2 canvas{0.0f};     ///< the canvas's size in reference units on this window
    HudPlace title, bar, money, sound;
    /// Income rate, rotor speed, add slapper, merge.
    std::array<HudPlace, 4> buttons;
    HudPlace hint, hintOnMerge;
    HudPlace toMerge;  ///< under `hintOnMerge`: its offset is from the hint's centre
    HudPlace card;
    HudPlace notice;  ///< a message the player must read, drawn over the rest while it shows
};

/// Lays the HUD out for the window's shape, anchored to its edges: portrait windows (up to
/// square) get the 1080 x 1920 layout, wider ones a 1920 x 1080 one that stands beside the
/// ring, each scaled to fit inside the window so nothing is cut off. It rearranges at once on
/// a new window size, and re-centres the row of buttons when the merge button shows or hides.
class HudArrangement : public Component {
  public:
    /// The plan for a window of `width` x `height` pixels. `gearCorner`: how far the settings
    /// gear reaches down and in from the top left corner, in units of the upright 1080 x 1920
    /// canvas it stands on (the landscape layout's left column starts below it).
    static HudPlan Plan(int32_t width, int32_t height, bool mergeShown,
                        const HudLayoutConfig& layout, float gearCorner = 0.0f);

    HudLayoutConfig layout;
    float gearCorner = 0.0f;  ///< see Plan
    Ref<Canvas> canvas;
    /// The pieces it places, each on a RectTransform.
    Ref<SceneObject> title, bar, money, sound;
    std::array<Ref<SceneObject>, 4> buttons;
    Ref<CanvasGroup> mergeGroup;  ///< the merge button's: visible at alpha 1
    Ref<SceneObject> hint, hintOnMerge, toMerge, card, notice;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame(float deltaTime) override;

  private:
    void OnScreenChanged(int32_t width, int32_t height);
    bool MergeShown() const;
    void Apply(const HudPlan& plan);

    int32_t width_ = 0;
    int32_t height_ = 0;
    bool mergeShown_ = false;
};
