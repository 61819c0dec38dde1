#include "content/SlapperTemplates.h"

#include <string>

#include "core/TemplateLibrary.h"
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

// Height at which the slappers meet the heads: between the smallest head's middle and the
// largest one's.
constexpr float kHitHeight = 1.1f;

Color Shade(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

/// What every slapper recipe needs while it builds one tree.
struct Build {
    Scene& scene;
    const SlappersConfig& all;
    const SlapperConfig& own;
    Slapper* slapper = nullptr;

    SceneObject& Node(const char* name, SceneObject& parent, Vector3 position,
                      Vector3 angles = Vector3{0.0f}) {
        SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
        object.GetTransform().SetLocalPosition(position);
        object.GetTransform().SetLocalEulerAngles(angles);
        return object;
    }
    SceneObject& Shape(const char* name, SceneObject& parent, Mesh mesh, Color color,
                       Vector3 position, Vector3 scale, Vector3 angles = Vector3{0.0f}) {
        SceneObject& object = Node(name, parent, position, angles);
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<MeshRenderer>(mesh, color);
        return object;
    }
    /// A solid box that slaps the heads it touches.
    BoxCollider& Hitter(SceneObject& object, Vector3 size, Vector3 center = Vector3{0.0f}) {
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetCenter(center);
        object.AddComponent<SlapCollisionHandler>().slapper = slapper;
        slapper->colliders.emplace_back(&box);
        return box;
    }
    /// A volume that arms the slapper when it enters a head's volume.
    void Arming(SceneObject& parent, Vector3 position, Vector3 size) {
        SceneObject& volume = Node("SlapTrigger", parent, position);
        auto& box = volume.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(true);
        volume.AddComponent<SlapTrigger>().slapper = slapper;
    }
    void Trail(SceneObject& parent, Vector3 position) {
        SceneObject& tip = Node("Trail", parent, position);
        auto& trail = tip.AddComponent<TrailRenderer>();
        trail.SetColor(own.trail);
        trail.SetTime(all.trailTime);
        trail.SetWidth(all.trailWidth);
        slapper->trails.emplace_back(&trail);
    }
    /// The beam from the hub out to where the implement is held, at `height`.
    void Arm(SceneObject& root, float height, float outTo) {
        const float from = 0.45f;
        Shape("Arm", root, Mesh::Box, all.armColor, {0.0f, height, (from + outTo) * 0.5f},
              {0.11f, 0.11f, outTo - from});
    }
    template <class T>
    T& Root(SceneObject& root, SlapperType type) {
        T& component = root.AddComponent<T>();
        component.slapperType = type;
        component.power = own.power;
        component.currencyMultiplier = own.currencyMultiplier;
        slapper = &component;
        return component;
    }
};

/// The part that hangs on a joint at the end of the arm and gives way under a slap; kinematic
/// until the slapper has bounced in.
RigidBody& Jointed(Build& b, SceneObject& root, SceneObject& part, Vector3 hinge) {
    SceneObject& socket = b.Node("Socket", root, hinge);
    RigidBodySettings fixed;
    fixed.isKinematic = true;
    fixed.useGravity = false;
    RigidBody& socketBody = socket.AddComponent<RigidBody>(fixed);

    RigidBodySettings loose;
    loose.mass = 0.4f;
    loose.isKinematic = true;
    loose.useGravity = false;
    loose.angularDrag = 6.0f;
    loose.drag = 2.0f;
    RigidBody& body = part.AddComponent<RigidBody>(loose);
    auto& joint = part.AddComponent<CharacterJoint>();
    joint.SetConnectedBody(&socketBody);
    joint.SetAnchor(hinge - part.GetTransform().LocalPosition());
    joint.SetAxis({0.0f, 0.0f, 1.0f});
    joint.SetSwingAxis({0.0f, 1.0f, 0.0f});
    joint.SetLowTwistLimit({-10.0f, 0.3f, 0.0f});
    joint.SetHighTwistLimit({10.0f, 0.3f, 0.0f});
    joint.SetSwing1Limit({25.0f, 0.3f, 0.0f});
    joint.SetSwing2Limit({15.0f, 0.3f, 0.0f});
    return body;
}

SceneObject& HandTree(Scene& scene, Transform* parent, const SlappersConfig& all) {
    const SlapperConfig& own = all.types[static_cast<size_t>(SlapperType::Hand)];
    Build b{scene, all, own};
    SceneObject& root = scene.CreateObject("Hand", parent);
    Hand& hand = b.Root<Hand>(root, SlapperType::Hand);
    const float reach = all.reach;
    b.Arm(root, kHitHeight, reach - 0.35f);

    // An open hand, palm toward where the rotor carries it, fingers pointing out of the ring.
    SceneObject& palm = b.Node("Palm", root, {0.0f, kHitHeight, reach});
    b.Shape("PalmMesh", palm, Mesh::Box, own.color, Vector3{0.0f}, {0.14f, 0.46f, 0.42f});
    for (int i = 0; i < 4; ++i) {
        const float y = -0.16f + 0.107f * static_cast<float>(i);
        const float length = i == 0 ? 0.22f : (i == 3 ? 0.26f : 0.3f);
        b.Shape("Finger", palm, Mesh::Capsule, own.color, {0.0f, y, 0.2f + length * 0.5f},
                {0.1f, length * 0.5f, 0.1f}, {90.0f, 0.0f, 0.0f});
    }
    b.Shape("Thumb", palm, Mesh::Capsule, own.color, {0.02f, 0.28f, 0.02f}, {0.1f, 0.13f, 0.1f},
            {-40.0f, 0.0f, 0.0f});
    b.Shape("Cuff", palm, Mesh::Cylinder, own.accent, {0.0f, 0.0f, -0.27f}, {0.3f, 0.07f, 0.52f},
            {90.0f, 0.0f, 0.0f});
    b.Hitter(palm, {0.2f, 0.5f, 0.8f}, {0.0f, 0.0f, 0.12f});
    hand.hand = &Jointed(b, root, palm, {0.0f, kHitHeight, reach - 0.35f});

    b.Arming(root, {0.1f, kHitHeight, reach + 0.05f}, {0.5f, 0.7f, 0.9f});
    b.Trail(root, {0.0f, kHitHeight, reach + 0.5f});
    return root;
}

SceneObject& KickTree(Scene& scene, Transform* parent, const SlappersConfig& all) {
    const SlapperConfig& own = all.types[static_cast<size_t>(SlapperType::Kick)];
    Build b{scene, all, own};
    SceneObject& root = scene.CreateObject("Kick", parent);
    Kick& kick = b.Root<Kick>(root, SlapperType::Kick);
    const float reach = all.reach;
    b.Arm(root, kHitHeight, reach - 0.9f);

    // A leg held out sideways: trouser from the hip, a sneaker at the end, sole toward travel.
    b.Shape("Hip", root, Mesh::Sphere, own.accent, {0.0f, kHitHeight, reach - 0.9f},
            Vector3{0.26f});
    b.Shape("Thigh", root, Mesh::Capsule, own.accent, {0.0f, kHitHeight, reach - 0.65f},
            {0.22f, 0.27f, 0.22f}, {90.0f, 0.0f, 0.0f});
    SceneObject& shin = b.Node("Shin", root, {0.0f, kHitHeight, reach - 0.1f});
    b.Shape("ShinMesh", shin, Mesh::Capsule, own.accent, {0.0f, 0.0f, -0.12f},
            {0.19f, 0.22f, 0.19f}, {90.0f, 0.0f, 0.0f});
    b.Shape("Shoe", shin, Mesh::Box, own.color, {0.05f, 0.0f, 0.2f}, {0.2f, 0.3f, 0.22f});
    b.Shape("Toe", shin, Mesh::Sphere, own.color, {0.05f, 0.13f, 0.2f}, {0.2f, 0.2f, 0.22f});
    b.Shape("Sole", shin, Mesh::Box, Shade(own.accent, 0.6f), {0.16f, 0.0f, 0.2f},
            {0.04f, 0.36f, 0.24f});
    b.Hitter(shin, {0.3f, 0.5f, 0.7f}, {0.05f, 0.0f, 0.05f});
    kick.knee = &Jointed(b, root, shin, {0.0f, kHitHeight, reach - 0.4f});

    b.Arming(root, {0.1f, kHitHeight, reach}, {0.5f, 0.7f, 0.9f});
    b.Trail(root, {0.0f, kHitHeight, reach + 0.3f});
    return root;
}

SceneObject& TopKickTree(Scene& scene, Transform* parent, const SlappersConfig& all) {
    const SlapperConfig& own = all.types[static_cast<size_t>(SlapperType::Kick2)];
    Build b{scene, all, own};
    SceneObject& root = scene.CreateObject("Kick2", parent);
    TopDownKick& kick = b.Root<TopDownKick>(root, SlapperType::Kick2);
    const float reach = all.reach;
    const float thigh = 0.5f;
    const float shin = 0.45f;
    const Vector3 hip{0.0f, kHitHeight, reach - thigh - shin};
    b.Arm(root, kHitHeight, hip.z);

    // A leg raised high that kicks down and out: the thigh turns from up to level, the shin
    // straightens, and the boot lands on the head.
    SceneObject& pivot = b.Node("Hip", root, hip, {0.0f, 0.0f, 330.0f});
    b.Shape("HipMesh", pivot, Mesh::Sphere, own.accent, Vector3{0.0f}, Vector3{0.26f});
    SceneObject& base = b.Node("Thigh", pivot, Vector3{0.0f}, {20.0f, 0.0f, 0.0f});
    b.Shape("ThighMesh", base, Mesh::Capsule, own.accent, {0.0f, thigh * 0.5f, 0.0f},
            {0.22f, thigh * 0.5f, 0.22f});
    SceneObject& foot = b.Node("Shin", base, {0.0f, thigh, 0.0f}, {300.0f, 0.0f, 0.0f});
    b.Shape("ShinMesh", foot, Mesh::Capsule, own.accent, {0.0f, 0.0f, shin * 0.45f},
            {0.19f, shin * 0.45f, 0.19f}, {90.0f, 0.0f, 0.0f});
    SceneObject& boot = b.Node("Boot", foot, {0.0f, 0.0f, shin});
    b.Shape("BootMesh", boot, Mesh::Box, own.color, Vector3{0.0f}, {0.24f, 0.26f, 0.34f});
    b.Shape("Lace", boot, Mesh::Box, own.accent, {0.0f, 0.0f, -0.12f}, {0.26f, 0.28f, 0.06f});
    b.Shape("Heel", boot, Mesh::Box, Shade(own.color, 0.6f), {0.0f, -0.16f, 0.0f},
            {0.26f, 0.06f, 0.36f});
    // Longer than the boot toward the head's middle and taller than it: the heads stand past
    // the hitting place, a slapped head swings further out, and the held kick stops a little
    // short of its straightened pose.
    b.Hitter(boot, {0.5f, 0.6f, 0.8f}, {0.0f, 0.0f, 0.17f});
    kick.pivot = &pivot;
    kick.baseJoint = &base;
    kick.footJoint = &foot;

    // The swing starts when a head is just ahead of where the boot comes down. The boot is on
    // the heads' path only for the hold, so the volume reaches no further ahead than the ring
    // carries a head during the kick and its hold at the rotor's starting speed: a head met
    // any sooner has not yet arrived when the boot goes back up.
    auto& ahead = root.AddComponent<BoxCollider>();
    ahead.SetTrigger(true);
    ahead.SetCenter({0.3f, kHitHeight, reach});
    ahead.SetSize({0.5f, 0.9f, 0.8f});
    b.Arming(root, {0.3f, kHitHeight, reach}, {0.9f, 1.2f, 1.0f});
    b.Trail(boot, Vector3{0.0f});
    return root;
}

/// The look of one implement that hangs from its pivot (along -y) and comes down from above.
struct Implement {
    const char* name;
    SlapperType type;
    float length;        ///< pivot to the middle of the hitting part
    Vector3 hitterSize;  ///< the box that slaps, at the end
};

void DressImplement(Build& b, const Implement& kind, SceneObject& pivot, SceneObject& end) {
    const SlapperConfig& own = b.own;
    const float L = kind.length;
    switch (kind.type) {
        case SlapperType::Pan:
            b.Shape("Handle", pivot, Mesh::Cylinder, own.accent, {0.0f, -0.25f, 0.0f},
                    {0.07f, 0.25f, 0.07f});
            b.Shape("Pan", end, Mesh::Cylinder, own.color, Vector3{0.0f}, {0.64f, 0.04f, 0.64f},
                    {0.0f, 0.0f, 90.0f});
            b.Shape("Rim", end, Mesh::Cylinder, Shade(own.color, 1.6f), {-0.02f, 0.0f, 0.0f},
                    {0.7f, 0.02f, 0.7f}, {0.0f, 0.0f, 90.0f});
            break;
        case SlapperType::Bat:
            b.Shape("Grip", pivot, Mesh::Cylinder, own.accent, {0.0f, -0.18f, 0.0f},
                    {0.07f, 0.18f, 0.07f});
            b.Shape("Knob", pivot, Mesh::Sphere, own.accent, {0.0f, -0.02f, 0.0f}, Vector3{0.1f});
            b.Shape("Taper", pivot, Mesh::Cylinder, own.color, {0.0f, -0.45f, 0.0f},
                    {0.1f, 0.12f, 0.1f});
            b.Shape("Barrel", end, Mesh::Capsule, own.color, {0.0f, 0.0f, 0.0f},
                    {0.17f, 0.3f, 0.17f});
            break;
        case SlapperType::Shovel:
            b.Shape("Grip", pivot, Mesh::Box, own.accent, {0.0f, 0.0f, 0.0f}, {0.06f, 0.05f, 0.2f});
            b.Shape("Shaft", pivot, Mesh::Cylinder, own.accent, {0.0f, -(L - 0.2f) * 0.5f, 0.0f},
                    {0.06f, (L - 0.2f) * 0.5f, 0.06f});
            b.Shape("Blade", end, Mesh::Box, own.color, {0.0f, -0.03f, 0.0f},
                    {0.05f, 0.42f, 0.36f});
            b.Shape("Collar", end, Mesh::Cylinder, own.color, {0.0f, 0.2f, 0.0f},
                    {0.09f, 0.06f, 0.09f});
            break;
        case SlapperType::SledgeHammer:
        default:
            b.Shape("Shaft", pivot, Mesh::Cylinder, own.accent, {0.0f, -L * 0.5f, 0.0f},
                    {0.08f, L * 0.5f, 0.08f});
            b.Shape("Head", end, Mesh::Box, own.color, Vector3{0.0f}, {0.56f, 0.3f, 0.3f});
            b.Shape("Face", end, Mesh::Box, Shade(own.color, 1.5f), {0.28f, 0.0f, 0.0f},
                    {0.03f, 0.26f, 0.26f});
            break;
    }
}

SceneObject& ImplementTree(Scene& scene, Transform* parent, const SlappersConfig& all,
                           const Implement& kind) {
    const SlapperConfig& own = all.types[static_cast<size_t>(kind.type)];
    Build b{scene, all, own};
    SceneObject& root = scene.CreateObject(kind.name, parent);
    TopDownSlapper& slapper = b.Root<TopDownSlapper>(root, kind.type);
    const float reach = all.reach;
    const float pivotHeight = kHitHeight + kind.length;
    b.Arm(root, pivotHeight, reach);
    b.Shape("Hub", root, Mesh::Sphere, all.armColor, {0.0f, pivotHeight, reach}, Vector3{0.16f});

    // Held up ahead at rest; the swing turns the z angle to 0 and the implement hangs down.
    SceneObject& pivot = b.Node("Pivot", root, {0.0f, pivotHeight, reach}, {0.0f, 0.0f, 100.0f});
    SceneObject& end = b.Node("Striker", pivot, {0.0f, -kind.length, 0.0f});
    DressImplement(b, kind, pivot, end);
    b.Hitter(end, kind.hitterSize);
    slapper.pivot = &pivot;

    auto& ahead = root.AddComponent<BoxCollider>();
    ahead.SetTrigger(true);
    ahead.SetCenter({0.45f, kHitHeight, reach});
    ahead.SetSize({0.5f, 0.9f, 0.8f});
    b.Arming(root, {0.3f, kHitHeight, reach}, {0.9f, 1.2f, 1.0f});
    b.Trail(end, Vector3{0.0f});
    return root;
}

Template ImplementTemplate(const SlappersConfig& all, Implement kind) {
    return Template(kind.name, [all, kind](Scene& scene, Transform* parent) -> SceneObject& {
        return ImplementTree(scene, parent, all, kind);
    });
}

}  // namespace

void AddSlapperTemplates(TemplateLibrary& library, const GameConfig& config) {
    const SlappersConfig all = config.slappers;
    library.hand = Template("Hand", [all](Scene& scene, Transform* parent) -> SceneObject& {
        return HandTree(scene, parent, all);
    });
    library.kick = Template("Kick", [all](Scene& scene, Transform* parent) -> SceneObject& {
        return KickTree(scene, parent, all);
    });
    library.kick2 = Template("Kick2", [all](Scene& scene, Transform* parent) -> SceneObject& {
        return TopKickTree(scene, parent, all);
    });
    library.pan = ImplementTemplate(all, {"Pan", SlapperType::Pan, 0.85f, {0.14f, 0.64f, 0.64f}});
    library.bat = ImplementTemplate(all, {"Bat", SlapperType::Bat, 0.95f, {0.22f, 0.64f, 0.22f}});
    library.shovel =
        ImplementTemplate(all, {"Shovel", SlapperType::Shovel, 1.0f, {0.14f, 0.44f, 0.38f}});
    library.sledgeHammer = ImplementTemplate(
        all, {"SledgeHammer", SlapperType::SledgeHammer, 1.0f, {0.58f, 0.32f, 0.32f}});
}
