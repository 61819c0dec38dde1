#pragma once

#include <string>

/// What a call of the engine into game code belongs to (a component), as a fault report names
/// it beside the call.
class FaultOwner {
  public:
    FaultOwner(const FaultOwner&) = delete;
    FaultOwner& operator=(const FaultOwner&) = delete;
    virtual ~FaultOwner() = default;

    /// The owner's type and where it is: "Spinner on 'Rotor'".
    virtual std::string FaultName() const = 0;

  protected:
    FaultOwner() = default;
};
