#include <vector>

#include <gtest/gtest.h>

#include "feedback/Audio.h"
#include "feedback/AudioLibrary.h"
#include "feedback/SoundToggle.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/GameFixture.h"

namespace {

std::shared_ptr<const AudioClip> ShortClip() {
    return AudioClip::FromSamples("slap", std::vector<float>(4410, 0.0f));  // 0.1 s
}

class SlapSounds : public GameFixture {
  protected:
    SlapSounds() {
        engine.LoadScene("Main");
        library = &scene().CreateObject("AudioLibrary").AddComponent<AudioLibrary>();
        for (int i = 0; i < 5; ++i) {
            // The index is captured by value, so an entry keeps its own counter. The counter goes
            // up when the factory runs, which makes a pick visible even though all entries create
            // an object of the same name.
            library->audios.emplace_back("Slap",
                                         [this, i](Scene& s, Transform* parent) -> SceneObject& {
                                             ++picked[static_cast<size_t>(i)];
                                             SceneObject& o = s.CreateObject("Slap", parent);
                                             o.AddComponent<AudioSource>(ShortClip(), true);
                                             return o;
                                         });
        }
    }
    /// How many of the entries were picked in `draws` slap sounds at `chaos`.
    int Reach(float chaos, int draws = 400) {
        picked.assign(5, 0);
        for (int i = 0; i < draws; ++i) {
            library->PlaySlapSound(chaos);
        }
        int reach = 0;
        // Counts the unbroken run of picked entries from the front. Counters of {9, 0, 4, 0, 0}
        // give a reach of 1, and the loop below then fails for entry 2. With 400 even draws over
        // five entries, missing one by chance is practically impossible.
        while (reach < 5 && picked[static_cast<size_t>(reach)] > 0) {
            ++reach;
        }
        for (size_t i = static_cast<size_t>(reach); i < picked.size(); ++i) {
            EXPECT_EQ(picked[i], 0) << "entry " << i << " beyond the reach at chaos " << chaos;
        }
        return reach;
    }

    AudioLibrary* library = nullptr;
    std::vector<int> picked = std::vector<int>(5, 0);
};

TEST_F(SlapSounds, TheChaosLevelWidensThePickOneEntryPerWholeNumber) {
    Record().soundOn = 1;
    // The reach is the chaos level rounded up and capped at the five entries, but below 2 nothing
    // is picked: 2.01 gives 3, 40 gives 5, and 1.99 gives 0 instead of 2.
    EXPECT_EQ(Reach(1.99f), 0);
    EXPECT_EQ(Reach(2.0f), 2);
    EXPECT_EQ(Reach(2.01f), 3);
    EXPECT_EQ(Reach(4.0f), 4);
    EXPECT_EQ(Reach(40.0f), 5);
}

TEST_F(SlapSounds, OnlyAStoredZeroSilencesThemAndEachCloneLivesAsLongAsItsClip) {
    Record().soundOn = 0;
    EXPECT_EQ(Reach(3.0f, 20), 0);
    Record().soundOn = 2;  // not written by the game, but not off either
    const uint64_t before = AudioSystem::Of(engine).Output().PlayCount();
    library->PlaySlapSound(3.0f);
    EXPECT_EQ(AudioSystem::Of(engine).Output().PlayCount(), before + 1);
    ASSERT_NE(scene().Find("Slap"), nullptr);
    Step(4, 0.02f);
    EXPECT_NE(scene().Find("Slap"), nullptr);
    Step(2, 0.02f);
    EXPECT_EQ(scene().Find("Slap"), nullptr);
}

class SoundCooldown : public GameFixture {};

TEST_F(SoundCooldown, ASecondStartWithinTheCooldownIsDropped) {
    for (auto [gapFrames, starts] : std::vector<std::pair<int, uint64_t>>{{3, 1}, {6, 2}}) {
        engine.LoadScene("Main");
        SceneObject& object = scene().CreateObject("Sound");
        Audio& audio = object.AddComponent<Audio>();
        audio.audioSource = &object.AddComponent<AudioSource>(ShortClip());
        const uint64_t before = AudioSystem::Of(engine).Output().PlayCount();
        audio.Play();
        Step(gapFrames, 0.01f);
        audio.Play();
        EXPECT_EQ(AudioSystem::Of(engine).Output().PlayCount() - before, starts)
            << static_cast<float>(gapFrames) * 0.01f << " s apart";
    }
}

class SoundSwitch : public GameFixture {
  protected:
    SoundToggle& Toggle() {
        engine.LoadScene("Main");
        SceneObject& object = scene().CreateObject("SoundButton");
        SoundToggle& toggle = object.AddComponent<SoundToggle>();
        toggle.image = &object.AddComponent<Image>();
        Step();
        return toggle;
    }
};

TEST_F(SoundSwitch, AFreshInstallShowsOffAndATapTurnsItOn) {
    SoundToggle& toggle = Toggle();
    EXPECT_EQ(toggle.image->GetSprite(), toggle.offSprite);
    toggle.OnClick();
    EXPECT_EQ(Record().soundOn, 1);
    EXPECT_EQ(toggle.image->GetSprite(), toggle.onSprite);
    toggle.OnClick();
    EXPECT_EQ(Record().soundOn, 0);
    EXPECT_EQ(toggle.image->GetSprite(), toggle.offSprite);
    // The fallback of -1 comes back when the key is absent, and no tap produces it.
    EXPECT_EQ(Store().GetInt("soundOn", -1), -1);  // only the record in memory changed
}

TEST_F(SoundSwitch, AStoredTwoShowsOffAndOneTapMakesItOne) {
    // Set before the toggle is built, because the first sprite depends on it. The button treats 2
    // as off although slap sounds still play at 2, so the tap gives 1 and not 0.
    Record().soundOn = 2;
    SoundToggle& toggle = Toggle();
    EXPECT_EQ(toggle.image->GetSprite(), toggle.offSprite);
    toggle.OnClick();
    EXPECT_EQ(Record().soundOn, 1);
    EXPECT_EQ(toggle.image->GetSprite(), toggle.onSprite);
}

}  // namespace
