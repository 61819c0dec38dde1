#pragma once

#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CharacterJoint;
class Head;
class RigidBody;

/// The physical response of a head, on the part whose solid collider is tagged "Head": a slap
/// lets the part swing freely, the end of the slap makes its joint bouncy and starts settling it
/// back to rest, and the explosion throws every part away.
class HeadCollisionHandler : public Component {
  public:
    Ref<Head> head;                           ///< authored: the head this part belongs to
    std::vector<Ref<RigidBody>> rigidbodies;  ///< authored: every body released at the explosion
    Transform* headTransform = nullptr;       ///< own transform, filled on creation
    Ref<CharacterJoint> headJoint;            ///< own object's joint, filled on creation
    Ref<RigidBody> rb;                        ///< own object's body, filled on creation
    float headFixRandomSphereRadius = 50.0f;  ///< degrees of Euler angle around the rest rotation
    float errorSpeedBaseCoefficent = 0.25f;   ///< speed factor while wobbling
    float headFixingSpeed = 120.0f;           ///< degrees per second at factor 1
    RoutineHandle headRotationFixRoutine;
    Quaternion baseRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< rest rotation, from the first frame
    Vector3 back{0.0f, 0.0f, 1.0f};  ///< throw direction: the head's forward at the first frame

    Head* GetHead() const;
    /// A slap contact begins: the body goes dynamic and the joint limits stop dead.
    void OnSlappingStart();
    /// A slap contact ends: the limits rebound fully and the settling starts afresh.
    void OnSlappingEnd();
    /// The body goes dynamic; offered for binding by authored content.
    void GetSlappable();
    /// Bounciness of all four limits, clamped to 0..1; angles and distances are kept.
    void SetJointBounciness(float bounciness);
    /// Replaces any running settling routine with a fresh one (its first step runs here).
    void FixHead();
    /// Waits for the body to sleep, freezes it once, turns it to rest, then wobbles near rest.
    Routine FixHeadRotation();
    /// Throws every listed body up and away with a spin and turns its collider off.
    void OnExplode();

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

  private:
    /// Freezes the body: kinematic and at rest.
    void CloseRigidbody();
    void SetDynamic(RigidBody& body);
    /// Subscribed to this head; kept so the unsubscription reaches the same event.
    Ref<Head> subscribedTo_;
};
