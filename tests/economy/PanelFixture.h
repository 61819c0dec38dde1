/*
 * Builds a rotor, a slapper creator and a power-up panel whose market, manager and four buttons
 * are already wired together, so that cases can click the panel and read the outcome. The
 * constructor fills the template library first and leaves the panel inactive; StartLevel then
 * writes the starting money, activates the panel and runs one frame. Saved levels that a case
 * needs must be in Record() before that call. After it, cases call the manager's click handlers,
 * let Settle run the animations out and read the state through Ring, Grey and Usable.
 */
#pragma once

#include <string>
#include <vector>

#include "core/TemplateLibrary.h"
#include "economy/PowerUpButton.h"
#include "economy/PowerUpManager.h"
#include "economy/UpgradeMarket.h"
#include "platform/physics/Collider.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"
#include "slappers/SlapperCreator.h"
#include "support/GameFixture.h"

/// The power-up panel on a real rotor: plain slapper templates of every type (a Slapper with
/// one box collider and one trail), a market with short price rows, and four buttons with
/// their labels, groups and grey overlays.
class PanelFixture : public GameFixture {
  protected:
    PanelFixture() {
        TemplateLibrary& library = *TemplateLibrary::Instance();
        // Each pair holds the address of a library slot, so the loop below writes into the library
        // itself, not into copies.
        const std::vector<std::pair<SlapperType, Template*>> templates{
            {SlapperType::Hand, &library.hand},
            {SlapperType::Kick, &library.kick},
            {SlapperType::Kick2, &library.kick2},
            {SlapperType::Pan, &library.pan},
            {SlapperType::Bat, &library.bat},
            {SlapperType::Shovel, &library.shovel},
            {SlapperType::SledgeHammer, &library.sledgeHammer}};
        // The builder outlives its iteration, so it keeps its own copy of the type; the init
        // capture is needed because C++ before C++20 cannot capture a structured binding by name.
        for (const auto& [type, slot] : templates) {
            *slot = Template("slapper", [type = type](Scene& s, Transform* parent) -> SceneObject& {
                SceneObject& root = s.CreateObject("Slapper" + std::to_string(int(type)), parent);
                auto& slapper = root.AddComponent<Slapper>();
                slapper.slapperType = type;
                SceneObject& part = s.CreateObject("part", &root.GetTransform());
                // The collider and trail sit 3 units out from the root, so turning the root about
                // y swings them along a circle of radius 3.
                part.GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
                auto& box = part.AddComponent<BoxCollider>();
                box.SetSize({0.4f, 0.4f, 0.4f});
                slapper.colliders.emplace_back(&box);
                slapper.trails.emplace_back(&part.AddComponent<TrailRenderer>());
                return root;
            });
        }

        SceneObject& rotorObject = scene().CreateObject("Rotor");
        rotor = &rotorObject.AddComponent<GameCenter>();
        rotor->slapperParent = &scene().CreateObject("SlapperParent", &rotorObject.GetTransform());
        creator = &scene().CreateObject("SlapperCreator").AddComponent<SlapperCreator>();

        SceneObject& panelObject = scene().CreateObject("PowerUpPanel");
        panelObject.SetActive(false);  // wired up first, as the scene's author would
        market = &panelObject.AddComponent<UpgradeMarket>();
        // Row n is the price asked at level n: income costs 10 at level 0 and 20 at level 1.
        market->incomeRateLevels = {{10}, {20}};
        market->speedLevels = {{15}, {30}};
        // Seven purchases at 5 to 11 take the ring from its free first hand to eight. The last row
        // is the price asked once a merge has made room again, high enough to be shortened to "$
        // 1.5K".
        market->slapperLevels = {{5}, {6}, {7}, {8}, {9}, {10}, {11}, {1500}};
        market->mergeLevels = {{50}, {60}};
        // Added to the rate per level: one income upgrade gives 1.5, one speed upgrade 1.25.
        market->incomeRateChangeRate = 0.5f;
        market->rotationSpeedChangeRate = 0.25f;
        // These factors apply only to prices past the last row of each table.
        market->incomeRateCostChangeRate = 2.0f;
        market->rotationSpeedCostChangeRate = 2.0f;
        market->addSlapperCostChangeRate = 2.0f;
        market->mergeSlapperCostChangeRate = 2.0f;
        manager = &panelObject.AddComponent<PowerUpManager>();
        manager->gameCenter = rotor;
        manager->slapperCreator = creator;
        manager->upgradeMarket = market;
        income = &MakeButton("Income");
        speed = &MakeButton("Speed");
        add = &MakeButton("AddSlapper");
        merge = &MakeButton("Merge");
        manager->incomeRateButton = income;
        manager->rotationSpeedButton = speed;
        manager->addSlapperButton = add;
        manager->mergeButton = merge;
    }

    // The button is a root object, not a child of the panel, so it is active even while the panel
    // is not. The scene owns it; the reference lasts until the object is destroyed.
    PowerUpButton& MakeButton(const std::string& name) {
        SceneObject& object = scene().CreateObject(name);
        auto& button = object.AddComponent<PowerUpButton>();
        button.button = &object.AddComponent<Button>();
        button.canvasGroup = &object.AddComponent<CanvasGroup>();
        button.levelText =
            &scene().CreateObject(name + "Level", &object.GetTransform()).AddComponent<Text>();
        button.costText =
            &scene().CreateObject(name + "Cost", &object.GetTransform()).AddComponent<Text>();
        button.uninteractable = &scene().CreateObject(name + "Grey", &object.GetTransform());
        button.uninteractable->SetActive(false);
        return button;
    }

    /// Starts the level: the panel's first frame (and the currency manager's).
    void StartLevel(float money) {
        // Written before the activation, so that the panel's first frame already works with this
        // amount.
        Record().money = money;
        manager->Object().SetActive(true);
        Step(1, 0.125f);
    }

    /// Lets every running ring turn and merge animation finish.
    void Settle() { Step(40, 0.125f); }

    // Grey and Usable each require the button and its overlay to agree. A button with only one of
    // them switched is neither, so a false Grey does not prove that it can be used.
    static bool Grey(const PowerUpButton& button) {
        return !button.button->Interactable() && button.uninteractable->ActiveSelf();
    }
    static bool Usable(const PowerUpButton& button) {
        return button.button->Interactable() && !button.uninteractable->ActiveSelf();
    }

    // Types in the rotor's own order, index 0 first. Every entry is dereferenced, so a slapper has
    // to leave the ring before it is destroyed.
    std::vector<SlapperType> Ring() const {
        std::vector<SlapperType> types;
        for (const Ref<Slapper>& slapper : rotor->Slappers()) {
            types.push_back(slapper->GetSlapperType());
        }
        return types;
    }

    GameCenter* rotor = nullptr;
    SlapperCreator* creator = nullptr;
    UpgradeMarket* market = nullptr;
    PowerUpManager* manager = nullptr;
    PowerUpButton* income = nullptr;
    PowerUpButton* speed = nullptr;
    PowerUpButton* add = nullptr;
    PowerUpButton* merge = nullptr;
};
