/*
 * Gives the slapper tests a rotor in a scene, ways to make slappers inside or outside its ring,
 * and checks that read back colliders, trails and angles. Tests build a ring with AddSlapper, step
 * frames and compare RingAngles with the expected slots.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/render/TrailRenderer.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"
#include "support/GameFixture.h"

/// A rotor with its slapper parent, and plain slappers made on demand: a root with a Slapper
/// and one child holding a box collider and a trail.
class RotorFixture : public GameFixture {
  protected:
    RotorFixture() {
        SceneObject& rotorObject = scene().CreateObject("rotor");
        rotor = &rotorObject.AddComponent<GameCenter>();
        rotor->slapperParent = &scene().CreateObject("slapperParent", &rotorObject.GetTransform());
    }

    // The slapper is in the scene but not in the ring; a test passes it to the rotor itself when
    // it needs another way in, such as InsertSlapper.
    Slapper& MakeSlapper(SlapperType type = SlapperType::Hand) {
        SceneObject& root = scene().CreateObject("slapper");
        auto& slapper = root.AddComponent<Slapper>();
        slapper.slapperType = type;
        SceneObject& part = scene().CreateObject("part", &root.GetTransform());
        part.GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
        auto& box = part.AddComponent<BoxCollider>();
        box.SetSize({0.4f, 0.4f, 0.4f});
        slapper.colliders.emplace_back(&box);
        slapper.trails.emplace_back(&part.AddComponent<TrailRenderer>());
        return slapper;
    }

    Slapper& AddSlapper(SlapperType type = SlapperType::Hand) {
        Slapper& slapper = MakeSlapper(type);
        rotor->AddSlapper(&slapper);
        return slapper;
    }

    // A missing collider counts as off, and an empty list as on. False means at least one is off,
    // which for the single collider of MakeSlapper is the same as all.
    static bool CollidersOn(const Slapper& slapper) {
        for (const Ref<Collider>& collider : slapper.colliders) {
            if (!collider || !collider->Enabled()) {
                return false;
            }
        }
        return true;
    }

    static bool TrailsOn(const Slapper& slapper) {
        for (const Ref<TrailRenderer>& trail : slapper.trails) {
            if (!trail || !trail->Enabled()) {
                return false;
            }
        }
        return true;
    }

    /// The slapper's y angle as its transform has it now, in [0, 360).
    static float Angle(const Slapper& slapper) {
        // Measured against the parent, so the rotor's own turning does not show in it.
        return slapper.GetTransform().LocalEulerAngles().y;
    }

    std::vector<float> RingAngles() const {
        std::vector<float> angles;
        for (const Ref<Slapper>& slapper : rotor->Slappers()) {
            // Rounded to thousandths so that tests can compare with whole degrees exactly. The
            // angles come in ring order, not sorted, and 359.9996 would give 360 rather than 0.
            angles.push_back(std::round(Angle(*slapper) * 1000.0f) / 1000.0f);
        }
        return angles;
    }

    GameCenter* rotor = nullptr;
};
