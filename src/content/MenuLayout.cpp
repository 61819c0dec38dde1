#include "content/MenuLayout.h"

#include <vector>

#include "content/ClickSound.h"
#include "content/UiPieces.h"
#include "core/PlayerDataManager.h"
#include "feedback/MenuRow.h"
#include "feedback/PauseMenu.h"
#include "feedback/SoundToggle.h"
#include "platform/render/RenderQuality.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Guarded.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScaleToFit.h"
#include "platform/ui/Text.h"

namespace {

using UiPieces::AddImage;
using UiPieces::Cover;
using UiPieces::Element;
using UiPieces::RectOf;

/// Above the HUD and everything on it.
constexpr int32_t kMenuSortOrder = 10;

/// The panel's rows, top to bottom. A new row is one more line here.
std::vector<SettingsRow> SettingsRows(PauseMenu& menu, SoundToggle& sound) {
    const auto record = [] { return PlayerDataManager::PlayerData(); };
    const auto store = [&menu]() -> PreferenceStore& { return menu.GetEngine().Store(); };
    return {
        {.title = "RESUME", .action = Guarded(menu, [&menu] { menu.Resume(); })},
        {.title = "SOUND",
         .action = Guarded(sound, [&sound] { sound.OnClick(); }),
         .isOn = [record] { return record() != nullptr && record()->soundOn == 1; }},
        {.title = "REDUCED MOTION",
         .action = Guarded(menu, [&menu] { menu.ToggleReducedMotion(); }),
         .isOn = [record] { return record() != nullptr && record()->reducedMotion == 1; }},
        // The 3D scene's resolution: automatic, or a fixed share of the window's sides.
        {.title = "QUALITY",
         .action = Guarded(menu,
                           [store] {
                               (void)RenderQuality::Set(
                                   store(), RenderQuality::Next(RenderQuality::Get(store())));
                           }),
         .choice =
             Guarded(menu, [store] { return RenderQuality::Label(RenderQuality::Get(store())); })},
        {.title = "RESET PROGRESS",
         .action = Guarded(menu, [&menu] { menu.AskReset(); }),
         .danger = true},
        {.title = "QUIT", .action = Guarded(menu, [&menu] { menu.Quit(); })},
    };
}

/// A label that never catches taps, so the control beneath it takes them.
Text& Label(Scene& scene, SceneObject& parent, const std::string& text, Vector2 at, Vector2 size,
            int32_t fontSize, Color color, TextAlignment alignment = TextAlignment::Center) {
    Text& label = Element(scene, "label", parent, at, size).AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

/// A rounded button of `size` at `at` with a centred label; a click also sounds.
Button& TextButton(Scene& scene, SceneObject& parent, const std::string& name,
                   const std::string& text, Vector2 at, Vector2 size, Color color,
                   const MenuConfig& look, ClickSound& click) {
    SceneObject& object = Element(scene, name, parent, at, size);
    AddImage(object, color, Sprite::RoundedRect);
    Label(scene, object, text, {0.0f, 0.0f}, size, look.rowTextSize, look.text);
    Button& button = object.AddComponent<Button>();
    button.onClick.Subscribe(&click, &ClickSound::OnClick);
    return button;
}

void BuildPauseScreen(Scene& scene, SceneObject& canvas, const MenuConfig& look, PauseMenu& menu,
                      ClickSound& click) {
    // The cover takes every press, so the click that resumes presses nothing beneath.
    SceneObject& screen = Cover(scene, MenuPlaces::kPauseScreen, canvas);
    AddImage(screen, look.dim);
    Button& wake = screen.AddComponent<Button>();
    wake.onClick.Subscribe(&click, &ClickSound::OnClick);
    wake.onClick.Subscribe(&menu, &PauseMenu::Resume);
    const float width = static_cast<float>(look.hintSize) * 20.0f;
    const float height = static_cast<float>(look.titleSize + look.hintSize) * 2.5f;
    SceneObject& words = Element(scene, "words", screen, {0.0f, 0.0f}, {width, height});
    words.AddComponent<ScaleToFit>(look.margin);
    Label(scene, words, "PAUSED", {0.0f, height * 0.2f},
          {width, static_cast<float>(look.titleSize) * 1.5f}, look.titleSize, look.text);
    Label(scene, words, "Click or press a key to resume", {0.0f, -height * 0.25f},
          {width, static_cast<float>(look.hintSize) * 1.5f}, look.hintSize, look.text);
    menu.pauseScreen = &screen;
}

void BuildGear(Scene& scene, SceneObject& canvas, const MenuConfig& look, PauseMenu& menu,
               ClickSound& click) {
    SceneObject& gear = Element(scene, MenuPlaces::kGear, canvas, {look.gearInset, -look.gearInset},
                                {look.gearSize, look.gearSize});
    RectTransform& rect = RectOf(gear);
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({0.0f, 1.0f});
    rect.SetAnchoredPosition({look.gearInset, -look.gearInset});
    AddImage(gear, look.dim, Sprite::Circle);
    AddImage(
        Element(scene, "gear", gear, {0.0f, 0.0f}, {look.gearSize * 0.8f, look.gearSize * 0.8f}),
        look.text, Sprite::Gear)
        .SetRaycastTarget(false);
    Button& button = gear.AddComponent<Button>();
    button.onClick.Subscribe(&click, &ClickSound::OnClick);
    button.onClick.Subscribe(&menu, &PauseMenu::OpenSettings);
}

void BuildRows(Scene& scene, SceneObject& panel, const MenuConfig& look, PauseMenu& menu,
               SoundToggle& sound, ClickSound& click) {
    const std::vector<SettingsRow> rows = SettingsRows(menu, sound);
    const float step = look.rowHeight + look.rowGap;
    const float titleBlock = static_cast<float>(look.titleSize) * 2.0f;
    const float padding = look.rowGap * 2.0f;
    const float height = titleBlock + step * static_cast<float>(rows.size()) + padding;
    const float rowWidth = look.panelWidth - padding * 2.0f;
    SceneObject& card = Element(scene, "rows", panel, {0.0f, 0.0f}, {look.panelWidth, height});
    card.AddComponent<ScaleToFit>(look.margin);
    AddImage(card, look.panelColor, Sprite::RoundedRect);
    card.AddComponent<Button>();  // a press between the rows does nothing, not close the panel
    Label(scene, card, "SETTINGS", {0.0f, height * 0.5f - titleBlock * 0.55f},
          {rowWidth, titleBlock * 0.8f}, look.titleSize, look.text);
    float y = height * 0.5f - titleBlock - look.rowHeight * 0.5f;
    for (const SettingsRow& recipe : rows) {
        SceneObject& object = Element(scene, MenuPlaces::Row(recipe.title), card, {0.0f, y},
                                      {rowWidth, look.rowHeight});
        Image& background =
            AddImage(object, recipe.danger ? look.dangerColor : look.rowColor, Sprite::RoundedRect);
        MenuRow& row = object.AddComponent<MenuRow>();
        row.action = recipe.action;
        row.isOn = recipe.isOn;
        row.choice = recipe.choice;
        row.background = &background;
        row.offColor = look.rowColor;
        row.onColor = look.onColor;
        const bool shows = recipe.isOn || recipe.choice;
        const float stateWidth =
            shows ? static_cast<float>(look.rowTextSize) * (recipe.choice ? 4.0f : 3.0f) : 0.0f;
        const float titleWidth = rowWidth - stateWidth - padding * 2.0f;
        Label(scene, object, recipe.title, {-(rowWidth - titleWidth) * 0.5f + padding, 0.0f},
              {titleWidth, look.rowHeight}, look.rowTextSize, look.text,
              shows ? TextAlignment::Left : TextAlignment::Center);
        if (shows) {
            row.stateText = &Label(
                scene, object, "OFF", {(rowWidth - stateWidth) * 0.5f - padding, 0.0f},
                {stateWidth, look.rowHeight}, look.rowTextSize, look.text, TextAlignment::Right);
        }
        Button& button = object.AddComponent<Button>();
        button.onClick.Subscribe(&click, &ClickSound::OnClick);
        button.onClick.Subscribe(&row, &MenuRow::OnClick);
        menu.rows.emplace_back(&row);
        y -= step;
    }
    menu.rowsCard = &card;
}

void BuildConfirmation(Scene& scene, SceneObject& panel, const MenuConfig& look, PauseMenu& menu,
                       ClickSound& click) {
    const float padding = look.rowGap * 2.0f;
    const auto line = static_cast<float>(look.hintSize) * 1.4f;
    const float titleBlock = static_cast<float>(look.titleSize) * 1.6f;
    const float height = titleBlock + line * 2.0f + look.rowHeight + padding * 3.0f;
    const float width = look.panelWidth;
    SceneObject& card = Element(scene, "confirmation", panel, {0.0f, 0.0f}, {width, height});
    card.AddComponent<ScaleToFit>(look.margin);
    AddImage(card, look.panelColor, Sprite::RoundedRect);
    card.AddComponent<Button>();  // a press beside the two buttons does nothing
    float y = height * 0.5f - padding - titleBlock * 0.5f;
    Label(scene, card, "RESET PROGRESS?", {0.0f, y}, {width - padding, titleBlock},
          look.titleSize * 3 / 4, look.text);
    y -= titleBlock * 0.5f + line * 0.5f;
    const int32_t noteSize = look.hintSize * 4 / 5;
    for (Ref<Text>& note : menu.confirmationNote) {
        note = &Label(scene, card, "", {0.0f, y}, {width - padding, line}, noteSize, look.text);
        y -= line;
    }
    const float buttonWidth = (width - padding * 3.0f) * 0.5f;
    const float buttonY = -height * 0.5f + padding + look.rowHeight * 0.5f;
    const Vector2 size{buttonWidth, look.rowHeight};
    TextButton(scene, card, MenuPlaces::kConfirm, "RESET",
               {-(buttonWidth + padding) * 0.5f, buttonY}, size, look.dangerColor, look, click)
        .onClick.Subscribe(&menu, &PauseMenu::ConfirmReset);
    TextButton(scene, card, MenuPlaces::kCancel, "CANCEL",
               {(buttonWidth + padding) * 0.5f, buttonY}, size, look.rowColor, look, click)
        .onClick.Subscribe(&menu, &PauseMenu::CancelReset);
    menu.confirmation = &card;
}

}  // namespace

PauseMenu& BuildMenu(Scene& scene, const MenuConfig& look, SoundToggle& sound, ClickSound& click) {
    SceneObject& canvas = scene.CreateObjectWith<RectTransform>("Menu");
    canvas.AddComponent<Canvas>().SetSortOrder(kMenuSortOrder);
    PauseMenu& menu = canvas.AddComponent<PauseMenu>();
    menu.calmLooks.burstShare = look.reducedBurstShare;
    menu.calmLooks.burstSpeedShare = look.reducedBurstSpeedShare;
    menu.calmLooks.trailShare = look.reducedTrailShare;

    // In drawing order: the pause screen, the gear above it (the panel can be opened from the
    // pause), then the panel over both.
    BuildPauseScreen(scene, canvas, look, menu, click);
    BuildGear(scene, canvas, look, menu, click);
    // A click beside the card closes the panel, as a click on the pause screen resumes; it
    // presses nothing beneath.
    SceneObject& panel = Cover(scene, MenuPlaces::kPanel, canvas);
    AddImage(panel, look.dim);
    Button& beside = panel.AddComponent<Button>();
    beside.onClick.Subscribe(&click, &ClickSound::OnClick);
    beside.onClick.Subscribe(&menu, &PauseMenu::Resume);
    BuildRows(scene, panel, look, menu, sound, click);
    BuildConfirmation(scene, panel, look, menu, click);
    menu.settingsPanel = &panel;
    menu.pauseScreen->SetActive(false);
    panel.SetActive(false);
    return menu;
}
