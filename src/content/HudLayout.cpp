#include "content/HudLayout.h"

#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

RectTransform& RectOf(SceneObject& object) {
    return static_cast<RectTransform&>(object.GetTransform());
}

/// An element of `size` centred `at` reference units from its parent's centre.
SceneObject& Element(Scene& scene, const char* name, SceneObject& parent, Vector2 at,
                     Vector2 size) {
    SceneObject& object = scene.CreateObjectWith<RectTransform>(name, &parent.GetTransform());
    RectTransform& rect = RectOf(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

/// An element that covers its parent.
SceneObject& Cover(Scene& scene, const char* name, SceneObject& parent) {
    SceneObject& object = scene.CreateObjectWith<RectTransform>(name, &parent.GetTransform());
    RectTransform& rect = RectOf(object);
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return object;
}

Image& AddImage(SceneObject& object, Color color, Sprite sprite = Sprite::None) {
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetSprite(sprite);
    return image;
}

/// A label that never catches taps, so the control beneath it takes them.
Text& AddText(SceneObject& object, const std::string& text, int32_t size, Color color) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

Color Darker(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

UpgradeButtonLayout BuildUpgradeButton(Scene& scene, SceneObject& canvas, int index,
                                       const char* title, bool showsLevel, const HudConfig& look) {
    UpgradeButtonLayout parts;
    SceneObject& root =
        Element(scene, title, canvas, {HudPlaces::ButtonX(index), HudPlaces::kButtonY},
                {HudPlaces::kButtonWidth, HudPlaces::kButtonHeight});
    parts.root = &root;
    AddImage(root, look.buttonColor, Sprite::RoundedRect);
    parts.button = &root.AddComponent<Button>();
    parts.canvasGroup = &root.AddComponent<CanvasGroup>();

    AddText(Element(scene, "title", root, {0.0f, 88.0f}, {230.0f, 60.0f}), title, 36, look.text);
    if (showsLevel) {
        parts.levelText = &AddText(Element(scene, "level", root, {0.0f, 28.0f}, {230.0f, 50.0f}),
                                   "Lvl 1", 36, look.text);
    }
    SceneObject& strip = Element(scene, "price strip", root, {0.0f, -78.0f}, {212.0f, 92.0f});
    AddImage(strip, Darker(look.buttonColor, 0.7f), Sprite::RoundedRect).SetRaycastTarget(false);
    parts.costText = &AddText(Element(scene, "cost", strip, {0.0f, 0.0f}, {212.0f, 92.0f}), "$ 0",
                              50, look.text);

    // The grey cover lies over the whole button while it cannot be bought.
    SceneObject& cover = Cover(scene, "uninteractable", root);
    AddImage(cover, look.buttonDisabled, Sprite::RoundedRect);
    AddText(Element(scene, "title", cover, {0.0f, 88.0f}, {230.0f, 60.0f}), title, 36,
            Darker(look.text, 0.85f));
    cover.SetActive(false);
    parts.uninteractable = &cover;
    return parts;
}

SceneObject& BuildHint(Scene& scene, SceneObject& canvas, const char* name, float y,
                       const HudConfig& look) {
    SceneObject& hint = Element(scene, name, canvas, {0.0f, y}, {700.0f, 220.0f});
    AddImage(Element(scene, "hand", hint, {-250.0f, 0.0f}, {150.0f, 150.0f}), look.text,
             Sprite::Hand)
        .SetRaycastTarget(false);
    AddText(Element(scene, "text", hint, {70.0f, 0.0f}, {520.0f, 100.0f}), "TAP TO SPEED UP!", 56,
            look.text);
    return hint;
}

}  // namespace

HudLayout BuildHud(Scene& scene, const HudConfig& look) {
    HudLayout hud;
    SceneObject& canvas = scene.CreateObjectWith<RectTransform>("HUD");
    canvas.AddComponent<Canvas>();
    hud.canvas = &canvas;

    // First child, so drawn first and hit last: taps that miss every control land here.
    SceneObject& tap = Cover(scene, "tap control", canvas);
    AddImage(tap, {1.0f, 1.0f, 1.0f, 0.0f});
    hud.tapControl = &tap.AddComponent<Button>();

    hud.levelText = &AddText(
        Element(scene, "level number", canvas, {0.0f, HudPlaces::kLevelY}, {600.0f, 90.0f}),
        "LEVEL 1", 68, look.text);

    SceneObject& bar = Element(scene, "progress bar", canvas, {0.0f, HudPlaces::kProgressY},
                               {HudPlaces::kProgressWidth, 44.0f});
    AddImage(bar, look.progressBack, Sprite::RoundedRect).SetRaycastTarget(false);
    SceneObject& fill =
        Element(scene, "fill", bar, {0.0f, 0.0f}, {HudPlaces::kProgressWidth - 12.0f, 32.0f});
    hud.progressFill = &AddImage(fill, look.progressFill, Sprite::RoundedRect);
    hud.progressFill->SetRaycastTarget(false);
    hud.progressFill->SetFillAmount(0.0f);
    hud.progressBar = &bar;

    SceneObject& money = Element(scene, "money counter", canvas,
                                 {HudPlaces::kMoneyX, HudPlaces::kMoneyY}, {380.0f, 110.0f});
    AddImage(money, look.progressBack, Sprite::RoundedRect).SetRaycastTarget(false);
    hud.moneyText = &AddText(Element(scene, "money", money, {0.0f, 0.0f}, {370.0f, 110.0f}), "$0",
                             72, look.progressFill);
    hud.moneyCounter = &RectOf(money);

    SceneObject& sound = Element(scene, "sound switch", canvas,
                                 {HudPlaces::kSoundX, HudPlaces::kSoundY}, {110.0f, 110.0f});
    AddImage(sound, look.progressBack, Sprite::Circle);
    SceneObject& speaker = Element(scene, "speaker", sound, {0.0f, 0.0f}, {80.0f, 80.0f});
    hud.soundImage = &AddImage(speaker, look.text, Sprite::SpeakerOff);
    hud.soundImage->SetRaycastTarget(false);
    hud.soundButton = &sound.AddComponent<Button>();

    const char* titles[] = {"INCOME", "SPEED", "ADD HAND", "MERGE"};
    for (int i = 0; i < 4; ++i) {
        // The slapper and merge buttons show only a price: they have no level to speak of.
        hud.upgrades[static_cast<size_t>(i)] =
            BuildUpgradeButton(scene, canvas, i, titles[i], i < 2, look);
    }

    hud.speedUpMessage = &BuildHint(scene, canvas, "speed up hint", -545.0f, look);
    hud.speedUpMessage->SetActive(false);
    // With the merge button up, the hint stands higher and points the player to it too.
    SceneObject& onMerge = BuildHint(scene, canvas, "speed up hint (merge)", -440.0f, look);
    SceneObject& arrow =
        Element(scene, "to merge", onMerge, {HudPlaces::ButtonX(3), -135.0f}, {90.0f, 90.0f});
    AddImage(arrow, look.accent, Sprite::Arrow).SetRaycastTarget(false);
    arrow.GetTransform().SetLocalRotation(math::Euler(0.0f, 0.0f, 180.0f));
    onMerge.SetActive(false);
    hud.speedUpMessageOnMerge = &onMerge;

    SceneObject& messages = Cover(scene, "messages", canvas);
    hud.messagesPanel = &RectOf(messages);

    SceneObject& panel = Cover(scene, "level complete panel", canvas);
    AddImage(panel, {0.0f, 0.0f, 0.0f, 0.45f});
    hud.completeGroup = &panel.AddComponent<CanvasGroup>();
    SceneObject& card = Element(scene, "card", panel, {0.0f, 60.0f}, {820.0f, 640.0f});
    AddImage(card, look.panelColor, Sprite::RoundedRect);
    AddText(Element(scene, "title", card, {0.0f, 170.0f}, {800.0f, 120.0f}), "LEVEL COMPLETE!", 84,
            look.progressFill);
    AddText(Element(scene, "note", card, {0.0f, 40.0f}, {800.0f, 80.0f}),
            "Your income carries over", 44, look.text);
    SceneObject& next = Element(scene, "next level", card, {0.0f, -170.0f}, {520.0f, 160.0f});
    AddImage(next, look.accent, Sprite::RoundedRect);
    AddText(Element(scene, "label", next, {0.0f, 0.0f}, {520.0f, 160.0f}), "NEXT LEVEL", 64,
            look.text);
    hud.nextLevelButton = &next.AddComponent<Button>();
    panel.SetActive(false);
    hud.completePanel = &panel;

    // Last, so it is drawn over everything; it takes no taps, so play goes on beneath it.
    SceneObject& notice = Element(scene, "notice", canvas, {0.0f, HudPlaces::kNoticeY},
                                  {HudPlaces::kNoticeWidth, 84.0f});
    AddImage(notice, look.noticeBack, Sprite::RoundedRect).SetRaycastTarget(false);
    hud.noticeText =
        &AddText(Element(scene, "text", notice, {0.0f, 0.0f}, {HudPlaces::kNoticeWidth, 84.0f}),
                 "", 30, look.noticeText);
    notice.SetActive(false);
    hud.noticeStrip = &notice;
    return hud;
}
