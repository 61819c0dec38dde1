#include "heads/HeadRecipe.h"

#include "heads/ArenaCollision.h"
#include "heads/HPBar.h"
#include "heads/Head.h"
#include "heads/HeadCollisionHandler.h"
#include "heads/HeadColorPicker.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {

SceneObject& Child(Scene& scene, const char* name, SceneObject& parent, Vector3 localPosition) {
    SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.GetTransform().SetLocalPosition(localPosition);
    return object;
}

// Unlit, so the bar's colours do not change with the scene's lighting.
SceneObject& Quad(Scene& scene, const char* name, SceneObject& parent, Vector3 localPosition,
                  Vector2 size, Color color) {
    SceneObject& quad = Child(scene, name, parent, localPosition);
    quad.GetTransform().SetLocalScale({size.x, size.y, 1.0f});
    auto& renderer = quad.AddComponent<MeshRenderer>(Mesh::Quad, color);
    renderer.SetLit(false);
    return quad;
}

RigidBody& Neck(Scene& scene, SceneObject& neck, const HeadRecipeSettings& s) {
    RigidBodySettings body;
    body.mass = s.neckMass;
    body.isKinematic = true;
    body.useGravity = false;
    auto& rigidBody = neck.AddComponent<RigidBody>(body);
    auto& box = neck.AddComponent<BoxCollider>();
    box.SetSize(s.neckSize);
    box.SetCenter({0.0f, s.neckSize.y * 0.5f, 0.0f});
    box.SetFilter(arena_collision::kHeadPart);
    SceneObject& look = Child(scene, "NeckMesh", neck, {0.0f, s.neckSize.y * 0.5f, 0.0f});
    look.GetTransform().SetLocalScale({s.neckSize.x, s.neckSize.y * 0.5f, s.neckSize.z});
    look.AddComponent<MeshRenderer>(Mesh::Cylinder, s.neckColor);
    return rigidBody;
}

RigidBody& Skull(Scene& scene, SceneObject& skull, RigidBody& neckBody,
                 const HeadRecipeSettings& s) {
    RigidBodySettings body;
    body.mass = s.skullMass;
    // Kinematic until the first slap, so that it rises and spins with the head.
    body.isKinematic = true;
    body.useGravity = s.skullUsesGravity;
    body.drag = s.drag;
    body.angularDrag = s.angularDrag;
    body.maxAngularVelocity = s.maxAngularVelocity;
    body.sleepLinearThreshold = s.sleepLinearThreshold;
    body.sleepAngularThreshold = s.sleepAngularThreshold;
    auto& rigidBody = skull.AddComponent<RigidBody>(body);
    skull.SetTag("Head");
    auto& solid = skull.AddComponent<SphereCollider>();
    solid.SetRadius(s.skullRadius);
    solid.SetFilter(arena_collision::kHeadPart);

    auto& joint = skull.AddComponent<CharacterJoint>();
    joint.SetConnectedBody(&neckBody);
    joint.SetAnchor({0.0f, -s.skullRadius, 0.0f});
    joint.SetAxis({0.0f, 1.0f, 0.0f});
    joint.SetSwingAxis({1.0f, 0.0f, 0.0f});
    joint.SetLowTwistLimit({s.lowTwistLimit, s.jointBounciness, 0.0f});
    joint.SetHighTwistLimit({s.highTwistLimit, s.jointBounciness, 0.0f});
    joint.SetSwing1Limit({s.swingLimit, s.jointBounciness, 0.0f});
    joint.SetSwing2Limit({s.swingLimit, s.jointBounciness, 0.0f});

    SceneObject& trigger = Child(scene, "HeadTrigger", skull, Vector3{0.0f});
    trigger.SetTag("HeadTrigger");
    auto& volume = trigger.AddComponent<SphereCollider>();
    volume.SetRadius(s.triggerRadius);
    volume.SetTrigger(true);
    volume.SetFilter(arena_collision::kHeadVolume);
    return rigidBody;
}

HPBar& Bar(Scene& scene, SceneObject& bar, const HeadRecipeSettings& s) {
    const Vector2 size = s.barSize;
    // The back is 4 % wider and 30 % taller than the fill, which leaves a thin border around a
    // full bar.
    Quad(scene, "Back", bar, Vector3{0.0f}, size * Vector2{1.04f, 1.3f}, s.barBackColor);
    // The fill's origin is the bar's left end, so an x scale below 1 shrinks it toward there.
    SceneObject& fill = Child(scene, "Fill", bar, {-size.x * 0.5f, 0.0f, -0.01f});
    // Shifting the quad by half the width cancels the fill's own offset. For a width of 1 the fill
    // sits at -0.5 and the quad's centre at 0; at an x scale of 0.5 the quad covers -0.5 to 0, so
    // the left end stays put.
    Quad(scene, "FillQuad", fill, {size.x * 0.5f, 0.0f, 0.0f}, size, s.barFillColor);
    auto& hpBar = bar.AddComponent<HPBar>();
    hpBar.fill = &fill;
    // Hidden until the appear spin ends.
    bar.SetActive(false);
    return hpBar;
}

}  // namespace

Template HeadRecipe::MakeTemplate(std::string name, HeadRecipeSettings settings, Dress dress) {
    // Copied before name is moved into the Template, because the builder needs the text too, to
    // name each root it creates.
    std::string rootName = name;
    return Template(std::move(name),
                    [rootName = std::move(rootName), s = std::move(settings),
                     dress = std::move(dress)](Scene& scene, Transform* parent) -> SceneObject& {
                        SceneObject& root = scene.CreateObject(rootName, parent);
                        SceneObject& neck = Child(scene, "Neck", root, Vector3{0.0f});
                        RigidBody& neckBody = Neck(scene, neck, s);
                        SceneObject& skull =
                            Child(scene, "Skull", root, {0.0f, s.neckSize.y + s.skullRadius, 0.0f});
                        RigidBody& skullBody = Skull(scene, skull, neckBody, s);
                        // Attached before the Head: first frames run in attach order, so the hit
                        // response records its rest rotation and throw direction before the appear
                        // spin has turned the head by its first step.
                        auto& handler = skull.AddComponent<HeadCollisionHandler>();
                        auto& head = root.AddComponent<Head>();
                        auto& picker = root.AddComponent<HeadColorPicker>();
                        // The handler was attached before the head existed, so its link can only
                        // be set here.
                        handler.head = &head;
                        handler.rigidbodies = {&skullBody, &neckBody};
                        handler.headFixRandomSphereRadius = s.headFixRandomSphereRadius;
                        handler.errorSpeedBaseCoefficent = s.errorSpeedBaseCoefficent;

                        // The variants all lie on the skull's centre and overlap until the picker
                        // removes the surplus in its first frame. With no colours the loop adds no
                        // mesh, and the skull's look is left to the dress function.
                        for (size_t i = 0; i < s.colors.size(); ++i) {
                            SceneObject& variant = Child(scene, "Color", skull, Vector3{0.0f});
                            variant.SetName("Color" + std::to_string(i));
                            // The scale is the sphere's diameter, which fits a mesh one unit
                            // across: a radius of 0.5 gives a scale of 1.
                            variant.GetTransform().SetLocalScale(Vector3{2.0f * s.skullRadius});
                            variant.AddComponent<MeshRenderer>(Mesh::Sphere, s.colors[i]);
                            picker.colors.emplace_back(&variant);
                        }

                        // barHeight is measured from the top of the skull. With a neck of 0.4, a
                        // radius of 0.5 and a barHeight of 0.3, the bar sits at 1.7.
                        SceneObject& bar =
                            Child(scene, "HPBar", root,
                                  {0.0f, s.neckSize.y + 2.0f * s.skullRadius + s.barHeight, 0.0f});
                        head.hpBar = &Bar(scene, bar, s);

                        // An empty function is allowed and skipped. It runs last so that it can
                        // alter or add to parts that are already linked; the bar is inactive by
                        // then.
                        if (dress) {
                            dress(HeadParts{scene, root, neck, skull, bar});
                        }
                        return root;
                    });
}
