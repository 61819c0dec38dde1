#include "content/EffectTemplates.h"

#include <memory>

#include "content/ShadowedText.h"
#include "content/SoundSynth.h"
#include "core/TemplateLibrary.h"
#include "feedback/AudioLibrary.h"
#include "feedback/HeadExplodeMoneyMessage.h"
#include "feedback/SlapMoneyMessage.h"
#include "feedback/UpgradeMessage.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

SceneObject& UiObject(Scene& scene, const char* name, Transform* parent, Vector2 size) {
    SceneObject& object = scene.CreateObjectWith<RectTransform>(name, parent);
    static_cast<RectTransform&>(object.GetTransform()).SetSizeDelta(size);
    return object;
}

/// The amount's label over the whole message, with a shadow so it reads on sky and ground.
Text& MoneyLabel(Scene& scene, SceneObject& root, Vector2 size, int32_t fontSize, Color color,
                 const TextShadowLook& shadow) {
    return AddShadowedText(scene, "amount", root, {0.0f, 0.0f}, size, "", fontSize, color, shadow);
}

}  // namespace

ParticleBurstSettings ConfettiBurst(const EffectsConfig& effects) {
    ParticleBurstSettings burst;
    burst.count = effects.confettiCount;
    burst.lifetime = effects.confettiLifetime;
    burst.minSpeed = effects.confettiSpeed * 0.4f;
    burst.maxSpeed = effects.confettiSpeed;
    burst.colors = effects.confettiColors;
    burst.size = 0.16f;
    burst.destroyWhenDone = false;
    return burst;
}

ParticleBurstSettings MergeSparks(const EffectsConfig& effects) {
    ParticleBurstSettings sparks;
    sparks.count = effects.mergeSparkCount;
    sparks.colors = effects.mergeColors;
    sparks.minSpeed = 1.5f;
    sparks.maxSpeed = 4.0f;
    sparks.lifetime = 1.2f;
    sparks.size = 0.12f;
    sparks.gravity = 2.0f;
    return sparks;
}

void AddEffectTemplates(TemplateLibrary& library, const GameConfig& config) {
    const Color money = config.hud.progressFill;
    const Color accent = config.hud.accent;
    const TextShadowLook shadow{config.hud.textShadow, config.hud.textShadowOffset};
    library.slapMoneyMessage = Template(
        "SlapMoneyMessage", [money, shadow](Scene& scene, Transform* parent) -> SceneObject& {
            const Vector2 size{300.0f, 80.0f};
            SceneObject& root = UiObject(scene, "SlapMoneyMessage", parent, size);
            root.AddComponent<SlapMoneyMessage>().moneyText =
                &MoneyLabel(scene, root, size, 54, money, shadow);
            return root;
        });
    library.headExplodeMoneyMessage =
        Template("HeadExplodeMoneyMessage",
                 [money, shadow](Scene& scene, Transform* parent) -> SceneObject& {
                     const Vector2 size{400.0f, 110.0f};
                     SceneObject& root = UiObject(scene, "HeadExplodeMoneyMessage", parent, size);
                     root.AddComponent<HeadExplodeMoneyMessage>().moneyText =
                         &MoneyLabel(scene, root, size, 80, money, shadow);
                     return root;
                 });
    library.upgradeMessage =
        Template("UpgradeMessage", [accent](Scene& scene, Transform* parent) -> SceneObject& {
            SceneObject& root = UiObject(scene, "UpgradeMessage", parent, {120.0f, 120.0f});
            Image& arrow = root.AddComponent<Image>();
            arrow.SetSprite(Sprite::Arrow);
            arrow.SetColor(accent);
            arrow.SetRaycastTarget(false);
            root.AddComponent<UpgradeMessage>().arrowImage = &arrow;
            return root;
        });

    const ParticleBurstSettings sparks = MergeSparks(config.effects);
    library.mergeFX =
        Template("MergeFX", [sparks](Scene& scene, Transform* parent) -> SceneObject& {
            SceneObject& root = scene.CreateObject("MergeFX", parent);
            root.AddComponent<ParticleBurst>(sparks);  // ends itself when the sparks have faded
            return root;
        });
}

void AddSlapSounds(AudioLibrary& audioLibrary, const SoundConfig& sound) {
    audioLibrary.audios.clear();
    for (const auto& clip : SoundSynth::Slaps(sound.slapVariants, sound.slapVolume)) {
        audioLibrary.audios.emplace_back(
            clip->Name(), [clip](Scene& scene, Transform* parent) -> SceneObject& {
                SceneObject& root = scene.CreateObject(clip->Name(), parent);
                root.AddComponent<AudioSource>(clip, true);
                return root;
            });
    }
}
