#pragma once

#include <cstdint>
#include <vector>

struct GameConfig;

/// The game's icon, drawn from the tuning file's own colours: a head on its post under its
/// hit-point bar, and a hand on its arm slapping it with a trail behind. One drawing serves the
/// window, the installed package's icons and the web page's, at any size.
class GameIcon {
  public:
    /// The side, in pixels, of the picture the window hands to the desktop, which scales it
    /// for its task bar and switcher.
    static constexpr int32_t kWindowSize = 128;

    /// A square picture `size` pixels a side (at least 1): RGBA, 8 bits a channel, rows from
    /// the top, straight (not premultiplied) alpha; outside the rounded tile it is clear.
    static std::vector<uint8_t> Paint(const GameConfig& config, int32_t size);
};
