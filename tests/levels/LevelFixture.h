#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/TemplateLibrary.h"
#include "heads/Head.h"
#include "levels/GameLevel.h"
#include "levels/GameManager.h"
#include "levels/HeadSlot.h"
#include "levels/LevelCreator.h"
#include "levels/LevelOperator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

/// The level's machinery on plain templates: a slot with a HeadSlot, and heads that are a bare
/// Head on an object named after its kind ("HeadA" ... "HeadK"). With the game manager, its
/// HUD bar, the confetti and a completion panel whose button is tapped through the UI.
class LevelFixture : public GameFixture {
  protected:
    // Entry k must belong to the kind with value k, because BuildLevel uses the kind as the index
    // when it assigns the templates.
    static constexpr std::array<Template TemplateLibrary::*, kHeadTypeCount> kHeadTemplates{
        &TemplateLibrary::headTypeA, &TemplateLibrary::headTypeB, &TemplateLibrary::headTypeC,
        &TemplateLibrary::headTypeD, &TemplateLibrary::headTypeE, &TemplateLibrary::headTypeF,
        &TemplateLibrary::headTypeG, &TemplateLibrary::headTypeH, &TemplateLibrary::headTypeI,
        &TemplateLibrary::headTypeJ, &TemplateLibrary::headTypeK};

    // Both events are static and outlive any scene, so handlers left by another test are dropped
    // before the level is built, and again on destruction.
    LevelFixture() {
        Head::onGetHit.Clear();
        HeadSlot::onHeadExplode.Clear();
        BuildLevel(scene());
    }
    ~LevelFixture() override {
        Head::onGetHit.Clear();
        HeadSlot::onHeadExplode.Clear();
    }

    /// Everything a level needs, in `s`; the pointers below name the new objects.
    void BuildLevel(Scene& s) {
        library = TemplateLibrary::Instance();
        library->headSlot = Template("HeadSlot", [](Scene& sc, Transform* parent) -> SceneObject& {
            SceneObject& slot = sc.CreateObject("HeadSlot", parent);
            slot.AddComponent<HeadSlot>();
            return slot;
        });
        for (int32_t kind = 0; kind < kHeadTypeCount; ++kind) {
            std::string name = std::string("Head") + static_cast<char>('A' + kind);
            // The lambda copies the name, since the loop's string is gone by the time a head is
            // cloned. Kind 10 gives "HeadK", and Kind() later reads the letter back from that
            // name.
            library->*kHeadTemplates[static_cast<size_t>(kind)] =
                Template(name, [name](Scene& sc, Transform* parent) -> SceneObject& {
                    SceneObject& head = sc.CreateObject(name, parent);
                    head.AddComponent<Head>();
                    return head;
                });
        }

        SceneObject& levelObject = s.CreateObject("Level");
        gameLevel = &levelObject.AddComponent<GameLevel>();
        slotParent = &s.CreateObject("Slots");
        // With the parent away from the origin, slot positions come out right only if the circle
        // is laid around the parent.
        slotParent->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
        gameLevel->headSlotParent = slotParent;
        gameLevel->slotCircleRadius = 4.0f;
        creator = &levelObject.AddComponent<LevelCreator>();
        creator->gameLevel = gameLevel;
        levelOperator = &s.CreateObject("LevelOperator").AddComponent<LevelOperator>();
        levelOperator->levelCreator = creator;
        levelOperator->Object().SetActive(false);  // started by the cases that play a plan

        // The canvas has to exist before the first UiElement call, which hangs its object under
        // canvasObject.
        canvasObject = &s.CreateObjectWith<RectTransform>("Canvas");
        canvasObject->AddComponent<Canvas>();
        s.CreateObject("EventRouter").AddComponent<EventRouter>();
        SceneObject& hudObject = s.CreateObject("HUD");
        hud = &hudObject.AddComponent<HUDCanvas>();
        SceneObject& barObject = UiElement("ProgressBar", {0.0f, 800.0f}, {600.0f, 40.0f});
        fill = &barObject.AddComponent<Image>();
        fill->SetFillAmount(0.0f);
        bar = &barObject.AddComponent<ProgressionBar>();
        bar->fillImage = fill;
        hud->progressionBar = bar;

        SceneObject& panelObject = UiElement("LevelCompletePanel", {0.0f, 0.0f}, {800.0f, 400.0f});
        // The panel is switched off before its components are added and stays closed until the
        // level is completed.
        panelObject.SetActive(false);
        panelObject.AddComponent<Image>();
        panelGroup = &panelObject.AddComponent<CanvasGroup>();
        panel = &panelObject.AddComponent<LevelCompletePanel>();
        panel->cg = panelGroup;
        // The click handler is wired to a real button, so TapPanel reaches the panel through the
        // same route as a player's tap.
        panelObject.AddComponent<Button>().onClick.Subscribe(panel, &LevelCompletePanel::OnClick);
        confetti = &s.CreateObject("Confetti");
        confetti->SetActive(false);

        // Created last because it takes references to the operator, HUD, panel and confetti made
        // above.
        manager = &s.CreateObject("GameManager").AddComponent<GameManager>();
        manager->levelOperator = levelOperator;
        manager->hud = hud;
        manager->levelCompletePanel = panel;
        manager->confetti = confetti;
    }

    SceneObject& UiElement(const char* name, Vector2 anchored, Vector2 size) {
        SceneObject& object =
            scene().CreateObjectWith<RectTransform>(name, &canvasObject->GetTransform());
        // The cast is valid because the object was created with a RectTransform as its transform.
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(anchored);
        return object;
    }

    /// A tap at the centre of the screen (the completion panel), through the front end's path.
    void TapPanel() {
        const Vector2 centre{static_cast<float>(engine.ScreenWidth()) / 2.0f,
                             static_cast<float>(engine.ScreenHeight()) / 2.0f};
        // Both events are only queued here; a test has to run a Step afterwards for the tap to
        // take effect.
        UiSystem::Of(engine).QueuePointer({PointerEvent::Kind::Down, centre});
        UiSystem::Of(engine).QueuePointer({PointerEvent::Kind::Up, centre});
    }

    /// A head cloned from the kind-A template with `hp`, not yet in a slot.
    Head& MakeHead(int32_t hp) {
        Head* head = library->headTypeA.InstantiateAs<Head>(scene());
        head->SetHp(hp);
        return *head;
    }

    // Slaps for exactly the hit points left, so one call finishes a head whatever damage it took
    // before.
    static void Explode(Head& head) { head.GetSlapped(head.hp); }

    /// Every head in the order it was dealt, objects and records alike: head n sits at place
    /// n / slots in slot n % slots.
    std::vector<QueuedHead> DealtHeads() const {
        std::vector<QueuedHead> dealt;
        const size_t count = gameLevel->slots.size();
        for (size_t n = 0;; ++n) {
            const HeadSlot& slot = *gameLevel->slots[n % count];
            if (n / count >= slot.QueueLength()) {
                return dealt;
            }
            dealt.push_back(slot.QueuedAt(n / count));
        }
    }

    /// The kind of a head object, from its template's name ("HeadA" ... "HeadK").
    static std::string Kind(const Head& head) { return head.Object().Name().substr(4); }
    static std::string Kind(const QueuedHead& head) {
        return std::string(1, static_cast<char>('A' + static_cast<int32_t>(head.kind)));
    }

    // None of these pointers own anything. They refer to objects of the scene built last and are
    // replaced together by the next BuildLevel.
    TemplateLibrary* library = nullptr;
    GameLevel* gameLevel = nullptr;
    SceneObject* slotParent = nullptr;
    LevelCreator* creator = nullptr;
    LevelOperator* levelOperator = nullptr;
    SceneObject* canvasObject = nullptr;
    HUDCanvas* hud = nullptr;
    ProgressionBar* bar = nullptr;
    Image* fill = nullptr;
    LevelCompletePanel* panel = nullptr;
    CanvasGroup* panelGroup = nullptr;
    SceneObject* confetti = nullptr;
    GameManager* manager = nullptr;
};
