#pragma once

#include <functional>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
class Text;

/// One row of the settings panel, on the row's button: a click runs `action`; a switch row
/// (one with `isOn`) also shows its setting as "ON" or "OFF" and in its colour.
class MenuRow : public Component {
  public:
    std::function<void()> action;
    std::function<bool()> isOn;  ///< empty: a row that does something, not a switch
    Ref<Text> stateText;         ///< a switch's "ON" or "OFF"
    Ref<Image> background;       ///< coloured as the switch stands
    Color offColor{};
    Color onColor{};

    /// Bound to the row's button.
    void OnClick();
    /// Shows the switch as its setting stands now.
    void Refresh();

  protected:
    void OnCreate() override { Refresh(); }
};
