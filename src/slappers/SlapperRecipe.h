#pragma once

#include <functional>
#include <string>

#include "core/SlapperType.h"
#include "platform/scene/Template.h"
#include "slappers/SlapperRecipeSettings.h"

class Scene;
class SceneObject;

/// The objects of one slapper as the recipe has built them, for content that adds its looks.
struct SlapperParts {
    Scene& scene;
    SceneObject& root;    ///< the slapper component (of the kind's class)
    SceneObject& hitter;  ///< the hitting part: box collider, SlapCollisionHandler; trail below
    SceneObject* pivot;   ///< top-down kinds only
};

/// Builds slapper templates. The tree, every component and every reference between them are
/// the recipe's; the numbers come from the settings:
///
///   <name>              Slapper / Hand / Kick / TopDownSlapper / TopDownKick
///                       (top-down: a trigger box of swingTriggerSize, the swing's own volume)
///     Arm               MeshRenderer box from armFrom toward the hinge or pivot
///     Reach             BoxCollider trigger of triggerSize, SlapTrigger
///   plain:
///     Hitter            BoxCollider, SlapCollisionHandler
///       Trail           TrailRenderer at trailOffset
///   hand and kick:
///     Wrist / Knee      RigidBody (kinematic, no shape), hingeDistance short of the hitter
///     Hitter            RigidBody (Hand.hand / Kick.knee), CharacterJoint -> Wrist, as plain
///   top-down:
///     Pivot             rest angles pivotRestAngles
///       Hitter          as plain, implementLength below the pivot
///   top-down kick:
///     Pivot             the hip, at the hitting height
///       BaseJoint       rest angles baseJointRestAngles; the thigh along its +y
///         FootJoint     legLength along the thigh; rest angles footJointRestAngles
///           Hitter      as plain, footLength along the shin (+z)
///
/// Without a dress the hitting part, the implement's handle and the kick's leg get plain boxes
/// so the slapper can be seen; a dress draws its own looks instead.
namespace SlapperRecipe {
/// Called with the built parts before the tree is handed over; may add objects and components.
using Dress = std::function<void(const SlapperParts&)>;

/// A template named `name` building a slapper of `type` and `kind` from `settings` (copied
/// into the template).
Template MakeTemplate(std::string name, SlapperType type, SlapperKind kind,
                      SlapperRecipeSettings settings, Dress dress = {});
}  // namespace SlapperRecipe
