/*
 * Builds the scene that head and message cases share and gives them short helpers for running
 * frames and finding components. The constructor registers BuildServices as the builder of "Main"
 * and loads that scene once; each later load runs it again and replaces the camera, panel and
 * counter pointers. Objects are wired by hand in the order they are created, and a case can append
 * its own through extraBuild. Time advances in fixed steps of kStep unless a case passes another.
 */
#pragma once

#include <string>

#include "core/TemplateLibrary.h"
#include "economy/CurrencyManager.h"
#include "feedback/HeadExplodeMoneyMessage.h"
#include "feedback/MessageCreator.h"
#include "feedback/SlapMoneyMessage.h"
#include "feedback/UpgradeMessage.h"
#include "heads/Head.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

/// The scene "Main" with what heads and messages reach: a main camera looking along +z from
/// z = -10, the currency manager, a canvas with the message panel and the money counter, the
/// message creator and a template library holding the three message templates.
class MessageSceneFixture : public GameFixture {
  protected:
    static constexpr float kStep = 0.02f;

    MessageSceneFixture() {
        PhysicsWorld::Of(engine);
        // The event is static and outlives a scene, so it is cleared before and after each case;
        // otherwise handlers from one case would be called in the next, on objects that are gone.
        Head::onGetHit.Clear();
        buildMain = [this](Scene& s) { BuildServices(s); };
        engine.LoadScene("Main");
    }
    ~MessageSceneFixture() override { Head::onGetHit.Clear(); }

    void BuildServices(Scene& s) {
        SceneObject& cameraObject = s.CreateObject("MainCamera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0.0f, 1.0f, -10.0f});
        camera = &cameraObject.AddComponent<Camera>();

        s.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();

        SceneObject& canvasObject = s.CreateObjectWith<RectTransform>("Canvas");
        canvasObject.AddComponent<Canvas>();
        panel = &s.CreateObjectWith<RectTransform>("Messages", &canvasObject.GetTransform());
        moneyIndicator =
            &s.CreateObjectWith<RectTransform>("MoneyIndicator", &canvasObject.GetTransform());
        // Away from the origin, so that a message which lands on the counter can be told from one
        // that never moved.
        moneyIndicator->GetTransform().SetPosition({100.0f, 900.0f, 0.0f});

        auto& creator = s.CreateObject("MessageCreator").AddComponent<MessageCreator>();
        creator.messagesPanel = panel;
        creator.moneyIndicator = moneyIndicator;

        auto& library = s.CreateObject("TemplateLibrary").AddComponent<TemplateLibrary>();
        // Each template is set after its library component exists and before any message is shown,
        // since the creator's messages are built from them.
        library.slapMoneyMessage = TextMessage<SlapMoneyMessage>("SlapMoneyMessage");
        library.headExplodeMoneyMessage =
            TextMessage<HeadExplodeMoneyMessage>("HeadExplodeMoneyMessage");
        library.upgradeMessage =
            Template("UpgradeMessage", [](Scene& sc, Transform* parent) -> SceneObject& {
                SceneObject& o = sc.CreateObjectWith<RectTransform>("UpgradeMessage", parent);
                auto& arrow = o.AddComponent<Image>();
                o.AddComponent<UpgradeMessage>().arrowImage = &arrow;
                return o;
            });
        // Comes last, so the extra builder can use everything above. The constructor has already
        // loaded the scene once, so a builder set by a case takes effect with the next load.
        if (extraBuild) {
            extraBuild(s);
        }
    }

    // M has to be a component with a moneyText that can point to a Text. The name is copied into
    // the builder, which runs long after this call has returned.
    template <class M>
    static Template TextMessage(std::string name) {
        return Template(name, [name](Scene& sc, Transform* parent) -> SceneObject& {
            SceneObject& o = sc.CreateObjectWith<RectTransform>(name, parent);
            auto& text = o.AddComponent<Text>();
            o.AddComponent<M>().moneyText = &text;
            return o;
        });
    }

    void Frames(int count, float dt = kStep) { Step(count, dt); }
    /// Frames of kStep that add up to `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }

    // Gives plain pointers into the current scene; they must not be used after a reload or once
    // their object is destroyed.
    template <class T>
    std::vector<T*> All() {
        return scene().FindComponentsOfType<T>();
    }

    /// Set by a case before the fixture builds the scene again (a reload).
    std::function<void(Scene&)> extraBuild;
    // Owned by the scene and reassigned on every load, so a case that keeps a copy holds the old
    // object.
    Camera* camera = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* moneyIndicator = nullptr;
};
