#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

class PreferenceStore;

/// The player's choice of the 3D scene's resolution, kept in the preference store beside the
/// other settings: automatic (the default; the scale follows the frame time) or a fixed share
/// of the window's sides. The UI and text are always drawn at the window's full resolution.
class RenderQuality {
  public:
    static constexpr std::string_view kKey = "renderScale";
    /// The stored value of the automatic choice.
    static constexpr float kAutomatic = 0.0f;
    static constexpr float kMinScale = 0.25f;
    /// The choices a settings row offers, in the order it steps through them.
    static constexpr std::array<float, 4> kChoices = {kAutomatic, 1.0f, 0.75f, 0.5f};

    /// The stored choice: kAutomatic, or a scale from kMinScale to 1. A value the game does
    /// not write reads as kAutomatic, and `problem` (when given) says what was found.
    static float Get(const PreferenceStore& store, std::string* problem = nullptr);
    /// Stores `choice` (kAutomatic or a scale from kMinScale to 1; anything else is refused
    /// with false). It reaches the disk with the store's next save.
    static bool Set(PreferenceStore& store, float choice);
    /// The choice after `choice` in kChoices, round to the first (a settings row's tap).
    static float Next(float choice);
    /// "Auto" or the scale in percent of the window's sides, as "75 %".
    static std::string Label(float choice);
    /// Reads "auto" or a scale from kMinScale to 1 (a decimal number); nothing when `text` is
    /// neither.
    static std::optional<float> Parse(std::string_view text);
    static bool Valid(float choice);
};
