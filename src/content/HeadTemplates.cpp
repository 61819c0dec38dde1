/*
 * Registers a template for each configured head kind, plus one for the slot the heads stand in.
 * HeadRecipe makes each head template from settings derived from the kind's numbers and from a
 * dressing callback that works on the built parts. The callback gives the skin variants the kind's
 * mesh, adds a face and a topping, and sets one joint limit. The dressing is measured in multiples
 * of r, half the configured size, so one set of proportions serves heads of different sizes. The
 * callbacks hold copies of the numbers they need and keep no reference to the config.
 */
#include "content/HeadTemplates.h"

#include <cmath>
#include <string>

#include "content/MeshPiece.h"
#include "core/TemplateLibrary.h"
#include "heads/HeadRecipe.h"
#include "levels/GameLevel.h"
#include "levels/HeadSlot.h"
#include "platform/math/Math.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {

// The neck every head stands on, the same height for all so that the slappers meet every kind.
constexpr float kNeckHeight = 0.72f;

SceneObject& Piece(Scene& scene, const char* name, SceneObject& parent, Mesh mesh, Color color,
                   Vector3 position, Vector3 scale, Vector3 angles = Vector3{0.0f}) {
    return MeshPiece(scene, name, &parent.GetTransform(), mesh, color, position, scale, angles);
}

/// The outline of a kind: which mesh its skin variants use, their scale, and how far ahead of
/// the centre the face lies (as a share of the radius).
struct Outline {
    Mesh mesh;
    Vector3 scale;  ///< in units of the radius
    float faceDepth;
};

// An unlisted shape falls through to the sphere. Scales and depth are multiplied by r later: an
// Egg with a size of 1 m has r = 0.5, so its variants get the scale 0.85, 1.2, 0.85 and its face
// lies 0.4 m ahead of the centre.
Outline OutlineOf(HeadShape shape) {
    switch (shape) {
        case HeadShape::Egg:
            return {Mesh::Sphere, {1.7f, 2.4f, 1.7f}, 0.8f};
        case HeadShape::Box:
            return {Mesh::Box, {1.8f, 1.8f, 1.8f}, 0.92f};
        case HeadShape::Barrel:
            return {Mesh::Cylinder, {1.9f, 1.0f, 1.9f}, 0.96f};
        case HeadShape::Sphere:
        default:
            return {Mesh::Sphere, {2.0f, 2.0f, 2.0f}, 0.86f};
    }
}

// The pieces hang on the skull itself, not on a skin variant, so one face serves whichever variant
// a head shows. `depth` comes from the outline, which keeps the features at the surface of boxes
// and barrels as well as balls.
void Face(Scene& scene, SceneObject& skull, float r, float depth) {
    // The face looks out of the ring, along the head's forward: the row nearest the camera
    // shows its faces.
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color dark{0.1f, 0.08f, 0.08f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& eye = Piece(scene, "Eye", skull, Mesh::Sphere, white,
                                 {side * 0.36f * r, 0.22f * r, depth * r}, Vector3{0.42f * r});
        // Replaces the uniform scale passed above: the eye ends up taller than wide and flattened
        // from front to back.
        eye.GetTransform().SetLocalScale({0.42f * r, 0.5f * r, 0.3f * r});
        // The pupil's centre lies 0.13r further out than the eye's, so it shows in front of the
        // white, and slightly nearer the middle of the face.
        Piece(scene, "Pupil", skull, Mesh::Sphere, dark,
              {side * 0.33f * r, 0.2f * r, (depth + 0.13f) * r}, Vector3{0.2f * r});
    }
    Piece(scene, "Nose", skull, Mesh::Sphere, {0.92f, 0.5f, 0.45f, 1.0f},
          {0.0f, -0.05f * r, (depth + 0.12f) * r}, Vector3{0.26f * r});
    Piece(scene, "Mouth", skull, Mesh::Box, dark, {0.0f, -0.42f * r, (depth - 0.02f) * r},
          {0.5f * r, 0.09f * r, 0.1f * r});
}

// Proportions depend on r alone and not on the outline, so a topping sits at the same height on an
// egg as on a box of the same size. None adds nothing.
void Topping(Scene& scene, SceneObject& skull, float r, const HeadLookConfig& look) {
    const Color c = look.toppingColor;
    switch (look.topping) {
        case HeadTopping::Ears:
            for (float side : {-1.0f, 1.0f}) {
                Piece(scene, "Ear", skull, Mesh::Sphere, c, {side * 0.98f * r, 0.05f * r, 0.0f},
                      {0.3f * r, 0.55f * r, 0.45f * r});
            }
            break;
        case HeadTopping::Cap:
            Piece(scene, "Cap", skull, Mesh::Sphere, c, {0.0f, 0.62f * r, 0.0f},
                  {2.08f * r, 1.0f * r, 2.08f * r});
            Piece(scene, "Brim", skull, Mesh::Box, c, {0.0f, 0.55f * r, 0.95f * r},
                  {1.3f * r, 0.1f * r, 0.9f * r});
            break;
        case HeadTopping::Mohawk:
            // Five spikes run from back to front, 0.3r apart. Squaring i makes the row an arch:
            // the middle spike is centred at 1.05r, its neighbours at 0.99r and the outer two at
            // 0.81r.
            for (int i = -2; i <= 2; ++i) {
                const float z = 0.3f * r * static_cast<float>(i);
                Piece(scene, "Spike", skull, Mesh::Box, c,
                      {0.0f, (1.05f - 0.06f * static_cast<float>(i * i)) * r, z},
                      {0.16f * r, 0.55f * r, 0.26f * r});
            }
            break;
        case HeadTopping::Horns:
            for (float side : {-1.0f, 1.0f}) {
                // The roll changes sign with the side, so the two horns mirror each other.
                Piece(scene, "Horn", skull, Mesh::Capsule, c, {side * 0.62f * r, 0.9f * r, 0.0f},
                      {0.24f * r, 0.42f * r, 0.24f * r}, {0.0f, 0.0f, -side * 30.0f});
            }
            break;
        case HeadTopping::Helmet:
            Piece(scene, "Helmet", skull, Mesh::Sphere, c, {0.0f, 0.58f * r, -0.05f * r},
                  {2.12f * r, 1.15f * r, 2.12f * r});
            Piece(scene, "Crest", skull, Mesh::Box, c, {0.0f, 1.15f * r, -0.05f * r},
                  {0.18f * r, 0.35f * r, 1.6f * r});
            break;
        case HeadTopping::Crown:
            Piece(scene, "Crown", skull, Mesh::Cylinder, c, {0.0f, 0.98f * r, 0.0f},
                  {1.25f * r, 0.2f * r, 1.25f * r});
            // Five points share the full turn, 72 degrees apart, on a circle of 0.5r. Sine on x
            // and cosine on z put point 0 at the front, above the face. The position needs the
            // angle in radians, while the piece's own yaw takes the same angle in degrees, which
            // turns each point along with its place on the ring.
            for (int i = 0; i < 5; ++i) {
                const float a = 72.0f * static_cast<float>(i) * math::kDegToRad;
                Piece(scene, "Point", skull, Mesh::Box, c,
                      {0.5f * r * std::sin(a), 1.3f * r, 0.5f * r * std::cos(a)},
                      {0.2f * r, 0.32f * r, 0.2f * r},
                      {0.0f, 72.0f * static_cast<float>(i), 45.0f});
            }
            break;
        case HeadTopping::None:
        default:
            break;
    }
}

HeadRecipeSettings SettingsOf(const HeadLookConfig& look, const HeadsConfig& heads) {
    const HeadPhysicsConfig& p = heads.physics;
    HeadRecipeSettings s;
    const float r = look.size * 0.5f;
    // Thickness grows with the head, but from a fixed base, so a small head still gets a solid
    // post. The height stays constant.
    const float neck = 0.22f + 0.18f * look.size;
    s.neckSize = {neck, kNeckHeight, neck};
    s.neckColor = heads.standColor;
    s.skullRadius = r;
    s.skullMass = p.mass;
    // The margin beyond the skull is a fixed 0.3, not a share of r, so big and small heads get the
    // same extra reach.
    s.triggerRadius = r + 0.3f;
    s.angularDrag = p.angularDrag;
    s.maxAngularVelocity = p.maxAngularVelocity;
    s.sleepLinearThreshold = p.sleepLinearThreshold;
    s.sleepAngularThreshold = p.sleepAngularThreshold;
    // Only the first swing limit travels through the settings. The second is written to the joint
    // by the callback in HeadTemplate.
    s.swingLimit = p.swing1Limit;
    s.lowTwistLimit = p.lowTwistLimit;
    s.highTwistLimit = p.highTwistLimit;
    s.headFixRandomSphereRadius = p.headFixRandomSphereRadius;
    s.errorSpeedBaseCoefficent = p.errorSpeedBaseCoefficent;
    s.colors = look.colors;
    // A head with a topping gets its bar raised by a further 0.22r to clear it.
    s.barHeight = 0.18f + (look.topping == HeadTopping::None ? 0.0f : 0.22f * r);
    s.barSize = {0.7f + 0.5f * look.size, 0.13f};
    s.barBackColor = heads.hpBarBack;
    s.barFillColor = heads.hpBarFill;
    return s;
}

Template HeadTemplate(const std::string& name, const HeadLookConfig& look,
                      const HeadsConfig& heads) {
    const float swing2 = heads.physics.swing2Limit;
    return HeadRecipe::MakeTemplate(
        name, SettingsOf(look, heads), [look, swing2](const HeadParts& parts) {
            const float r = look.size * 0.5f;
            const Outline outline = OutlineOf(look.shape);
            // The recipe's skin variants are balls; each kind gives them its own outline.
            for (Transform* child : parts.skull.GetTransform().Children()) {
                SceneObject& variant = child->Object();
                if (auto* mesh = variant.GetComponent<MeshRenderer>()) {
                    mesh->SetMesh(outline.mesh);
                    variant.GetTransform().SetLocalScale(outline.scale * r);
                }
            }
            // Face and topping must come after the loop above: they add pieces under the skull
            // too, and the loop would give those the outline's mesh and scale.
            Face(parts.scene, parts.skull, r, outline.faceDepth);
            Topping(parts.scene, parts.skull, r, look);
            if (auto* joint = parts.skull.GetComponent<CharacterJoint>()) {
                // The limit is read, changed in one field and written back, so the joint's other
                // settings for this swing stay as the recipe left them.
                SoftJointLimit limit = joint->Swing2Limit();
                limit.limit = swing2;
                joint->SetSwing2Limit(limit);
            }
        });
}

}  // namespace

// The pointer list, the letters and the config's kinds are matched by index: kind 0 fills
// headTypeA and is named "Head A". A new kind has to be added to both local lists, because the
// loop's length comes from the config alone.
void AddHeadTemplates(TemplateLibrary& library, const GameConfig& config) {
    Template* kinds[] = {&library.headTypeA, &library.headTypeB, &library.headTypeC,
                         &library.headTypeD, &library.headTypeE, &library.headTypeF,
                         &library.headTypeG, &library.headTypeH, &library.headTypeI,
                         &library.headTypeJ, &library.headTypeK};
    const char* names = "ABCDEFGHIJK";
    for (size_t k = 0; k < config.heads.kinds.size(); ++k) {
        *kinds[k] =
            HeadTemplate(std::string("Head ") + names[k], config.heads.kinds[k], config.heads);
    }

    // Copied out so that the slot's callback does not refer to the config after this function
    // returns.
    const Color mark = config.heads.standColor;
    library.headSlot =
        Template("HeadSlot", [mark](Scene& scene, Transform* parent) -> SceneObject& {
            SceneObject& slot = scene.CreateObject("HeadSlot", parent);
            slot.AddComponent<HeadSlot>();
            // A worn patch of ground where the slot's heads rise.
            Piece(scene, "Patch", slot, Mesh::Cylinder,
                  {mark.r * 0.8f, mark.g * 0.8f, mark.b * 0.8f, 1.0f}, {0.0f, 0.03f, 0.0f},
                  {1.0f, 0.02f, 1.0f});
            return slot;
        });
}
