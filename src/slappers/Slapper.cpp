/*
 * Carries a slapper from joining the ring to landing slaps. Trigger events set canSlap, and a
 * later contact calls TrySlap, which spends it on one slap that pays money, records the event and
 * hurts the head. Turns share the target in localRotation, which a running routine reads each
 * frame. Colliders are switched off and on around these movements by the slapper and by
 * GameCenter.
 */
#include "slappers/Slapper.h"

#include <algorithm>
#include <utility>

#include "core/TraceNames.h"
#include "economy/CurrencyManager.h"
#include "feedback/AudioLibrary.h"
#include "feedback/MessageCreator.h"
#include "heads/Head.h"
#include "motion_tween/TransformAnimations.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/services/EventTrace.h"
#include "slappers/GameCenter.h"

using MotionTween::TransformAnimations::TransformExtension;

// Leaves the slapper unable to touch anything; its colliders come back through the callback of a
// turn or of Appear.
void Slapper::Prepare(Transform& parent, GameCenter& center, bool isSoundCreator) {
    gameCenter = &center;
    soundCreator = isSoundCreator;
    GetTransform().SetParent(&parent, true);
    GetTransform().SetLocalPosition(Vector3{0.0f});
    SetColliders(false);
    SetTrails(false);
}

void Slapper::SetColliders(bool active) {
    for (const Ref<Collider>& collider : colliders) {
        if (Collider* c = collider.Get()) {
            c->SetEnabled(active);
        }
    }
}

void Slapper::SetTrails(bool active) {
    for (const Ref<TrailRenderer>& trail : trails) {
        if (TrailRenderer* t = trail.Get()) {
            t->SetEnabled(active);
        }
    }
}

// Only box colliders are shrunk; other shapes are left alone. SetColliders switches colliders on
// and off but does not give a box its size back.
void Slapper::CloseColliders() {
    for (const Ref<Collider>& collider : colliders) {
        if (auto* box = dynamic_cast<BoxCollider*>(collider.Get())) {
            box->SetSize(Vector3{0.0f});
        }
    }
}

// The flag is needed besides the colliders: the end of an earlier turn or bounce may switch them
// on again, and TrySlap must still refuse.
void Slapper::OnMerge() {
    SetColliders(false);
    merging = true;
}

void Slapper::OnHeadTriggered(SceneObject& headTrigger) {
    triggeredHead = &headTrigger;
    canSlap = true;
}

void Slapper::OnHeadTriggerExit(SceneObject& headTrigger) {
    // Leaving the head entered last re-arms, as entering one does; leaving an older one does not.
    if (triggeredHead.Get() == &headTrigger) {
        canSlap = true;
    }
}

// Only the width grows, from 0 to the scale read beforehand, so that scale has to be taken before
// it is overwritten. The colliders come on when the bounce ends.
void Slapper::Appear(float duration) {
    const Vector3 scale = GetTransform().LocalScale();
    GetTransform().SetLocalScale({0.0f, scale.y, scale.z});
    auto& bounce = TransformExtension::TweenLocalScale(
        GetTransform(), scale, MotionTween::EasingType::EaseOutBounce, duration);
    const Ref<Slapper> self(this);
    bounce.SetCallback([self] {
        if (Slapper* slapper = self.Get()) {
            slapper->SetColliders(true);
        }
    });
    bounce.Play();
}

// Every path either runs onAnimEnd or hands it to the new turn, so a caller that switched
// colliders off gets its callback. The duration matters only when a new turn starts.
void Slapper::SetLocalRotation(Vector3 rotation, bool animate, std::function<void()> onAnimEnd,
                               float duration) {
    if (!animate) {
        localRotation = rotation;
        GetTransform().SetLocalRotation(math::Euler(localRotation));
        if (onAnimEnd) {
            onAnimEnd();
        }
        return;
    }
    if (math::Approximately(localRotation, rotation)) {
        if (onAnimEnd) {
            onAnimEnd();
        }
        return;
    }
    localRotation = rotation;
    if (!localRotationRoutine.Running()) {
        localRotationRoutine = StartRoutine(AdjustLocalRotation(duration, std::move(onAnimEnd)));
        return;
    }
    // The turn in progress reads the target every frame, so it now ends on the new one.
    if (onAnimEnd) {
        onAnimEnd();
    }
}

Routine Slapper::AdjustLocalRotation(float duration, std::function<void()> callback) {
    // Read from the transform, not from localRotation, because a merge moves the slapper under
    // another parent, where its actual angle can differ from the stored one.
    const Quaternion startRot = GetTransform().LocalRotation();
    float percent = 0.0f;
    do {
        GetTransform().SetLocalRotation(math::Lerp(startRot, math::Euler(localRotation), percent));
        percent += DeltaTime() / duration;
        co_await NextFrame{};
    } while (percent < 1.0f);
    // The loop never writes the full turn: with a duration of 1 s and frames of 0.25 s it sets 0,
    // 0.25, 0.5 and 0.75, then this line lands exactly on the target.
    GetTransform().SetLocalRotation(math::Euler(localRotation));
    if (callback) {
        callback();
    }
    localRotationRoutine = RoutineHandle{};
}

// One arming allows one slap, so further contacts do nothing until a head trigger arms the slapper
// again.
bool Slapper::TrySlap(Head& head, Vector3 point) {
    if (!canSlap || merging) {
        return false;
    }
    Slap(head, point);
    canSlap = false;
    return true;
}

void Slapper::Slap(Head& head, Vector3 point) {
    float added = 0.0f;
    // Money comes first because the message and the trace both show the amount; without a
    // CurrencyManager it stays 0.
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->AddMoney(currencyMultiplier, added);
    }
    if (MessageCreator* messages = MessageCreator::Instance()) {
        messages->ShowSlapMoneyMessage(added, point);
    }
    // Recorded before the head is hurt, while hp is still the value before the slap: 3 hp against
    // a power of 5 gives a damage of 3.
    GetEngine().Trace().Record("slap", {{"slapper", TraceNames::Of(slapperType)},
                                        {"head", TraceNames::Of(head.headType)},
                                        {"damage", std::min(head.hp, power)},
                                        {"money", added}});
    head.GetSlapped(power);
    OnSlapStart();
    if (soundCreator && gameCenter) {
        if (AudioLibrary* audio = AudioLibrary::Instance()) {
            audio->PlaySlapSound(gameCenter->GetChaosLevel());
        }
    }
}
