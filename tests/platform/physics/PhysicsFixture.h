/*
 * Gives physics tests a running engine plus short helpers that build objects, colliders and bodies
 * and step the simulation by a fixed time. A test creates an object, hangs a collider or a body on
 * it, steps the world, then reads the transform or the velocity back. Objects that listen append
 * their trigger and contact calls to one log held by the fixture, so calls from several objects
 * form a single sequence in the order they arrive.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

/// Writes every trigger and contact call into a shared log as "<self> <Call> <other>".
class ContactLog : public Component {
  public:
    // Holds only a pointer to the caller's vector, so that vector must stay alive for as long as
    // calls can arrive here.
    explicit ContactLog(std::vector<std::string>& log) : log_(&log) {}

  protected:
    void OnTriggerBegin(Collider& other) override { Note("TriggerBegin", other); }
    void OnTriggerEnd(Collider& other) override { Note("TriggerEnd", other); }
    void OnContactBegin(Collider& other) override { Note("ContactBegin", other); }
    void OnContactEnd(Collider& other) override { Note("ContactEnd", other); }

  private:
    // The names are those of the objects, not the colliders, so objects that share a name cannot
    // be told apart in the log.
    void Note(const char* what, Collider& other) {
        log_->push_back(Object().Name() + " " + what + " " + other.Object().Name());
    }
    std::vector<std::string>* log_;
};

/// A real Bullet world stepped one fixed step per frame.
class PhysicsFixture : public EngineFixture {
  protected:
    // Seconds in one step, so 50 steps make one second. Expected distances and speeds in the tests
    // are multiples of it.
    static constexpr float kStep = 0.02f;

    PhysicsWorld& World() { return PhysicsWorld::Of(engine); }
    void StepPhysics(int steps = 1) { Step(steps, kStep); }

    // The position is set before the caller can add components, so a body added afterwards finds
    // its object already in place.
    SceneObject& Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        SceneObject& object = scene().CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        return object;
    }

    template <class C>
    C& AddCollider(SceneObject& object, bool trigger = false) {
        C& collider = object.AddComponent<C>();
        collider.SetTrigger(trigger);
        return collider;
    }

    // The radius is set once the collider is already attached, so this also relies on a live
    // collider accepting a new shape.
    SphereCollider& Sphere(SceneObject& object, float radius, bool trigger = false) {
        auto& sphere = AddCollider<SphereCollider>(object, trigger);
        sphere.SetRadius(radius);
        return sphere;
    }

    BoxCollider& Box(SceneObject& object, Vector3 size, bool trigger = false) {
        auto& box = AddCollider<BoxCollider>(object, trigger);
        box.SetSize(size);
        return box;
    }

    // With the default settings the body is dynamic and falls under gravity. Tests that need it to
    // hold its place or speed pass their own.
    RigidBody& Body(SceneObject& object, RigidBodySettings settings = {}) {
        return object.AddComponent<RigidBody>(settings);
    }

    void Listen(SceneObject& object) { object.AddComponent<ContactLog>(log); }

    std::vector<std::string> log;
};
