#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/TemplateLibrary.h"
#include "feedback/AudioLibrary.h"
#include "feedback/SlapMoneyMessage.h"
#include "heads/Head.h"
#include "heads/HeadRecipe.h"
#include "platform/math/Math.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "slappers/GameCenter.h"
#include "slappers/SlapCollisionHandler.h"
#include "slappers/Slapper.h"
#include "slappers/SlapperRecipe.h"
#include "support/GameFixture.h"

/// Notes what the slap sets off, in order, into a shared journal.
struct SlapJournal {
    std::vector<std::string> entries;
    std::vector<Vector3> textAt;  ///< where each money text was placed
    std::vector<Vector3> headAt;  ///< where the hit head's collider was at each hit
    int Count(const std::string& what) const {
        int n = 0;
        for (const std::string& e : entries) {
            n += e == what ? 1 : 0;
        }
        return n;
    }
};

/// On a cloned message or sound: tells the journal it was made, and where.
struct Probe : Component {
    Probe(SlapJournal& j, std::string w) : journal(&j), what(std::move(w)) {}
    SlapJournal* journal;
    std::string what;
    void OnCreate() override {
        journal->entries.push_back(what);
        if (what == "text") {
            journal->textAt.push_back(GetTransform().Position());
        }
    }
};

/// Counts contact beginnings with head colliders on one object.
struct ContactCounter : Component {
    int begins = 0;
    int ends = 0;
    void OnContactBegin(Collider& other) override { begins += other.Object().CompareTag("Head"); }
    void OnContactEnd(Collider& other) override { ends += other.Object().CompareTag("Head"); }
};

/// Records every trigger event of one object with the slapper's arming state right after it.
struct TriggerLog : Component {
    explicit TriggerLog(Slapper& s) : slapper(&s) {}
    Slapper* slapper;
    std::vector<std::string> events;
    void OnTriggerBegin(Collider& other) override { Note("enter ", other); }
    void OnTriggerEnd(Collider& other) override { Note("leave ", other); }
    void Note(const char* what, Collider& other) {
        if (!other.Object().CompareTag("HeadTrigger")) {
            return;
        }
        const std::string head = other.GetTransform().Parent()->Parent()->Object().Name();
        events.push_back(what + head + (slapper->canSlap ? " armed" : " spent"));
    }
};

/// A real physics world: a rotor at the origin turning slappers built by the slapper recipe
/// through heads built by the head recipe, on slots of radius 3 around it.
class SlapArena : public GameFixture {
  protected:
    static constexpr float kRadius = 3.0f;
    static constexpr float kDt = 0.02f;  ///< one physics step per frame

    SlapArena() {
        Head::onGetHit.Clear();
        SlapMoneyMessage::cam.Reset();
        Head::onGetHit.Subscribe(this, &SlapArena::OnHit);
        CurrencyManager::onMoneyUpdated.Subscribe(this, &SlapArena::OnMoney);
        TemplateLibrary& library = *TemplateLibrary::Instance();
        library.slapMoneyMessage =
            Template("slapMoneyMessage", [this](Scene& s, Transform* parent) -> SceneObject& {
                SceneObject& root = s.CreateObject("slapMoneyMessage", parent);
                auto& message = root.AddComponent<SlapMoneyMessage>();
                message.moneyText = &root.AddComponent<Text>();
                root.AddComponent<Probe>(journal, "text");
                return root;
            });
        AudioLibrary::Instance()->audios = {
            Template("slap", [this](Scene& s, Transform* parent) -> SceneObject& {
                SceneObject& root = s.CreateObject("slapSound", parent);
                root.AddComponent<Probe>(journal, "sound");
                return root;
            })};
        Record().soundOn = 1;
        SceneObject& rotorObject = scene().CreateObject("rotor");
        rotor = &rotorObject.AddComponent<GameCenter>();
        rotor->slapperParent = &scene().CreateObject("slapperParent", &rotorObject.GetTransform());
    }
    ~SlapArena() override { Head::onGetHit.Clear(); }

    /// A head of `hp` on a slot at `degrees` round the ring (0 is where slot 0 of the ring
    /// starts; the rotor turns toward larger angles).
    Head& PlaceHead(const char* name, float degrees, int32_t hp, HeadRecipeSettings s = {}) {
        const float r = degrees * math::kDegToRad;
        SceneObject& slot = scene().CreateObject(std::string("slot ") + name);
        slot.GetTransform().SetPosition({kRadius * std::sin(r), 0.0f, kRadius * std::cos(r)});
        Head* head = HeadRecipe::MakeTemplate(name, s).InstantiateAs<Head>(scene());
        head->SetHp(hp);
        head->Prepare(slot.GetTransform());
        return *head;
    }

    Slapper& AddSlapper(SlapperKind kind = SlapperKind::Plain, SlapperRecipeSettings s = {},
                        SlapperRecipe::Dress dress = {}) {
        Slapper* slapper =
            SlapperRecipe::MakeTemplate("slapper", SlapperType::Hand, kind, s, std::move(dress))
                .InstantiateAs<Slapper>(scene());
        rotor->AddSlapper(slapper);
        return *slapper;
    }

    static SceneObject* Find(SceneObject& root, const std::string& name) {
        if (root.Name() == name) {
            return &root;
        }
        for (Transform* child : root.GetTransform().Children()) {
            if (SceneObject* found = Find(child->Object(), name)) {
                return found;
            }
        }
        return nullptr;
    }

    /// Runs whole frames of kDt for `seconds`.
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt)), kDt); }

    static float JointBounciness(Head& head) {
        return Find(head.Object(), "Skull")
            ->GetComponent<CharacterJoint>()
            ->Swing1Limit()
            .bounciness;
    }

    void OnHit(int32_t damage) {
        journal.entries.push_back("hit " + std::to_string(damage));
        if (watched != nullptr) {
            journal.headAt.push_back(Find(watched->Object(), "Skull")->GetTransform().Position());
        }
    }
    void OnMoney(float) { journal.entries.push_back("money"); }

    Head* watched = nullptr;  ///< whose collider position each hit notes
    SlapJournal journal;
    GameCenter* rotor = nullptr;
};
