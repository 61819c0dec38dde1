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

/// The look of the arm: a bar from armFrom out to `outTo` less armGap, at `height`.
void Arm(Scene& scene, SceneObject& root, float height, float outTo, const Settings& s) {
    const float to = outTo - s.armGap;
    if (to <= s.armFrom) {
        return;
    }
    SceneObject& arm = Child(scene, "Arm", root, {0.0f, height, (s.armFrom + to) * 0.5f});
    arm.GetTransform().SetLocalScale({s.armThickness, s.armThickness, to - s.armFrom});
    arm.AddComponent<MeshRenderer>(Mesh::Box, s.armColor);
}

/// The recipe's own plain look of a part: a box of `size` centred at `center`, for templates
/// without a dress.
void PlainLook(SceneObject& part, Vector3 center, Vector3 size, Color color, bool dressed) {
    if (dressed) {
        return;
    }
    SceneObject& look = part.GetScene().CreateObject("Look", &part.GetTransform());
    look.GetTransform().SetLocalPosition(center);
    look.GetTransform().SetLocalScale(size);
    look.AddComponent<MeshRenderer>(Mesh::Box, color);
}

/// The hitting part's collider, slap handler and trail on `hitter`.
void Hitter(SceneObject& hitter, Slapper& slapper, const Settings& s, bool dressed) {
    auto& box = hitter.AddComponent<BoxCollider>();
    box.SetSize(s.hitterSize);
    box.SetCenter(s.hitterCenter);
    slapper.colliders.emplace_back(&box);
    hitter.AddComponent<SlapCollisionHandler>().slapper = &slapper;
    PlainLook(hitter, s.hitterCenter, s.hitterSize, s.hitterColor, dressed);
    SceneObject& tip = hitter.GetScene().CreateObject("Trail", &hitter.GetTransform());
    tip.GetTransform().SetLocalPosition(s.trailOffset);
    auto& trail = tip.AddComponent<TrailRenderer>();
    trail.SetTime(s.trailTime);
    trail.SetWidth(s.trailWidth);
    trail.SetMaxSpeed(s.trailMaxSpeed);
    trail.SetColor(s.trailColor);
    slapper.trails.emplace_back(&trail);
}

/// The volume that arms the slapper when it enters a head's trigger volume.
void Reach(Scene& scene, SceneObject& root, Slapper& slapper, const Settings& s) {
    SceneObject& reach =
        Child(scene, "Reach", root, Vector3{0.0f, s.height, s.reach} + s.triggerOffset);
    auto& volume = reach.AddComponent<BoxCollider>();
    volume.SetSize(s.triggerSize);
    volume.SetTrigger(true);
    reach.AddComponent<SlapTrigger>().slapper = &slapper;
}

/// The swinging part of a hand or kick: a body on a joint to a kinematic anchor on the arm.
RigidBody& SwingingHitter(Scene& scene, SceneObject& root, SceneObject& hitter,
                          const char* anchorName, const Settings& s) {
    const Vector3 anchorAt{0.0f, s.height, s.reach - s.hingeDistance};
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
    joint.SetAnchor({0.0f, 0.0f, -s.hingeDistance});
    joint.SetAxis({0.0f, 0.0f, 1.0f});
    joint.SetSwingAxis({0.0f, 1.0f, 0.0f});
    joint.SetLowTwistLimit({-s.twistLimit, s.jointBounciness, 0.0f});
    joint.SetHighTwistLimit({s.twistLimit, s.jointBounciness, 0.0f});
    joint.SetSwing1Limit({s.swing1Limit, s.jointBounciness, 0.0f});
    joint.SetSwing2Limit({s.swing2Limit, s.jointBounciness, 0.0f});
    return body;
}

SceneObject& BuildCarried(Scene& scene, SceneObject& root, Slapper& slapper, SlapperKind kind,
                          const Settings& s, bool dressed) {
    Arm(scene, root, s.height, s.reach - s.hingeDistance, s);
    SceneObject& hitter = Child(scene, "Hitter", root, {0.0f, s.height, s.reach});
    Hitter(hitter, slapper, s, dressed);
    if (kind == SlapperKind::Hand) {
        static_cast<Hand&>(slapper).hand = &SwingingHitter(scene, root, hitter, "Wrist", s);
    } else if (kind == SlapperKind::Kick) {
        static_cast<Kick&>(slapper).knee = &SwingingHitter(scene, root, hitter, "Knee", s);
    }
    return hitter;
}

/// The volume on the slapper's own object whose meeting a head's collider starts the swing.
void SwingVolume(SceneObject& root, const Settings& s) {
    auto& swingVolume = root.AddComponent<BoxCollider>();
    swingVolume.SetSize(s.swingTriggerSize);
    swingVolume.SetCenter(Vector3{0.0f, s.height, s.reach} + s.swingTriggerOffset);
    swingVolume.SetTrigger(true);
}

SceneObject& BuildTopDown(Scene& scene, SceneObject& root, TopDownSlapper& slapper,
                          const Settings& s, bool dressed, SceneObject*& pivotOut) {
    SwingVolume(root, s);
    // Lowered (z at 0) the implement hangs straight down, its hitting part on the hitting place.
    const float pivotHeight = s.height + s.implementLength;
    Arm(scene, root, pivotHeight, s.reach, s);
    SceneObject& pivot = Child(scene, "Pivot", root, {0.0f, pivotHeight, s.reach});
    pivot.GetTransform().SetLocalEulerAngles(s.pivotRestAngles);
    slapper.pivot = &pivot;
    pivotOut = &pivot;
    PlainLook(pivot, {0.0f, -s.implementLength * 0.5f, 0.0f},
              {s.armThickness, s.implementLength, s.armThickness}, s.armColor, dressed);
    SceneObject& hitter = Child(scene, "Hitter", pivot, {0.0f, -s.implementLength, 0.0f});
    Hitter(hitter, slapper, s, dressed);
    return hitter;
}

SceneObject& BuildTopDownKick(Scene& scene, SceneObject& root, TopDownKick& kick, const Settings& s,
                              bool dressed, SceneObject*& pivotOut) {
    SwingVolume(root, s);
    // Kicked (pivot at identity, base joint at 90, foot joint at 270) the thigh and the shin lie
    // level and point out, the hitting part's centre on the hitting place.
    const float hipZ = s.reach - s.legLength - s.footLength;
    Arm(scene, root, s.height, hipZ, s);
    SceneObject& pivot = Child(scene, "Pivot", root, {0.0f, s.height, hipZ});
    pivot.GetTransform().SetLocalEulerAngles(s.pivotRestAngles);
    kick.pivot = &pivot;
    pivotOut = &pivot;
    SceneObject& base = Child(scene, "BaseJoint", pivot, Vector3{0.0f});
    base.GetTransform().SetLocalEulerAngles(s.baseJointRestAngles);
    kick.baseJoint = &base;
    PlainLook(base, {0.0f, s.legLength * 0.5f, 0.0f}, {s.armThickness, s.legLength, s.armThickness},
              s.armColor, dressed);
    SceneObject& foot = Child(scene, "FootJoint", base, {0.0f, s.legLength, 0.0f});
    foot.GetTransform().SetLocalEulerAngles(s.footJointRestAngles);
    kick.footJoint = &foot;
    PlainLook(foot, {0.0f, 0.0f, s.footLength * 0.5f},
              {s.armThickness, s.armThickness, s.footLength}, s.armColor, dressed);
    SceneObject& hitter = Child(scene, "Hitter", foot, {0.0f, 0.0f, s.footLength});
    Hitter(hitter, kick, s, dressed);
    return hitter;
}

}  // namespace

Template SlapperRecipe::MakeTemplate(std::string name, SlapperType type, SlapperKind kind,
                                     SlapperRecipeSettings settings, Dress dress) {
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
                        const bool dressed = static_cast<bool>(dress);
                        if (kind == SlapperKind::TopDown) {
                            hitter =
                                &BuildTopDown(scene, root, static_cast<TopDownSlapper&>(slapper), s,
                                              dressed, pivot);
                        } else if (kind == SlapperKind::TopDownKick) {
                            hitter = &BuildTopDownKick(
                                scene, root, static_cast<TopDownKick&>(slapper), s, dressed, pivot);
                        } else {
                            hitter = &BuildCarried(scene, root, slapper, kind, s, dressed);
                        }
                        Reach(scene, root, slapper, s);
                        if (dress) {
                            dress(SlapperParts{scene, root, *hitter, pivot});
                        }
                        return root;
                    });
}
