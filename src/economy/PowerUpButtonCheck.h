#pragma once

#include <optional>
#include <stdexcept>
#include <string>

class PowerUpButton;

/// An authoring fault of a power-up button: the object it sits on and the field left unset.
struct ButtonFault {
    std::string object;
    std::string field;
    std::string problem;  ///< e.g. "is not set"

    std::string Message() const;
};

/// Thrown when a scene with a faulty power-up button is refused while it is built.
class ButtonRefused : public std::runtime_error {
  public:
    explicit ButtonRefused(ButtonFault fault)
        : std::runtime_error(fault.Message()), fault_(std::move(fault)) {}
    const ButtonFault& Fault() const { return fault_; }

  private:
    ButtonFault fault_;
};

/// What a power-up button must hold before its panel greys, shows or hides it: the button, its
/// canvas group and its grey overlay. The level and price labels may be left out.
namespace PowerUpButtonCheck {
/// The first fault of `button`, or none.
std::optional<ButtonFault> FindFault(const PowerUpButton& button);
/// FindFault, throwing ButtonRefused on a fault.
void Require(const PowerUpButton& button);
}  // namespace PowerUpButtonCheck
