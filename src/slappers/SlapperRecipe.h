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
    SceneObject& hitter;  ///< the hitting part: box collider, SlapCollisionHandler, trail
    SceneObject* pivot;   ///< top-down kinds only
};

/// Builds slapper templates. The tree, every component and every reference between them are
/// the recipe's; the numbers come from the settings:
///
///   <name>              Slapper / Hand / Kick / TopDownSlapper / TopDownKick
///                       (top-down: a trigger box of swingTriggerSize, the swing's own volume)
///     Arm               MeshRenderer box from the axis toward the hitting part
///     Reach             BoxCollider trigger of triggerSize, SlapTrigger
///   plain:
///     Hitter            BoxCollider, SlapCollisionHandler, MeshRenderer, TrailRenderer
///   hand and kick:
///     Wrist / Knee      RigidBody (kinematic, no shape)
///     Hitter            RigidBody (Hand.hand / Kick.knee), CharacterJoint -> Wrist, as plain
///   top-down:
///     Pivot             rest angles pivotRestAngles
///       Handle          MeshRenderer
///       Hitter          as plain, implementLength below the pivot
///   top-down kick:
///     Pivot
///       BaseJoint       rest angles baseJointRestAngles; the leg along its +z
///         FootJoint     legLength along the leg; rest angles footJointRestAngles
///           Hitter      as plain
namespace SlapperRecipe {
/// Called with the built parts before the tree is handed over; may add objects and components.
using Dress = std::function<void(const SlapperParts&)>;

/// A template named `name` building a slapper of `type` and `kind` from `settings` (copied
/// into the template).
Template MakeTemplate(std::string name, SlapperType type, SlapperKind kind,
                      SlapperRecipeSettings settings, Dress dress = {});
}  // namespace SlapperRecipe
