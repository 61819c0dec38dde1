#pragma once

#include <functional>
#include <string>

#include "heads/HeadRecipeSettings.h"
#include "platform/scene/Template.h"

class Head;
class HPBar;
class HeadCollisionHandler;
class Scene;
class SceneObject;

/// The objects of one head as the recipe has built them, for content that adds its own looks.
struct HeadParts {
    Scene& scene;
    SceneObject& root;   ///< Head and HeadColorPicker
    SceneObject& neck;   ///< kinematic body, box collider
    SceneObject& skull;  ///< body, "Head" collider, joint to the neck, HeadCollisionHandler
    SceneObject& bar;    ///< HPBar, inactive until the appear spin ends
};

/// Builds head templates. The tree, every component and every reference between them are the
/// recipe's; the numbers come from the settings:
///
///   <name>            Head, HeadColorPicker
///     Neck            RigidBody (kinematic), BoxCollider, MeshRenderer
///     Skull           RigidBody, SphereCollider "Head", CharacterJoint -> Neck,
///                     HeadCollisionHandler (rigidbodies: Skull, Neck)
///       HeadTrigger   SphereCollider, trigger, "HeadTrigger"
///       Color<i>      MeshRenderer, one per colour variant
///     HPBar           HPBar (inactive)
///       Back          MeshRenderer quad
///       Fill          scaled in x; its quad starts at the bar's left end
///         FillQuad    MeshRenderer quad
namespace HeadRecipe {
/// Called with the built parts before the tree is handed over; may add objects and components.
using Dress = std::function<void(const HeadParts&)>;

/// A template named `name` that builds a head from `settings` (copied into the template).
Template MakeTemplate(std::string name, HeadRecipeSettings settings, Dress dress = {});
}  // namespace HeadRecipe
