#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

std::shared_ptr<const AudioClip> Beep(float seconds) {
    // A 0.25 s beep gets 0.25 * 8000 = 2000 samples.
    std::vector<float> samples(static_cast<size_t>(seconds * 8000.0f));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
    }
    return AudioClip::FromSamples("beep", std::move(samples), 8000);
}

using AudioSources = EngineFixture;

TEST_F(AudioSources, ASourceSetToPlayOnCreationPlaysForTheClipsLength) {
    auto clip = Beep(0.25f);
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    SceneObject& object = scene().CreateObject("sound");
    AudioSource& source = object.AddComponent<AudioSource>(clip, true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(AudioSystem::Of(engine).Output().PlayCount(), 1u);
    Step(2, 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    Step(1, 0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSources, PlayStartsOverAndStopEndsIt) {
    SceneObject& object = scene().CreateObject("sound");
    AudioSource& source = object.AddComponent<AudioSource>(Beep(0.25f));
    EXPECT_FALSE(source.IsPlaying());  // not set to play by itself
    EXPECT_EQ(AudioSystem::Of(engine).Output().PlayCount(), 0u);
    source.Play();
    Step(2, 0.1f);
    source.Play();
    Step(2, 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(AudioSystem::Of(engine).Output().PlayCount(), 2u);
}

TEST_F(AudioSources, ClipsKeepTheirSamplesWithinRange) {
    auto clip = AudioClip::FromSamples("loud", {2.0f, -3.0f, 0.5f}, 3);
    // Samples are clamped to -1..1, and three of them at 3 a second last one second.
    EXPECT_EQ(clip->Samples(), (std::vector<float>{1.0f, -1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    EXPECT_NE(clip->Id(), Beep(0.1f)->Id());
}

/// An output that remembers what the engine told it.
struct RecordingOutput final : AudioOutput {
    std::vector<bool>* pauses = nullptr;
    uint64_t played = 0;
    uint64_t Play(std::shared_ptr<const AudioClip>, float) override { return ++played; }
    void Stop(uint64_t) override {}
    void SetPaused(bool paused) override { pauses->push_back(paused); }
    uint64_t PlayCount() const override { return played; }
};

TEST_F(AudioSources, TheEnginesOutputPlaysTheSourcesAndIsHeldWhileTheGameIsPaused) {
    std::vector<bool> pauses;
    auto output = std::make_unique<RecordingOutput>();
    output->pauses = &pauses;
    const RecordingOutput& device = *output;
    AudioSystem::Of(engine).SetOutput(std::move(output));
    EXPECT_EQ(&AudioSystem::Of(engine).Output(), &device);  // one system, found again

    AudioSource& source = scene().CreateObject("sound").AddComponent<AudioSource>(Beep(0.25f));
    source.Play();
    EXPECT_EQ(device.PlayCount(), 1u);
    engine.Pause(PauseCause::Menu);
    engine.Pause(PauseCause::Away);  // a change of cause only: the device hears nothing new
    Step(1, 0.1f);
    engine.Resume();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    source.Play();
    EXPECT_EQ(device.PlayCount(), 2u);

    AudioSystem::Of(engine).SetOutput(nullptr);  // back to silence, not to no output
    source.Play();
    EXPECT_EQ(AudioSystem::Of(engine).Output().PlayCount(), 1u);
}

TEST(MixerAudioOutput, PlaysAndStopsOnTheDummyDevice) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto audio = MixerAudio::Open(&error);
    ASSERT_NE(audio, nullptr) << error;
    auto clip = Beep(0.5f);
    const uint64_t first = audio->Play(clip, 1.0f);
    const uint64_t second = audio->Play(clip, 0.3f);
    EXPECT_NE(first, second);
    audio->Stop(first);
    audio->Stop(12345);  // unknown voices are ignored
    // Plays started are counted, so stopping one does not lower the number.
    EXPECT_EQ(audio->PlayCount(), 2u);
}

}  // namespace
