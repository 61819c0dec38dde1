#pragma once

#include <functional>
#include <string>

#include "content/GameConfig.h"

class ClickSound;
class PauseMenu;
class Scene;
class SoundToggle;

/// One row of the settings panel: its title, what a click does and, for a switch, whether
/// its setting is on now (shown as "ON" or "OFF").
struct SettingsRow {
    std::string title = {};
    std::function<void()> action = {};
    std::function<bool()> isOn = {};  ///< empty: a row that does something, not a switch
    bool danger = false;              ///< drawn in the warning colour
    /// A row that steps through choices: the label of the one standing now. Empty for the rest.
    std::function<std::string()> choice = {};
};

/// Where the menu's pieces stand, for tests that find them on the screen.
struct MenuPlaces {
    static constexpr const char* kGear = "settings gear";
    static constexpr const char* kPauseScreen = "pause screen";
    static constexpr const char* kPanel = "settings panel";
    static constexpr const char* kConfirm = "confirm reset";
    static constexpr const char* kCancel = "cancel reset";
    /// The row buttons are named "row <title>".
    static std::string Row(const std::string& title) { return "row " + title; }
};

/// Builds the pause screen, the settings panel and its gear at the top left, on a canvas of
/// their own above the HUD, and the PauseMenu that runs them. The panel's rows come from one
/// recipe in MenuLayout.cpp (SettingsRows). `sound` is the HUD's switch, which the sound row
/// flips; `click` sounds on every press.
PauseMenu& BuildMenu(Scene& scene, const MenuConfig& look, SoundToggle& sound, ClickSound& click);
