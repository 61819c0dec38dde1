#pragma once

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

/// How a body starts; every value can be changed later through the setters.
struct RigidBodySettings {
    float mass = 1.0f;         ///< kg
    bool isKinematic = false;  ///< moved by its transform, not by forces
    bool useGravity = true;
    /// Damping per second: each step scales the velocity by 1 / (1 + drag * dt).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;     ///< rad/s; faster spins are held at this
    float sleepLinearThreshold = 0.8f;   ///< m/s below which the body may fall asleep
    float sleepAngularThreshold = 1.0f;  ///< rad/s below which the body may fall asleep
};

/// A rigid body, simulated by the physics world. Its shape is made of the solid colliders on
/// its own object. A dynamic body writes its pose to its transform after every step; a kinematic
/// one follows its transform (and is never simulated, so it counts as sleeping).
class RigidBody final : public Component {
  public:
    RigidBody() = default;
    explicit RigidBody(const RigidBodySettings& settings) : settings_(settings) {}

    float Mass() const { return settings_.mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return settings_.isKinematic; }
    /// Switching at any moment keeps the body's pose; a body made dynamic starts at rest.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return settings_.useGravity; }
    void SetUseGravity(bool useGravity);
    float Drag() const { return settings_.drag; }
    float AngularDrag() const { return settings_.angularDrag; }
    void SetDamping(float drag, float angularDrag);
    float MaxAngularVelocity() const { return settings_.maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    float SleepLinearThreshold() const { return settings_.sleepLinearThreshold; }
    float SleepAngularThreshold() const { return settings_.sleepAngularThreshold; }
    void SetSleepThresholds(float linear, float angular);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    /// Held at MaxAngularVelocity.
    void SetAngularVelocity(Vector3 radiansPerSecond);
    /// An instantaneous change of velocity, whatever the mass.
    void AddVelocityChange(Vector3 change);
    bool IsSleeping() const;
    void WakeUp();

    const RigidBodySettings& Settings() const { return settings_; }

  protected:
    void AttachToEngine() final;
    void DetachFromEngine() final;

  private:
    friend class PhysicsWorld;
    /// Tells the world, while the body is in it, to rebuild it with the new settings.
    void SettingsChanged();
    RigidBodySettings settings_;
    void* record_ = nullptr;  ///< the world's record while in the world
};
