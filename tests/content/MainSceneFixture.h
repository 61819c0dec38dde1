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

    /// What a newcomer's play of one level came to.
    struct Play {
        float firstPurchase = 0.0f;  ///< s into the level; 0: none
        float complete = 0.0f;       ///< s into the level; 0: not within the limit
        int purchases = 0;
    };

    /// A newcomer: taps in bursts (three seconds of four taps a second, then two without), and
    /// twice a second buys whatever lights up (a merge first, then a hand, then speed, then
    /// income). Plays until the level is complete, `stop` answers true, or `limit` seconds.
    template <class Stop>
    Play PlayLevel(float limit, Stop stop) {
        Play play;
        const size_t finishedBefore = Finished();
        const char* order[] = {"MERGE", "ADD HAND", "SPEED", "INCOME"};
        float t = 0.0f;
        float nextLook = 0.5f;
        for (int frame = 0; t < limit && !stop(); ++frame) {
            if (frame % 15 == 0 && static_cast<int>(t) % 5 < 3) {
                TapAt({270.0f, 480.0f});
            }
            if (t >= nextLook) {
                nextLook += 0.5f;
                for (const char* title : order) {
                    PowerUpButton* button = Upgrade(title);
                    if (button != nullptr && CanBuy(*button)) {
                        TapOn(button->Object());
                        play.purchases += 1;
                        if (play.firstPurchase == 0.0f) {
                            play.firstPurchase = t;
                        }
                        break;
                    }
                }
            }
            Step(1, kFrame);
            t += kFrame;
            if (Finished() > finishedBefore) {
                play.complete = t;
                break;
            }
        }
        return play;
    }
    Play PlayLevel(float limit) {
        return PlayLevel(limit, [] { return false; });
    }

    /// Levels finished so far, as the analytics kit heard them.
    size_t Finished() const {
        size_t n = 0;
        for (const auto& call : analytics->calls) {
            n += call.kind == RecordingAnalytics::Call::Kind::Finished ? 1 : 0;
        }
        return n;
    }

    GameConfig config;
};
