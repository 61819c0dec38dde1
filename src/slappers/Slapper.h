#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/SlapperType.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class GameCenter;
class Head;
class TrailRenderer;

/// One hitting implement on the rotor's ring. Armed by entering a head's trigger volume, it
/// slaps the next live head its colliders touch, once per arming: money, a floating text,
/// damage, and for the ring's sound creator a slap sound.
class Slapper : public Component {
  public:
    /// Joins the ring: under `parent` at its origin, colliders and trails off.
    void Prepare(Transform& parent, GameCenter& gameCenter, bool soundCreator);
    /// Sets the target ring rotation (local Euler degrees). Without `animate` it applies at once;
    /// with it the slapper turns there over `duration` s, or a turn in progress is retargeted.
    /// `onAnimEnd` runs when the turn started here ends, otherwise at once.
    void SetLocalRotation(Vector3 localRotation, bool animate, std::function<void()> onAnimEnd,
                          float duration);
    /// Slaps `head` at `point` (world) when armed and not merging, then disarms.
    bool TrySlap(Head& head, Vector3 point);
    /// A contact with a head collider ended.
    void EndSlap() { OnSlapEnd(); }
    SlapperType GetSlapperType() const { return slapperType; }
    void SetColliders(bool active);
    void SetTrails(bool active);
    /// Shrinks every collider, all of them boxes, to size zero.
    void CloseColliders();

    /// Taken into a merge: colliders off, and never a slap again.
    virtual void OnMerge();
    /// One of the slapper's trigger volumes entered a head's trigger volume.
    virtual void OnHeadTriggered(SceneObject& headTrigger);
    /// One of the slapper's trigger volumes left a head's trigger volume.
    virtual void OnHeadTriggerExit(SceneObject& headTrigger);
    /// Bounces the x scale in from zero over `duration` s; colliders on at the end.
    virtual void Appear(float duration);

    SlapperType slapperType = SlapperType::Hand;
    int32_t power = 1;                ///< hit points one slap takes
    float currencyMultiplier = 1.0f;  ///< money of one slap, in units of the income rate
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<TrailRenderer>> trails;
    bool canSlap = true;
    bool merging = false;
    bool soundCreator = false;
    Ref<SceneObject> triggeredHead;  ///< head-trigger object entered last
    Vector3 localRotation{0.0f};     ///< target ring rotation, local Euler degrees
    RoutineHandle localRotationRoutine;
    Ref<GameCenter> gameCenter;

  protected:
    void OnFirstFrame() override { Appear(0.5f); }
    virtual void OnSlapStart() {}
    virtual void OnSlapEnd() {}
    virtual void SetBaseRotations() {}

    Routine AdjustLocalRotation(float duration, std::function<void()> callback);

  private:
    void Slap(Head& head, Vector3 point);
};
