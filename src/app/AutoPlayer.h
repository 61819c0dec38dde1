#pragma once

#include <cstdint>

#include "platform/math/MathTypes.h"
#include "platform/math/Random.h"

class Button;
class Engine;

/// The autoplay bot: plays like an attentive player, through the input router only. It sees
/// what a player sees (which buttons show, which are grey, the prices on them) and presses
/// what it chooses by queueing a press and a release at the button's place on the screen.
///
/// Its hand: taps on the tap control in bursts of 4 to 9 taps, 0.11 to 0.2 s apart, with
/// pauses of 0.4 to 1.6 s between bursts (about 5 taps a second over time, which keeps the
/// boost up most of the time). Its eyes: every 0.25 to 0.6 s it looks at the panel and acts:
/// 1. The completion panel's button, once it can be pressed, 0.3 to 0.8 s after it shows.
/// 2. The merge button whenever it shows and is not grey: a merge frees a place on the rotor
///    and makes the slapper stronger.
/// 3. Otherwise the upgrade that pays best: each of income, speed and add slapper is scored as
///    the gain in earnings per second it brings, relative to what the rotor earns now, divided
///    by its price; it buys the best one when it can pay for it, and else saves for it. While
///    saving it buys nothing else, unless the best will take more than 20 s of earnings and
///    another affordable one scores at least half as well.
/// Its own random source (seeded from the run's seed) keeps its rhythm apart from the game's,
/// so a recording of its input replays without it.
class AutoPlayer {
  public:
    explicit AutoPlayer(uint32_t seed);

    /// Looks and queues its input for the frame about to be stepped, `deltaTime` long.
    void BeforeFrame(Engine& engine, float deltaTime);

    /// Presses `button` like a finger would, if it shows on screen and nothing covers its
    /// centre; true when the press was queued.
    static bool Press(Engine& engine, const Button& button);

  private:
    enum class Upgrade { Income, Speed, Slapper, None };

    void Tap(Engine& engine);
    void Look(Engine& engine);
    /// Watches the money between looks to know what the rotor earns per second.
    void ObserveEarnings(float money);
    bool PressNextLevel(Engine& engine);

    Random random_;
    double now_ = 0.0;         ///< seconds of play the bot has seen
    double nextTap_ = 0.0;     ///< when the next tap of a burst lands
    double nextLook_ = 0.0;    ///< when it next looks at the panel
    int32_t burstLeft_ = 0;    ///< taps left in this burst
    double panelSeen_ = -1.0;  ///< when the completion panel's button was first seen; -1: not
    float lastMoney_ = -1.0f;  ///< money at the previous look; -1: none yet
    double lastLook_ = 0.0;
    double earnings_ = 0.0;  ///< smoothed money earned per second
};
