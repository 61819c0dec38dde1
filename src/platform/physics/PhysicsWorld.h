#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/MathTypes.h"
#include "platform/scene/EngineSystem.h"

class CharacterJoint;
class Collider;
class Engine;
class RigidBody;

struct PhysicsSettings {
    float fixedDeltaTime = 0.02f;  ///< s per step
    /// Steps one frame may run; the rest of a very long frame is dropped so it cannot stall.
    int32_t maxStepsPerFrame = 8;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// Seconds a body must stay below its sleep thresholds before it falls asleep.
    float timeToSleep = 0.5f;
    /// Passes of the constraint solver over the joints and contacts each step. The solver is
    /// half of what a step costs, but do not lower this for speed: at 8 passes and fewer a kick
    /// made by a merge can stop slapping for good and whole levels stall (2 in 480 simulated
    /// levels at 8, 1 in 160 at 4; none in 480 at 10).
    int32_t solverIterations = 10;
    /// Steps a touching pair must stay apart before its end is reported (no flicker at the edge).
    int32_t endAfterSteps = 3;
};

/// The rigid-body world of an engine's scene, over Bullet, stepped in fixed steps inside the
/// frame. Trigger and contact begin and end events are collected during the steps and delivered
/// after each step to the components of both objects.
class PhysicsWorld final : public EngineSystem {
  public:
    /// Add one to the engine before the first physics component to choose its settings.
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's world, made with default settings on first use.
    static PhysicsWorld& Of(Engine& engine);

    const PhysicsSettings& Settings() const { return settings_; }
    /// Runs as many fixed steps as the accumulated frame time asks for (up to the cap).
    void BeforeLogic(float deltaTime) override;
    int32_t FramePhase() const override { return kPhysics; }

    struct Stats {
        uint64_t steps = 0;
        double totalSeconds = 0.0;   ///< whole fixed steps: syncing, simulation, events
        double solverSeconds = 0.0;  ///< the simulation step alone
    };
    const Stats& GetStats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    /// Touching pairs (contacts and overlaps) currently known.
    size_t PairCount() const;

    // The live state of a body in the world.
    Vector3 Velocity(const RigidBody& body) const;
    void SetVelocity(RigidBody& body, Vector3 velocity);
    Vector3 AngularVelocity(const RigidBody& body) const;
    void SetAngularVelocity(RigidBody& body, Vector3 velocity);
    bool IsSleeping(const RigidBody& body) const;
    void WakeUp(RigidBody& body);

  private:
    friend class Collider;
    friend class RigidBody;
    friend class CharacterJoint;

    /// One fixed step with its event delivery.
    void StepOnce();

    // Registration, called by the physics components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(CharacterJoint& joint);
    void Remove(CharacterJoint& joint);
    void BodyChanged(RigidBody& body);
    void ShapeChanged(Collider& collider);
    void JointChanged(CharacterJoint& joint, bool framesChanged);

    struct Impl;
    PhysicsSettings settings_;
    std::unique_ptr<Impl> impl_;
    double accumulator_ = 0.0;
    Stats stats_;
};
