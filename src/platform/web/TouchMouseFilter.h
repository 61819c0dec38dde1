#pragma once

#include <cstdint>
#include <optional>

union SDL_Event;

/// Lets each press reach the game once. A browser reports a tap as touches and, unless the page
/// stops it, as a mouse press a moment later; SDL also makes up mouse presses from touches
/// (which the window already ignores) and touches from mouse presses. Touches are taken as
/// fingers, the mouse as the mouse, and mouse presses right after a touch are dropped.
class TouchMouseFilter {
  public:
    /// How long after a touch a mouse press is taken as its echo.
    static constexpr uint32_t kEchoMs = 1000;

    /// False for an event to drop. Remembers touches and whether any press was seen.
    bool Accept(const SDL_Event& event);
    /// A finger or mouse press went through: the page may start its sound now.
    bool SawPress() const { return sawPress_; }

    /// Installs `filter` as SDL's event filter, so that dropped events never enter the queue.
    static void Install(TouchMouseFilter& filter);

  private:
    std::optional<uint32_t> lastTouchMs_;
    bool sawPress_ = false;
};
