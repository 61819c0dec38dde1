#include "content/HudLayout.h"

#include <string>

#include "content/HudArrangement.h"
#include "content/HudPalette.h"
#include "content/ShadowedText.h"
#include "content/UiPieces.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using UiPieces::AddImage;
using UiPieces::Cover;
using UiPieces::Element;
using UiPieces::RectOf;

using Role = HudPalette::Role;

/// A label that never catches taps, so the control beneath it takes them.
Text& AddText(SceneObject& object, const std::string& text, int32_t size, HudPalette& palette,
              Role role, float shade = 1.0f) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetRaycastTarget(false);
    return palette.Paint(label, role, shade);
}

Image& AddPaintedImage(SceneObject& object, HudPalette& palette, Role role,
                       Sprite sprite = Sprite::None, float shade = 1.0f) {
    return palette.Paint(AddImage(object, {}, sprite), role, shade);
}

/// A label with a shadow, both in the palette's colours.
Text& AddShadowed(Scene& scene, const char* name, SceneObject& parent, Vector2 at, Vector2 size,
                  const std::string& text, int32_t fontSize, HudPalette& palette, Role role) {
    const HudConfig& look = palette.Look();
    const ShadowedLabel label = AddShadowedLabel(scene, name, parent, at, size, text, fontSize,
                                                 look.*role, {look.textShadow, look.textShadowOffset});
    palette.PaintShadow(label.shadow);
    return palette.Paint(label.face, role);
}

UpgradeButtonLayout BuildUpgradeButton(Scene& scene, SceneObject& canvas, int index,
                                       const char* title, bool showsLevel, HudPalette& palette) {
    const HudConfig& look = palette.Look();
    UpgradeButtonLayout parts;
    SceneObject& root = Element(scene, title, canvas,
                                {(static_cast<float>(index) - 1.5f) * look.layout.button.x, 0.0f},
                                look.layout.button);
    parts.root = &root;
    AddPaintedImage(root, palette, &HudConfig::buttonColor, Sprite::RoundedRect);
    parts.button = &root.AddComponent<Button>();
    parts.canvasGroup = &root.AddComponent<CanvasGroup>();

    // Title, level and the price strip from the top down, in shares of the button.
    const Vector2 b = look.layout.button;
    const Vector2 titlePlace{0.0f, b.y * 0.31f};
    const Vector2 line{b.x - 10.0f, b.y * 0.2f};
    const int32_t textSize = look.buttonTextSize;
    AddText(Element(scene, "title", root, titlePlace, line), title, textSize, palette,
            &HudConfig::text);
    if (showsLevel) {
        parts.levelText = &AddText(Element(scene, "level", root, {0.0f, b.y * 0.1f}, line), "Lvl 1",
                                   textSize, palette, &HudConfig::text);
    }
    SceneObject& strip =
        Element(scene, "price strip", root, {0.0f, -b.y * 0.28f}, {b.x * 0.88f, b.y * 0.33f});
    AddPaintedImage(strip, palette, &HudConfig::buttonColor, Sprite::RoundedRect, 0.7f)
        .SetRaycastTarget(false);
    // Room for the longest price the panel shows ("$ 999.9K").
    parts.costText =
        &AddText(Cover(scene, "cost", strip), "$ 0", look.priceSize, palette, &HudConfig::text);

    // The grey cover lies over the whole button while it cannot be bought.
    SceneObject& cover = Cover(scene, "uninteractable", root);
    AddPaintedImage(cover, palette, &HudConfig::buttonDisabled, Sprite::RoundedRect);
    AddText(Element(scene, "title", cover, titlePlace, line), title, textSize, palette,
            &HudConfig::text, 0.85f);
    cover.SetActive(false);
    parts.uninteractable = &cover;
    return parts;
}

SceneObject& BuildHint(Scene& scene, SceneObject& canvas, const char* name, HudPalette& palette) {
    const Vector2 size = palette.Look().layout.hint;
    SceneObject& hint = Element(scene, name, canvas, {0.0f, 0.0f}, size);
    // The hand at the left end, the words in the rest, side by side.
    const float hand = size.y * 0.75f;
    const float handGap = hand * 0.15f;
    AddPaintedImage(Element(scene, "hand", hint, {(hand - size.x) * 0.5f, 0.0f}, {hand, hand}),
                    palette, &HudConfig::text, Sprite::Hand)
        .SetRaycastTarget(false);
    const float words = size.x - hand - handGap;
    AddShadowed(scene, "text", hint, {(size.x - words) * 0.5f, 0.0f}, {words, size.y * 0.6f},
                "TAP TO SPEED UP!", palette.Look().hintSize, palette, &HudConfig::text);
    return hint;
}

}  // namespace

HudLayout BuildHud(Scene& scene, const HudConfig& look) {
    HudLayout hud;
    SceneObject& canvas = scene.CreateObjectWith<RectTransform>("HUD");
    canvas.AddComponent<Canvas>();
    hud.canvas = &canvas;
    HudPalette& palette = canvas.AddComponent<HudPalette>();
    palette.SetLook(look);

    // First child, so drawn first and hit last: taps that miss every control land here.
    SceneObject& tap = Cover(scene, "tap control", canvas);
    AddImage(tap, {1.0f, 1.0f, 1.0f, 0.0f});
    hud.tapControl = &tap.AddComponent<Button>();

    const HudLayoutConfig& layout = look.layout;
    hud.levelText = &AddText(Element(scene, "level number", canvas, {0.0f, 0.0f}, layout.title),
                             "LEVEL 1", look.titleSize, palette, &HudConfig::text);

    SceneObject& bar = Element(scene, "progress bar", canvas, {0.0f, 0.0f}, layout.bar);
    AddPaintedImage(bar, palette, &HudConfig::progressBack, Sprite::RoundedRect)
        .SetRaycastTarget(false);
    SceneObject& fill = Cover(scene, "fill", bar, 6.0f);
    hud.progressFill =
        &AddPaintedImage(fill, palette, &HudConfig::progressFill, Sprite::RoundedRect);
    hud.progressFill->SetRaycastTarget(false);
    hud.progressFill->SetFillAmount(0.0f);
    hud.progressBar = &bar;

    SceneObject& money = Element(scene, "money counter", canvas, {0.0f, 0.0f}, layout.money);
    AddPaintedImage(money, palette, &HudConfig::progressBack, Sprite::RoundedRect)
        .SetRaycastTarget(false);
    hud.moneyText =
        &AddText(Cover(scene, "money", money, 5.0f), "$0", look.moneySize, palette,
                 &HudConfig::progressFill);
    hud.moneyCounter = &RectOf(money);

    SceneObject& sound = Element(scene, "sound switch", canvas, {0.0f, 0.0f}, layout.sound);
    AddPaintedImage(sound, palette, &HudConfig::progressBack, Sprite::Circle);
    SceneObject& speaker = Cover(scene, "speaker", sound, layout.sound.x * 0.14f);
    hud.soundImage = &AddPaintedImage(speaker, palette, &HudConfig::text, Sprite::SpeakerOff);
    hud.soundImage->SetRaycastTarget(false);
    hud.soundButton = &sound.AddComponent<Button>();

    const char* titles[] = {"INCOME", "SPEED", "ADD HAND", "MERGE"};
    for (int i = 0; i < 4; ++i) {
        // The slapper and merge buttons show only a price: they have no level to speak of.
        hud.upgrades[static_cast<size_t>(i)] =
            BuildUpgradeButton(scene, canvas, i, titles[i], i < 2, palette);
    }

    hud.speedUpMessage = &BuildHint(scene, canvas, "speed up hint", palette);
    hud.speedUpMessage->SetActive(false);
    // With the merge button up, the hint points the player to it too.
    SceneObject& onMerge = BuildHint(scene, canvas, "speed up hint (merge)", palette);
    SceneObject& arrow = Element(scene, "to merge", onMerge, {0.0f, 0.0f}, layout.toMerge);
    AddPaintedImage(arrow, palette, &HudConfig::accent, Sprite::Arrow).SetRaycastTarget(false);
    onMerge.SetActive(false);
    hud.speedUpMessageOnMerge = &onMerge;

    SceneObject& messages = Cover(scene, "messages", canvas);
    hud.messagesPanel = &RectOf(messages);

    SceneObject& panel = Cover(scene, "level complete panel", canvas);
    AddImage(panel, {0.0f, 0.0f, 0.0f, 0.45f});
    hud.completeGroup = &panel.AddComponent<CanvasGroup>();
    // The card's words sized to stay inside it: "LEVEL COMPLETE!" is its widest line.
    const Vector2 cardSize = layout.card;
    SceneObject& card = Element(scene, "card", panel, {0.0f, 0.0f}, cardSize);
    AddPaintedImage(card, palette, &HudConfig::panelColor, Sprite::RoundedRect);
    const float inner = cardSize.x - 40.0f;
    AddShadowed(scene, "title", card, {0.0f, cardSize.y * 0.27f}, {inner, 120.0f},
                "LEVEL COMPLETE!", look.cardTitleSize, palette, &HudConfig::progressFill);
    AddShadowed(scene, "note", card, {0.0f, cardSize.y * 0.06f}, {inner, 80.0f},
                "Your income carries over", look.cardTextSize, palette, &HudConfig::text);
    SceneObject& next =
        Element(scene, "next level", card, {0.0f, -cardSize.y * 0.27f}, layout.nextLevel);
    AddPaintedImage(next, palette, &HudConfig::accent, Sprite::RoundedRect);
    AddShadowed(scene, "label", next, {0.0f, 0.0f}, layout.nextLevel, "NEXT LEVEL",
                look.nextLevelSize, palette, &HudConfig::text);
    hud.nextLevelButton = &next.AddComponent<Button>();
    panel.SetActive(false);
    hud.completePanel = &panel;

    HudArrangement& arrangement = canvas.AddComponent<HudArrangement>();
    arrangement.layout = layout;
    arrangement.canvas = canvas.GetComponent<Canvas>();
    arrangement.title = &hud.levelText->Object();
    arrangement.bar = &bar;
    arrangement.money = &money;
    arrangement.sound = &sound;
    for (size_t i = 0; i < hud.upgrades.size(); ++i) {
        arrangement.buttons[i] = hud.upgrades[i].root;
    }
    arrangement.mergeGroup = hud.upgrades[3].canvasGroup;
    arrangement.hint = hud.speedUpMessage;
    arrangement.hintOnMerge = &onMerge;
    arrangement.toMerge = &arrow;
    arrangement.card = &card;

    // Last, so it is drawn over everything; it takes no taps, so play goes on beneath it. The
    // arrangement puts it under the money (across the top in a landscape window).
    SceneObject& notice = Element(scene, "notice", canvas, {0.0f, 0.0f}, layout.notice);
    AddPaintedImage(notice, palette, &HudConfig::noticeBack, Sprite::RoundedRect)
        .SetRaycastTarget(false);
    hud.noticeText = &AddText(Element(scene, "text", notice, {0.0f, 0.0f}, layout.notice), "",
                              look.noticeSize, palette, &HudConfig::noticeText);
    notice.SetActive(false);
    hud.noticeStrip = &notice;
    arrangement.notice = &notice;
    return hud;
}
