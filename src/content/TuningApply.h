#pragma once

#include <string_view>

#include "content/GameConfig.h"

class Scene;
class UpgradeMarket;

/// Sets the market's prices and steps from `economy`, replacing any rows it had.
void ConfigureMarket(UpgradeMarket& market, const EconomyConfig& economy);

/// Whether a change of the key at `path` reaches the running level at once (ApplyTuningNow
/// carries it over); every other key builds the level and waits for the next load.
bool AppliedAtOnce(std::string_view path);

/// Carries the values AppliedAtOnce names into the running scene "Main", which was built from
/// `built`: the market's prices and steps (the buttons and the rotor follow), the most
/// slappers, each slapper's power and money multiplier (those on the rotor and those made
/// later in the level, still with the level's geometry), the camera's place and the sky, the
/// light, the HUD's colours and its notice's time, the floating messages, the confetti and the
/// merge sparks, the slap sounds and the click. What the player bought stays bought.
void ApplyTuningNow(Scene& scene, const GameConfig& config, const GameConfig& built);
