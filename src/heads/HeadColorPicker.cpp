#include "heads/HeadColorPicker.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

void HeadColorPicker::PickColor() {
    if (colors.empty()) {
        return;
    }
    // A look only: drawn from the cosmetic stream, so a kind given more or fewer colours deals
    // the same game for a seed.
    const int32_t keep = GetEngine().GetCosmeticRandom().Range(0, static_cast<int32_t>(colors.size()));
    for (int32_t i = 0; i < static_cast<int32_t>(colors.size()); ++i) {
        if (i == keep) {
            continue;
        }
        if (SceneObject* variant = colors[static_cast<size_t>(i)].Get()) {
            GetScene().Destroy(*variant);
        }
    }
}
