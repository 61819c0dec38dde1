#include "content/SlapperTemplates.h"

#include "content/MeshPiece.h"
#include "core/TemplateLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "slappers/SlapperRecipe.h"
#include "slappers/TopDownKick.h"

namespace {

// Hip to knee of the side kick, whose arm stops short of the knee by this much.
constexpr float kSideKickThigh = 0.5f;

// Scales red, green and blue and leaves alpha alone. Factors above 1 brighten and nothing is
// clamped here, so a channel of 0.8 shaded by 1.6 comes out as 1.28.
Color Shade(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// Takes the parent as a reference, so every piece made through here hangs under an existing part
// and moves with it; position, scale and angles are in that part's axes.
SceneObject& Shape(Scene& scene, const char* name, SceneObject& parent, Mesh mesh, Color color,
                   Vector3 position, Vector3 scale, Vector3 angles = Vector3{0.0f}) {
    return MeshPiece(scene, name, &parent.GetTransform(), mesh, color, position, scale, angles);
}

// Where each slapper's trail starts, in its hitting part's axes: at the fingertips, the toe,
// or the middle of the implement.
Vector3 TrailOffsetOf(SlapperType type) {
    switch (type) {
        case SlapperType::Hand:
            // Equals the far end of the longest fingers in DressHand, 0.2 plus a length of 0.3, so
            // the two must be changed together.
            return {0.0f, 0.0f, 0.5f};
        case SlapperType::Kick:
            return {0.0f, 0.0f, 0.3f};
        // The kick from above lands here too: its trail starts at the centre of the boot.
        default:
            return Vector3{0.0f};
    }
}

SlapperKind KindOf(SlapperType type) {
    switch (type) {
        case SlapperType::Hand:
            return SlapperKind::Hand;
        case SlapperType::Kick:
            return SlapperKind::Kick;
        case SlapperType::Kick2:
            return SlapperKind::TopDownKick;
        // Pan, bat, shovel and sledge hammer share this kind. A new type also ends up here unless
        // it gets a case of its own.
        default:
            return SlapperKind::TopDown;
    }
}

SlapperRecipeSettings SettingsOf(const SlappersConfig& all, SlapperType type) {
    const SlapperConfig& own = all.types[static_cast<size_t>(type)];
    SlapperRecipeSettings s;
    s.power = own.power;
    s.currencyMultiplier = own.currencyMultiplier;
    s.reach = all.reach;
    s.height = all.hitHeight;
    s.hitterSize = own.hitterSize;
    s.hitterCenter = own.hitterCenter;
    s.triggerSize = own.triggerSize;
    s.triggerOffset = own.triggerOffset;
    s.armThickness = all.armThickness;
    s.armFrom = all.hubRadius;
    s.armColor = all.armColor;
    s.hitterColor = own.color;
    s.trailTime = all.trailTime;
    s.trailWidth = all.trailWidth;
    s.trailMaxSpeed = all.trailMaxSpeed;
    s.trailColor = own.trail;
    s.trailOffset = TrailOffsetOf(type);
    s.bodyMass = own.mass;
    s.bodyDrag = own.drag;
    s.bodyAngularDrag = own.angularDrag;
    s.hingeDistance = own.hingeDistance;
    s.swing1Limit = own.swing1Limit;
    s.swing2Limit = own.swing2Limit;
    s.twistLimit = own.twistLimit;
    s.jointBounciness = own.jointBounciness;
    s.implementLength = own.implementLength;
    s.pivotRestAngles = own.pivotRestAngles;
    s.swingTriggerSize = own.swingTriggerSize;
    s.swingTriggerOffset = own.swingTriggerOffset;
    s.legLength = own.legLength;
    s.footLength = own.footLength;
    s.baseJointRestAngles = own.baseJointRestAngles;
    s.footJointRestAngles = own.footJointRestAngles;
    // The side kick's arm ends at the hip; the thigh (looks only) runs from there to the knee.
    s.armGap = type == SlapperType::Kick ? kSideKickThigh : 0.0f;
    return s;
}

/// An open hand, palm toward where the rotor carries it, fingers pointing out of the ring.
void DressHand(const SlapperParts& p, const SlapperConfig& own) {
    // Stacks four fingers along y at -0.16, -0.053, 0.054 and 0.161, the two outer ones shorter.
    // The 90 degree turn about x lays each capsule along z, and its centre sits half a length past
    // 0.2, so a finger of 0.3 is centred at 0.35 and all four share the same base.
    for (int i = 0; i < 4; ++i) {
        const float y = -0.16f + 0.107f * static_cast<float>(i);
        const float length = i == 0 ? 0.22f : (i == 3 ? 0.26f : 0.3f);
        Shape(p.scene, "Finger", p.hitter, Mesh::Capsule, own.color,
              {0.0f, y, 0.2f + length * 0.5f}, {0.1f, length * 0.5f, 0.1f}, {90.0f, 0.0f, 0.0f});
    }
    Shape(p.scene, "PalmMesh", p.hitter, Mesh::Box, own.color, Vector3{0.0f},
          {0.14f, 0.46f, 0.42f});
    Shape(p.scene, "Thumb", p.hitter, Mesh::Capsule, own.color, {0.02f, 0.28f, 0.02f},
          {0.1f, 0.13f, 0.1f}, {-40.0f, 0.0f, 0.0f});
    Shape(p.scene, "Cuff", p.hitter, Mesh::Cylinder, own.accent, {0.0f, 0.0f, -0.27f},
          {0.3f, 0.07f, 0.52f}, {90.0f, 0.0f, 0.0f});
}

/// A leg held out sideways: trouser from the hip, a sneaker at the end, sole toward travel.
void DressKick(const SlapperParts& p, const SlapperConfig& own, const SlapperRecipeSettings& s) {
    // The knee lies `hingeDistance` short of the full reach, and the hip lies `armGap` further in.
    // With a reach of 3, a hinge distance of 0.8 and the gap of 0.5, the knee is at z 2.2, the hip
    // at 1.7 and the thigh's centre at 1.95.
    const float hinge = s.reach - s.hingeDistance;
    const float hip = hinge - s.armGap;
    // Hip and thigh hang on the root and so stay rigid with the arm, while the shin and shoe below
    // hang on the hitting part and move with its joint.
    Shape(p.scene, "Hip", p.root, Mesh::Sphere, own.accent, {0.0f, s.height, hip}, Vector3{0.26f});
    Shape(p.scene, "Thigh", p.root, Mesh::Capsule, own.accent,
          {0.0f, s.height, (hip + hinge) * 0.5f}, {0.22f, s.armGap * 0.5f + 0.02f, 0.22f},
          {90.0f, 0.0f, 0.0f});
    // The shoe sits a little inside the hitting part's centre, the sole toward travel.
    Shape(p.scene, "ShinMesh", p.hitter, Mesh::Capsule, own.accent, {0.0f, 0.0f, -0.22f},
          {0.19f, 0.22f, 0.19f}, {90.0f, 0.0f, 0.0f});
    Shape(p.scene, "Shoe", p.hitter, Mesh::Box, own.color, {0.05f, 0.0f, 0.1f},
          {0.2f, 0.3f, 0.22f});
    Shape(p.scene, "Toe", p.hitter, Mesh::Sphere, own.color, {0.05f, 0.13f, 0.1f},
          {0.2f, 0.2f, 0.22f});
    // Lies further toward +x than the shoe, on the side that leads as the rotor turns. It is a
    // darker shade of the trouser colour, not of the shoe's.
    Shape(p.scene, "Sole", p.hitter, Mesh::Box, Shade(own.accent, 0.6f), {0.16f, 0.0f, 0.1f},
          {0.04f, 0.36f, 0.24f});
}

/// A leg raised high that kicks down and out: the thigh turns from up to level, the shin
/// straightens, and the boot lands on the head.
void DressTopKick(const SlapperParts& p, const SlapperConfig& own, const SlapperRecipeSettings& s) {
    // The joints are read from the TopDownKick on the root, so that component must be attached,
    // with both joints set, before this dressing runs.
    auto* kick = p.root.GetComponent<TopDownKick>();
    SceneObject& base = *kick->baseJoint;
    SceneObject& foot = *kick->footJoint;
    Shape(p.scene, "HipMesh", *p.pivot, Mesh::Sphere, own.accent, Vector3{0.0f}, Vector3{0.26f});
    // The thigh extends along +y of the base joint and the shin along +z of the foot joint, each
    // starting at its joint, so turning a joint swings its mesh about the end and not the middle.
    Shape(p.scene, "ThighMesh", base, Mesh::Capsule, own.accent, {0.0f, s.legLength * 0.5f, 0.0f},
          {0.22f, s.legLength * 0.5f, 0.22f});
    // The factor 0.45 serves as both offset and half-length, so the shin stops at 90% of
    // `footLength`: with 0.8 it is centred at 0.36 and ends at 0.72, where the boot takes over.
    Shape(p.scene, "ShinMesh", foot, Mesh::Capsule, own.accent, {0.0f, 0.0f, s.footLength * 0.45f},
          {0.19f, s.footLength * 0.45f, 0.19f}, {90.0f, 0.0f, 0.0f});
    Shape(p.scene, "BootMesh", p.hitter, Mesh::Box, own.color, Vector3{0.0f},
          {0.24f, 0.26f, 0.34f});
    Shape(p.scene, "Lace", p.hitter, Mesh::Box, own.accent, {0.0f, 0.0f, -0.12f},
          {0.26f, 0.28f, 0.06f});
    Shape(p.scene, "Heel", p.hitter, Mesh::Box, Shade(own.color, 0.6f), {0.0f, -0.16f, 0.0f},
          {0.26f, 0.06f, 0.36f});
}

/// An implement that hangs from its pivot (along -y) and comes down from above: its handle on
/// the pivot, its business end on the hitting part.
void DressImplement(const SlapperParts& p, SlapperType type, const SlapperConfig& own,
                    const SlapperRecipeSettings& s, Color hub) {
    Scene& scene = p.scene;
    SceneObject& pivot = *p.pivot;
    SceneObject& end = p.hitter;
    const float L = s.implementLength;
    // The hub is a child of the root, not of the pivot, so it stays still while the implement
    // swings. Reusing the pivot's local position puts it on the pivot as long as the pivot is a
    // direct child of the root.
    Shape(scene, "Hub", p.root, Mesh::Sphere, hub, pivot.GetTransform().LocalPosition(),
          Vector3{0.16f});
    switch (type) {
        case SlapperType::Pan:
            // The handle has a fixed size, as do the bat's grip and taper; the shafts of the
            // shovel and the hammer follow `L` instead.
            Shape(scene, "Handle", pivot, Mesh::Cylinder, own.accent, {0.0f, -0.25f, 0.0f},
                  {0.07f, 0.25f, 0.07f});
            // Turned 90 degrees about z so that the flat face of the disc looks along x, the
            // direction of travel. The rim is wider but thinner and set slightly back, so it shows
            // as a brighter edge around the pan.
            Shape(scene, "Pan", end, Mesh::Cylinder, own.color, Vector3{0.0f},
                  {0.64f, 0.04f, 0.64f}, {0.0f, 0.0f, 90.0f});
            Shape(scene, "Rim", end, Mesh::Cylinder, Shade(own.color, 1.6f), {-0.02f, 0.0f, 0.0f},
                  {0.7f, 0.02f, 0.7f}, {0.0f, 0.0f, 90.0f});
            break;
        case SlapperType::Bat:
            Shape(scene, "Grip", pivot, Mesh::Cylinder, own.accent, {0.0f, -0.18f, 0.0f},
                  {0.07f, 0.18f, 0.07f});
            Shape(scene, "Knob", pivot, Mesh::Sphere, own.accent, {0.0f, -0.02f, 0.0f},
                  Vector3{0.1f});
            Shape(scene, "Taper", pivot, Mesh::Cylinder, own.color, {0.0f, -0.45f, 0.0f},
                  {0.1f, 0.12f, 0.1f});
            Shape(scene, "Barrel", end, Mesh::Capsule, own.color, Vector3{0.0f},
                  {0.17f, 0.3f, 0.17f});
            break;
        case SlapperType::Shovel:
            Shape(scene, "Grip", pivot, Mesh::Box, own.accent, Vector3{0.0f}, {0.06f, 0.05f, 0.2f});
            // The shaft stops 0.2 short of the full length, level with the collar that sits 0.2
            // above the blade's centre. With `L` at 1.2 it is centred at -0.5 and ends at -1.0.
            Shape(scene, "Shaft", pivot, Mesh::Cylinder, own.accent,
                  {0.0f, -(L - 0.2f) * 0.5f, 0.0f}, {0.06f, (L - 0.2f) * 0.5f, 0.06f});
            Shape(scene, "Blade", end, Mesh::Box, own.color, {0.0f, -0.03f, 0.0f},
                  {0.05f, 0.42f, 0.36f});
            Shape(scene, "Collar", end, Mesh::Cylinder, own.color, {0.0f, 0.2f, 0.0f},
                  {0.09f, 0.06f, 0.09f});
            break;
        case SlapperType::SledgeHammer:
        // Any type without a case above is drawn as the hammer.
        default:
            Shape(scene, "Shaft", pivot, Mesh::Cylinder, own.accent, {0.0f, -L * 0.5f, 0.0f},
                  {0.08f, L * 0.5f, 0.08f});
            Shape(scene, "Head", end, Mesh::Box, own.color, Vector3{0.0f}, {0.56f, 0.3f, 0.3f});
            // A thin bright plate at the +x end of the head, the end that leads as the rotor
            // turns.
            Shape(scene, "Face", end, Mesh::Box, Shade(own.color, 1.5f), {0.28f, 0.0f, 0.0f},
                  {0.03f, 0.26f, 0.26f});
            break;
    }
}

// The dressing callback captures its settings and colours by value, because `s` and `hub` are
// locals that end with this call and the callback may run after it. Changing the config later
// therefore does not alter how an existing template is dressed.
Template SlapperTemplate(const char* name, SlapperType type, const SlappersConfig& all) {
    const SlapperConfig& own = all.types[static_cast<size_t>(type)];
    const SlapperRecipeSettings s = SettingsOf(all, type);
    const Color hub = all.armColor;
    return SlapperRecipe::MakeTemplate(name, type, KindOf(type), s,
                                       [type, own, s, hub](const SlapperParts& parts) {
                                           switch (type) {
                                               case SlapperType::Hand:
                                                   DressHand(parts, own);
                                                   break;
                                               case SlapperType::Kick:
                                                   DressKick(parts, own, s);
                                                   break;
                                               case SlapperType::Kick2:
                                                   DressTopKick(parts, own, s);
                                                   break;
                                               // The four implements share one function, which
                                               // chooses among them by `type` itself.
                                               default:
                                                   DressImplement(parts, type, own, s, hub);
                                                   break;
                                           }
                                       });
}

}  // namespace

// Each library field is assigned a fresh template, so calling this again replaces the earlier
// ones. A new slapper type needs a line here as well as its entry in `types`.
void AddSlapperTemplates(TemplateLibrary& library, const GameConfig& config) {
    const SlappersConfig& all = config.slappers;
    library.hand = SlapperTemplate("Hand", SlapperType::Hand, all);
    library.kick = SlapperTemplate("Kick", SlapperType::Kick, all);
    library.kick2 = SlapperTemplate("Kick2", SlapperType::Kick2, all);
    library.pan = SlapperTemplate("Pan", SlapperType::Pan, all);
    library.bat = SlapperTemplate("Bat", SlapperType::Bat, all);
    library.shovel = SlapperTemplate("Shovel", SlapperType::Shovel, all);
    library.sledgeHammer = SlapperTemplate("SledgeHammer", SlapperType::SledgeHammer, all);
}
