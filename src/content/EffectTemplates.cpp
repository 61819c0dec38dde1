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

// CreateObjectWith makes the RectTransform the object's own transform, which is what allows the
// static_cast below.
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

/// A floating amount of money: `Message` flies it, its label says it.
template <class Message>
Template MoneyMessage(const char* name, Vector2 size, int32_t fontSize, Color color,
                     TextShadowLook shadow) {
    return Template(name, [=](Scene& scene, Transform* parent) -> SceneObject& {
        SceneObject& root = UiObject(scene, name, parent, size);
        root.AddComponent<Message>().moneyText =
            &MoneyLabel(scene, root, size, fontSize, color, shadow);
        return root;
    });
}

}  // namespace

ParticleBurstSettings ConfettiBurst(const EffectsConfig& effects) {
    ParticleBurstSettings burst;
    burst.count = effects.confettiCount;
    burst.lifetime = effects.confettiLifetime;
    burst.minSpeed = effects.confettiSpeed * effects.confettiSlowest;
    burst.maxSpeed = effects.confettiSpeed;
    burst.colors = effects.confettiColors;
    burst.size = effects.confettiSize;
    burst.gravity = effects.confettiGravity;
    burst.destroyWhenDone = false;
    return burst;
}

ParticleBurstSettings MergeSparks(const EffectsConfig& effects) {
    ParticleBurstSettings sparks;
    sparks.count = effects.mergeSparkCount;
    sparks.colors = effects.mergeColors;
    sparks.minSpeed = effects.mergeSparkMinSpeed;
    sparks.maxSpeed = effects.mergeSparkMaxSpeed;
    sparks.lifetime = effects.mergeSparkLifetime;
    sparks.size = effects.mergeSparkSize;
    sparks.gravity = effects.mergeSparkGravity;
    return sparks;
}

void AddEffectTemplates(TemplateLibrary& library, const GameConfig& config) {
    const Color money = config.hud.progressFill;
    const Color accent = config.hud.accent;
    const TextShadowLook shadow{config.hud.textShadow, config.hud.textShadowOffset};
    library.slapMoneyMessage = MoneyMessage<SlapMoneyMessage>(
        "SlapMoneyMessage", config.effects.slapMoney, config.effects.slapMoneySize, money, shadow);
    library.headExplodeMoneyMessage = MoneyMessage<HeadExplodeMoneyMessage>(
        "HeadExplodeMoneyMessage", config.effects.payout, config.effects.payoutSize, money, shadow);
    library.upgradeMessage =
        Template("UpgradeMessage", [accent, size = config.effects.upgradeArrow](
                                       Scene& scene, Transform* parent) -> SceneObject& {
            SceneObject& root = UiObject(scene, "UpgradeMessage", parent, size);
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
