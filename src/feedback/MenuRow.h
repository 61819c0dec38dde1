#pragma once

#include <functional>
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
class Text;

/// One row of the settings panel, on the row's button: a click runs `action`; a switch row
/// (one with `isOn`) also shows its setting as "ON" or "OFF" and in its colour, and a choice
/// row (one with `choice`) the label of its choice.
class MenuRow : public Component {
  public:
    std::function<void()> action;
    std::function<bool()> isOn;           ///< empty: a row that does something, not a switch
    std::function<std::string()> choice;  ///< empty: not a row of choices
    Ref<Text> stateText;                  ///< a switch's "ON" or "OFF", or the choice's label
    Ref<Image> background;                ///< coloured as the switch stands
    Color offColor{};
    Color onColor{};

    /// Bound to the row's button.
    void OnClick();
    /// Shows the switch as its setting stands now.
    void Refresh();

  protected:
    void OnCreate() override { Refresh(); }
};
