#pragma once

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class RigidBody;

/// One limit of a joint: the angle (degrees), the bounciness at the limit (0 stops dead, 1
/// rebounds fully) and the contact distance (degrees before the limit at which it engages; kept
/// for the content that sets it, though the Bullet joint engages its limits on its own terms).
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

/// Ties the body on its own object to another body, or to the world, at `anchor`: twisting about
/// `axis` between the low and high twist limits, swinging about `swingAxis` up to swing1Limit and
/// about the third axis up to swing2Limit. Limits can be read and written at run time.
class CharacterJoint final : public Component {
  public:
    /// The other body; empty ties this one to the world.
    Ref<RigidBody> ConnectedBody() const { return connectedBody_; }
    void SetConnectedBody(RigidBody* body);
    /// In this object's local space.
    Vector3 Anchor() const { return anchor_; }
    void SetAnchor(Vector3 anchor);
    Vector3 Axis() const { return axis_; }
    void SetAxis(Vector3 axis);
    Vector3 SwingAxis() const { return swingAxis_; }
    void SetSwingAxis(Vector3 axis);

    SoftJointLimit LowTwistLimit() const { return lowTwist_; }
    void SetLowTwistLimit(SoftJointLimit limit);
    SoftJointLimit HighTwistLimit() const { return highTwist_; }
    void SetHighTwistLimit(SoftJointLimit limit);
    SoftJointLimit Swing1Limit() const { return swing1_; }
    void SetSwing1Limit(SoftJointLimit limit);
    SoftJointLimit Swing2Limit() const { return swing2_; }
    void SetSwing2Limit(SoftJointLimit limit);

  protected:
    void AttachToEngine() final;
    void DetachFromEngine() final;

  private:
    friend class PhysicsWorld;
    void LimitsChanged();
    void FramesChanged();

    Ref<RigidBody> connectedBody_;
    Vector3 anchor_{0.0f};
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
    SoftJointLimit lowTwist_{-20.0f, 0.0f, 0.0f};
    SoftJointLimit highTwist_{70.0f, 0.0f, 0.0f};
    SoftJointLimit swing1_{40.0f, 0.0f, 0.0f};
    SoftJointLimit swing2_{40.0f, 0.0f, 0.0f};
    void* record_ = nullptr;
};
