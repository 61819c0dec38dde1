/*
 * Fills the template library with builders for the money messages, the upgrade arrow and the merge
 * sparks, and the audio library with one builder per slap clip. No object is made here: a builder
 * makes its object under the given parent when it is run, and returns the root. The builders
 * capture colours, settings and clips by value, so they do not need `config` or these functions'
 * locals afterwards.
 */
#include "content/EffectTemplates.h"

#include <memory>

#include "content/SoundSynth.h"
#include "core/TemplateLibrary.h"
#include "feedback/AudioLibrary.h"
#include "feedback/HeadExplodeMoneyMessage.h"
#include "feedback/SlapMoneyMessage.h"
#include "feedback/UpgradeMessage.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleBurst.h"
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

// Raycasts are turned off so that a text floating over a button cannot take the press meant for
// it.
Text& Label(SceneObject& object, int32_t size, Color color) {
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

void AddEffectTemplates(TemplateLibrary& library, const GameConfig& config) {
    const Color money = config.hud.progressFill;
    const Color accent = config.hud.accent;
    library.slapMoneyMessage =
        Template("SlapMoneyMessage", [money](Scene& scene, Transform* parent) -> SceneObject& {
            SceneObject& root = UiObject(scene, "SlapMoneyMessage", parent, {300.0f, 80.0f});
            // `moneyText` points at a Text on the same root; its words are not set here.
            root.AddComponent<SlapMoneyMessage>().moneyText = &Label(root, 54, money);
            return root;
        });
    library.headExplodeMoneyMessage = Template(
        "HeadExplodeMoneyMessage", [money](Scene& scene, Transform* parent) -> SceneObject& {
            SceneObject& root =
                UiObject(scene, "HeadExplodeMoneyMessage", parent, {400.0f, 110.0f});
            root.AddComponent<HeadExplodeMoneyMessage>().moneyText = &Label(root, 80, money);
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

    // Must be filled in completely before the lambda below, which copies it at that point: a later
    // change would not reach the template. Count and colours come from the tuning, the rest is
    // fixed.
    ParticleBurstSettings sparks;
    sparks.count = config.effects.mergeSparkCount;
    sparks.colors = config.effects.mergeColors;
    sparks.minSpeed = 1.5f;
    sparks.maxSpeed = 4.0f;
    sparks.lifetime = 1.2f;
    sparks.size = 0.12f;
    sparks.gravity = 2.0f;
    library.mergeFX =
        Template("MergeFX", [sparks](Scene& scene, Transform* parent) -> SceneObject& {
            SceneObject& root = scene.CreateObject("MergeFX", parent);
            root.AddComponent<ParticleBurst>(sparks);  // ends itself when the sparks have faded
            return root;
        });
}

void AddSlapSounds(AudioLibrary& audioLibrary, const SoundConfig& sound) {
    for (const auto& clip : SoundSynth::Slaps(sound.slapVariants, sound.slapVolume)) {
        // `clip` refers into the temporary list that Slaps returned, which is gone after the loop,
        // so the builder captures its own copy of the pointer. Entries are appended: a second call
        // would add the slaps again.
        audioLibrary.audios.emplace_back(
            clip->Name(), [clip](Scene& scene, Transform* parent) -> SceneObject& {
                SceneObject& root = scene.CreateObject(clip->Name(), parent);
                root.AddComponent<AudioSource>(clip, true);
                return root;
            });
    }
}
