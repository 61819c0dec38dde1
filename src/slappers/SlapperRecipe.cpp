/*
 * Turns one set of numbers into a template that builds a complete slapper tree. MakeTemplate keeps
 * copies of its arguments in a builder function; when that runs, it creates the scaled root, adds
 * the slapper class for the kind, builds the arm and hitting part, adds the arming volume and last
 * calls the dress. The helpers also fill the slapper's references, such as `colliders`, `trails`
 * or `pivot`, so the component must exist before the parts. The kind picks both the class and the
 * builder, and the static casts rely on the two agreeing.
 */
#include "slappers/SlapperRecipe.h"

#include "platform/math/Math.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"
#include "slappers/Hand.h"
#include "slappers/Kick.h"
#include "slappers/SlapCollisionHandler.h"
#include "slappers/SlapTrigger.h"
#include "slappers/TopDownKick.h"
#include "slappers/TopDownSlapper.h"

namespace {

using Settings = SlapperRecipeSettings;

SceneObject& Child(Scene& scene, const char* name, SceneObject& parent, Vector3 localPosition) {
    SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.GetTransform().SetLocalPosition(localPosition);
    return object;
}

// Plain and any value outside the enum end in the base Slapper; MakeTemplate and BuildCarried
// treat such values as the rigid form too, so class and tree stay matched.
Slapper& AddSlapper(SceneObject& root, SlapperKind kind) {
    switch (kind) {
        case SlapperKind::Hand:
            return root.AddComponent<Hand>();
        case SlapperKind::Kick:
            return root.AddComponent<Kick>();
        case SlapperKind::TopDown:
            return root.AddComponent<TopDownSlapper>();
        case SlapperKind::TopDownKick:
            return root.AddComponent<TopDownKick>();
        case SlapperKind::Plain:
            break;
    }
    return root.AddComponent<Slapper>();
}

/// The look of the arm: a bar from the axis out to `length`, at `height`.
void Arm(Scene& scene, SceneObject& root, float height, float length, const Settings& s) {
    SceneObject& arm = Child(scene, "Arm", root, {0.0f, height, length * 0.5f});
    arm.GetTransform().SetLocalScale({s.armThickness, s.armThickness, length});
    arm.AddComponent<MeshRenderer>(Mesh::Box, s.armColor);
}

/// The hitting part's collider, slap handler, look and trail on `hitter`.
void Hitter(SceneObject& hitter, Slapper& slapper, const Settings& s) {
    auto& box = hitter.AddComponent<BoxCollider>();
    box.SetSize(s.hitterSize);
    // Of the colliders built here just this box enters the list; the trigger boxes on Reach and on
    // a top-down root stay out of it.
    slapper.colliders.emplace_back(&box);
    hitter.AddComponent<SlapCollisionHandler>().slapper = &slapper;
    // The mesh gets its own child because the size is applied as scale. On the hitter itself that
    // scale would also act on the box collider, shrinking a 0.5 side to 0.25, and on the joint
    // anchor.
    SceneObject& look = hitter.GetScene().CreateObject("HitterMesh", &hitter.GetTransform());
    look.GetTransform().SetLocalScale(s.hitterSize);
    look.AddComponent<MeshRenderer>(Mesh::Box, s.hitterColor);
    auto& trail = hitter.AddComponent<TrailRenderer>();
    trail.SetTime(s.trailTime);
    trail.SetWidth(s.trailWidth);
    trail.SetColor(s.trailColor);
    slapper.trails.emplace_back(&trail);
}

/// The volume that arms the slapper when it enters a head's trigger volume.
void Reach(Scene& scene, SceneObject& root, Slapper& slapper, const Settings& s) {
    // Hangs on the root, not on the hitter, so the volume stays at the hitting place while a joint
    // swings the hitter or a pivot holds it raised.
    SceneObject& reach = Child(scene, "Reach", root, {0.0f, s.height, s.reach});
    auto& volume = reach.AddComponent<BoxCollider>();
    volume.SetSize(s.triggerSize);
    volume.SetTrigger(true);
    reach.AddComponent<SlapTrigger>().slapper = &slapper;
}

/// The swinging part of a hand or kick: a body on a joint to a kinematic anchor on the arm.
RigidBody& SwingingHitter(Scene& scene, SceneObject& root, SceneObject& hitter,
                          const char* anchorName, const Settings& s) {
    // The inner face of the hitter: with reach 3.0 and a hitter 0.5 deep, z is 3.0 - 0.25 = 2.75,
    // where the arm ends.
    const Vector3 anchorAt{0.0f, s.height, s.reach - s.hitterSize.z * 0.5f};
    SceneObject& anchor = Child(scene, anchorName, root, anchorAt);
    RigidBodySettings fixed;
    fixed.isKinematic = true;
    fixed.useGravity = false;
    RigidBody& anchorBody = anchor.AddComponent<RigidBody>(fixed);

    RigidBodySettings swinging;
    swinging.mass = s.bodyMass;
    // Held by the bounce in (kinematic) until "OpenHand"; no gravity, so it hangs at its rest.
    swinging.isKinematic = true;
    swinging.useGravity = false;
    swinging.drag = s.bodyDrag;
    swinging.angularDrag = s.bodyAngularDrag;
    RigidBody& body = hitter.AddComponent<RigidBody>(swinging);
    auto& joint = hitter.AddComponent<CharacterJoint>();
    joint.SetConnectedBody(&anchorBody);
    // In the hitter's own axes this is the same point as the anchor body's origin, 0.25 behind a
    // centre at 3.0; moving one without the other would leave the joint pulled apart from the
    // start.
    joint.SetAnchor({0.0f, 0.0f, -s.hitterSize.z * 0.5f});
    joint.SetAxis({0.0f, 0.0f, 1.0f});
    joint.SetSwingAxis({0.0f, 1.0f, 0.0f});
    // Twist turns about the joint axis, here +z along the arm; negating the limit gives a range
    // around the rest pose, -15 to 15 for a limit of 15.
    joint.SetLowTwistLimit({-s.twistLimit, s.jointBounciness, 0.0f});
    joint.SetHighTwistLimit({s.twistLimit, s.jointBounciness, 0.0f});
    joint.SetSwing1Limit({s.swingLimit, s.jointBounciness, 0.0f});
    joint.SetSwing2Limit({s.swingLimit, s.jointBounciness, 0.0f});
    return body;
}

SceneObject& BuildCarried(Scene& scene, SceneObject& root, Slapper& slapper, SlapperKind kind,
                          const Settings& s) {
    Arm(scene, root, s.height, s.reach - s.hitterSize.z * 0.5f, s);
    SceneObject& hitter = Child(scene, "Hitter", root, {0.0f, s.height, s.reach});
    Hitter(hitter, slapper, s);
    if (kind == SlapperKind::Hand) {
        static_cast<Hand&>(slapper).hand = &SwingingHitter(scene, root, hitter, "Wrist", s);
    } else if (kind == SlapperKind::Kick) {
        static_cast<Kick&>(slapper).knee = &SwingingHitter(scene, root, hitter, "Knee", s);
    }
    return hitter;
}

SceneObject& BuildTopDown(Scene& scene, SceneObject& root, TopDownSlapper& slapper,
                          const Settings& s, SceneObject*& pivotOut) {
    // The volume sits on the root beside the slapper, whose OnTriggerBegin starts the swing; since
    // the root's origin is at the axis, the box is shifted to the hitting place through its
    // centre.
    auto& swingVolume = root.AddComponent<BoxCollider>();
    swingVolume.SetSize(s.swingTriggerSize);
    swingVolume.SetCenter({0.0f, s.height, s.reach});
    swingVolume.SetTrigger(true);
    // Lowered (z at 0) the implement hangs straight down, its hitting part on the hitting place.
    const float pivotHeight = s.height + s.implementLength;
    Arm(scene, root, pivotHeight, s.reach, s);
    SceneObject& pivot = Child(scene, "Pivot", root, {0.0f, pivotHeight, s.reach});
    pivot.GetTransform().SetLocalEulerAngles(s.pivotRestAngles);
    slapper.pivot = &pivot;
    pivotOut = &pivot;
    SceneObject& handle = Child(scene, "Handle", pivot, {0.0f, -s.implementLength * 0.5f, 0.0f});
    handle.GetTransform().SetLocalScale({s.armThickness, s.implementLength, s.armThickness});
    handle.AddComponent<MeshRenderer>(Mesh::Box, s.armColor);
    // With height and length both 1.1 the pivot is at 2.2 and the lowered hitter at 1.1. At a rest
    // z of 80 the hitter is raised to about 2.01 and lies about 1.08 toward +x.
    SceneObject& hitter = Child(scene, "Hitter", pivot, {0.0f, -s.implementLength, 0.0f});
    Hitter(hitter, slapper, s);
    return hitter;
}

SceneObject& BuildTopDownKick(Scene& scene, SceneObject& root, TopDownKick& kick, const Settings& s,
                              SceneObject*& pivotOut) {
    auto& swingVolume = root.AddComponent<BoxCollider>();
    swingVolume.SetSize(s.swingTriggerSize);
    swingVolume.SetCenter({0.0f, s.height, s.reach});
    swingVolume.SetTrigger(true);
    // Straightened (pivot at rest axes, base joint at 90, foot joint at 270) the leg hangs
    // straight down and the foot points outward, its centre on the hitting place.
    const float pivotZ = s.reach - s.hitterSize.z * 0.5f;
    Arm(scene, root, s.height + s.legLength, pivotZ, s);
    SceneObject& pivot = Child(scene, "Pivot", root, {0.0f, s.height + s.legLength, pivotZ});
    pivot.GetTransform().SetLocalEulerAngles(s.pivotRestAngles);
    kick.pivot = &pivot;
    pivotOut = &pivot;
    SceneObject& base = Child(scene, "BaseJoint", pivot, Vector3{0.0f});
    base.GetTransform().SetLocalEulerAngles(s.baseJointRestAngles);
    kick.baseJoint = &base;
    SceneObject& leg = Child(scene, "Leg", base, {0.0f, 0.0f, s.legLength * 0.5f});
    leg.GetTransform().SetLocalScale({s.armThickness, s.armThickness, s.legLength});
    leg.AddComponent<MeshRenderer>(Mesh::Box, s.armColor);
    SceneObject& foot = Child(scene, "FootJoint", base, {0.0f, 0.0f, s.legLength});
    foot.GetTransform().SetLocalEulerAngles(s.footJointRestAngles);
    kick.footJoint = &foot;
    // Kicked, the joint angles 90 and 270 add up to a full turn, so the foot's +z is the pivot's
    // again: from z 2.75, half a hitter depth of 0.25 leads to 3.0, the reach.
    SceneObject& hitter = Child(scene, "Hitter", foot, {0.0f, 0.0f, s.hitterSize.z * 0.5f});
    Hitter(hitter, kick, s);
    return hitter;
}

}  // namespace

Template SlapperRecipe::MakeTemplate(std::string name, SlapperType type, SlapperKind kind,
                                     SlapperRecipeSettings settings, Dress dress) {
    // Copied before `name` is moved into the template, because the builder needs the name again
    // for each root it creates.
    std::string rootName = name;
    return Template(std::move(name),
                    [rootName = std::move(rootName), type, kind, s = settings,
                     dress = std::move(dress)](Scene& scene, Transform* parent) -> SceneObject& {
                        SceneObject& root = scene.CreateObject(rootName, parent);
                        root.GetTransform().SetLocalScale(s.scale);
                        Slapper& slapper = AddSlapper(root, kind);
                        slapper.slapperType = type;
                        slapper.power = s.power;
                        slapper.currencyMultiplier = s.currencyMultiplier;
                        SceneObject* pivot = nullptr;
                        SceneObject* hitter = nullptr;
                        if (kind == SlapperKind::TopDown) {
                            hitter = &BuildTopDown(scene, root,
                                                   static_cast<TopDownSlapper&>(slapper), s, pivot);
                        } else if (kind == SlapperKind::TopDownKick) {
                            hitter = &BuildTopDownKick(
                                scene, root, static_cast<TopDownKick&>(slapper), s, pivot);
                        } else {
                            hitter = &BuildCarried(scene, root, slapper, kind, s);
                        }
                        Reach(scene, root, slapper, s);
                        // Runs last so that it sees the whole tree; an empty function is skipped
                        // because calling one throws. `pivot` is null for the carried kinds.
                        if (dress) {
                            dress(SlapperParts{scene, root, *hitter, pivot});
                        }
                        return root;
                    });
}
