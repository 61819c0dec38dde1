#include "platform/render/RenderQuality.h"

#include <cmath>

#include "platform/core/FloatText.h"
#include "platform/store/PreferenceStore.h"

bool RenderQuality::Valid(float choice) {
    return choice == kAutomatic || (std::isfinite(choice) && choice >= kMinScale && choice <= 1.0f);
}

float RenderQuality::Get(const PreferenceStore& store, std::string* problem) {
    if (!store.HasKey(kKey)) {
        return kAutomatic;
    }
    const float choice = store.GetFloat(kKey, kAutomatic);
    if (!Valid(choice)) {
        if (problem != nullptr) {
            *problem = "the stored " + std::string(kKey) + " " + FloatText::Format(choice) +
                       " is neither 0 (automatic) nor a scale from 0.25 to 1; drawing with the "
                       "automatic scale";
        }
        return kAutomatic;
    }
    return choice;
}

bool RenderQuality::Set(PreferenceStore& store, float choice) {
    if (!Valid(choice)) {
        return false;
    }
    store.SetFloat(kKey, choice);
    return true;
}

float RenderQuality::Next(float choice) {
    for (size_t i = 0; i < kChoices.size(); ++i) {
        if (kChoices[i] == choice) {
            return kChoices[(i + 1) % kChoices.size()];
        }
    }
    return kChoices[0];
}

std::string RenderQuality::Label(float choice) {
    if (choice == kAutomatic) {
        return "Auto";
    }
    return std::to_string(static_cast<int>(std::lround(choice * 100.0f))) + " %";
}

std::optional<float> RenderQuality::Parse(std::string_view text) {
    if (text == "auto") {
        return kAutomatic;
    }
    const std::optional<float> value = FloatText::Parse(text);
    if (!value || !std::isfinite(*value) || *value < kMinScale || *value > 1.0f) {
        return std::nullopt;
    }
    return value;
}
