#include "content/StageLayout.h"

#include "content/EffectTemplates.h"
#include "content/MeshPiece.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/scene/Scene.h"

namespace {

SceneObject& Part(Scene& scene, const char* name, Transform* parent, Mesh mesh, Color color,
                  Vector3 position, Vector3 scale) {
    return MeshPiece(scene, name, parent, mesh, color, position, scale);
}

}  // namespace

StageLayout BuildStage(Scene& scene, const GameConfig& config) {
    const SceneLookConfig& look = config.scene;
    StageLayout stage;

    SceneObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition(look.cameraPosition);
    eye.GetTransform().SetEulerAngles({look.cameraPitch, 0.0f, 0.0f});
    stage.camera = &eye.AddComponent<Camera>();
    stage.camera->SetBackgroundColor(look.sky);
    stage.camera->SetFieldOfView(look.minVerticalFOV);

    SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles(look.lightAngles);
    Light& light = sun.AddComponent<Light>();
    light.SetColor(look.lightColor);
    light.SetAmbient(look.ambient);

    // The ground: a wide flat disc under the ring, and a darker ring where the heads stand.
    const float radius = config.levels.slotCircleRadius;
    Part(scene, "Ground", nullptr, Mesh::Cylinder, look.ground, {0.0f, -0.05f, 0.0f},
         {radius * 4.0f, 0.05f, radius * 4.0f});
    Color path = look.ground;
    path = {path.r * 0.85f, path.g * 0.85f, path.b * 0.85f, 1.0f};
    Part(scene, "Path", nullptr, Mesh::Cylinder, path, {0.0f, -0.04f, 0.0f},
         {radius * 2.0f + 1.6f, 0.05f, radius * 2.0f + 1.6f});
    Part(scene, "Arena", nullptr, Mesh::Cylinder, look.ground, {0.0f, -0.03f, 0.0f},
         {radius * 2.0f - 1.6f, 0.05f, radius * 2.0f - 1.6f});

    // The rotor: a hub that turns, with the slappers' parent at its centre.
    SceneObject& rotor = scene.CreateObject("Rotor");
    stage.rotor = &rotor;
    Part(scene, "Hub", &rotor.GetTransform(), Mesh::Cylinder, config.slappers.rotorColor,
         {0.0f, 0.6f, 0.0f},
         {config.slappers.hubRadius * 2.0f, 0.6f, config.slappers.hubRadius * 2.0f});
    Part(scene, "Cap", &rotor.GetTransform(), Mesh::Sphere, config.slappers.armColor,
         {0.0f, 1.25f, 0.0f}, {0.7f, 0.4f, 0.7f});
    stage.slapperParent = &scene.CreateObject("Slappers", &rotor.GetTransform()).GetTransform();

    stage.headSlotParent = &scene.CreateObject("Head Slots").GetTransform();

    SceneObject& confetti = scene.CreateObject("Confetti");
    confetti.GetTransform().SetPosition({0.0f, 2.5f, 0.0f});
    confetti.AddComponent<ParticleBurst>(ConfettiBurst(config.effects));
    confetti.SetActive(false);
    stage.confetti = &confetti;
    return stage;
}
