#include "content/HudKeys.h"

#include "content/HudLayout.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyShortcut.h"

void AddHudKeys(const HudLayout& hud) {
    hud.tapControl->Object().AddComponent<KeyShortcut>(Key::Space);
    const Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4};
    for (size_t i = 0; i < hud.upgrades.size(); ++i) {
        hud.upgrades[i].button->Object().AddComponent<KeyShortcut>(digits[i]);
    }
    hud.soundButton->Object().AddComponent<KeyShortcut>(Key::M);
    hud.nextLevelButton->Object().AddComponent<KeyShortcut>(Key::Return);
}
