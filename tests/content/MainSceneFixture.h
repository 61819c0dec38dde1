#pragma once

#include <string>

#include "content/ConfigReader.h"
#include "content/MainScene.h"
#include "economy/PowerUpButton.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

/// The real scene "Main", built from the game's own tuning file on a 540 x 960 screen, and a
/// player's hands: taps through the input router at a control's place on the screen.
class MainSceneFixture : public GameFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    MainSceneFixture() {
        ConfigResult read = ConfigReader::ReadFile(ConfigReader::DefaultPath());
        EXPECT_TRUE(read.config.has_value()) << ::testing::PrintToString(read.errors);
        config = read.config.value_or(GameConfig{});
        engine.SetScreenSize(540, 960);
        buildMain = [this](Scene& s) { BuildMainScene(s, config); };
    }

    void Start() {
        engine.LoadScene("Main");
        Step(1, kFrame);
    }

    /// The first live object of that name, or null.
    SceneObject* Named(const char* name) { return scene().Find(name); }

    /// A press and release at the centre of the named control, as the window would send it.
    void TapOn(SceneObject& control) {
        auto& rect = static_cast<RectTransform&>(control.GetTransform());
        const Vector3 p = rect.Position();
        TapAt({p.x, p.y});
    }
    void TapAt(Vector2 p) {
        UiSystem::Of(engine).QueuePointer({PointerEvent::Kind::Down, p});
        UiSystem::Of(engine).QueuePointer({PointerEvent::Kind::Up, p});
    }

    /// The upgrade button of that title ("INCOME", "SPEED", "ADD HAND", "MERGE").
    PowerUpButton* Upgrade(const char* title) {
        SceneObject* object = Named(title);
        return object != nullptr ? object->GetComponent<PowerUpButton>() : nullptr;
    }
    /// Shown and not greyed out.
    bool CanBuy(PowerUpButton& button) {
        return button.IsButtonVisible() && !button.uninteractable->ActiveSelf();
    }

    GameConfig config;
};
