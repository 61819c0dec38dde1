#pragma once

#include <filesystem>

struct GameConfig;

/// Plays the game of the tuning `config` (kept as long as the page) in the browser page: the window
/// (its canvas) with a WebGL 2 context, the renderer, rumble, and sound from the first press on
/// (browsers start sound only after one), then the frames, each one StepFrame from the browser's
/// animation frame. "Main" is loaded once the canvas has settled at its final size, which the
/// camera is fitted to. A hidden or closing page pauses (which saves) and copies the save folder
/// `dataDir` to the browser's storage, as does the 30 s autosave. Returns at once; the page runs
/// the game from then on. Writes "whirlslap: ready WIDTHxHEIGHT" to the console after the first
/// picture of "Main".
void RunInBrowser(const std::filesystem::path& dataDir, const GameConfig& config);
