#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "content/ClickSound.h"
#include "content/LiveTuning.h"
#include "content/TuningNotice.h"
#include "content/TuningText.h"
#include "core/TemplateLibrary.h"
#include "economy/PowerUpButton.h"
#include "economy/UpgradeMarket.h"
#include "feedback/Audio.h"
#include "feedback/AudioLibrary.h"
#include "feedback/HudNotice.h"
#include "feedback/SlapMoneyMessage.h"
#include "levels/GameLevel.h"
#include "levels/GameManager.h"
#include "levels/HeadSlot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShadow.h"
#include "slappers/Slapper.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"

namespace {

void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// The object down the path of child names from `object`, hidden or not.
SceneObject* Below(SceneObject* object, std::initializer_list<std::string_view> path) {
    for (std::string_view name : path) {
        if (object == nullptr) {
            return nullptr;
        }
        const std::vector<Transform*>& children = object->GetTransform().Children();
        auto child = std::find_if(children.begin(), children.end(),
                                  [&](Transform* c) { return c->Object().Name() == name; });
        object = child == children.end() ? nullptr : &(*child)->Object();
    }
    return object;
}

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float sample : clip.Samples()) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

/// The real scene "Main" from a copy of the game's tuning file that the test rewrites, the
/// file watched on a clock the test moves.
class LiveTuningTest : public GameFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    LiveTuningTest() : folder("live-tuning"), file(folder.Path() / "game.toml") {
        original = GameTuningText();
        WriteAll(file, original);
        std::string text;
        ConfigResult read = LiveTuning::ReadFile(file.string(), &text);
        EXPECT_TRUE(read.config.has_value()) << ::testing::PrintToString(read.errors);
        tuning = &engine.AddSystem(std::make_unique<LiveTuning>(
            engine, file.string(), text, std::move(read), [this] { return now; }));
        tuning->Watch();
        engine.SetScreenSize(540, 960);
        engine.LoadScene("Main");
        Step(2, kFrame);
    }

    /// Frames over `seconds` of the watch's clock, a look at the file every quarter second.
    void Wait(double seconds) {
        for (double until = now + seconds; now < until;) {
            now += 0.05;
            Step(1, kFrame);
        }
    }

    UpgradeMarket& Market() { return *scene().FindComponentOfType<UpgradeMarket>(); }
    size_t Slots() { return scene().FindComponentsOfType<HeadSlot>().size(); }
    /// The lines the tuning notice shows, empty when it is hidden.
    std::vector<std::string> Notice() {
        std::vector<std::string> shown;
        TuningNotice* notice = scene().FindComponentOfType<TuningNotice>();
        if (notice == nullptr || !notice->panel->ActiveSelf()) {
            return shown;
        }
        // A long line goes on in indented rows: joined back into the line here.
        for (const Ref<Text>& row : notice->rows) {
            if (!row->Object().ActiveSelf()) {
                continue;
            }
            const std::string& text = row->GetText();
            if (text.rfind("    ", 0) == 0 && !shown.empty()) {
                shown.back() += " " + text.substr(4);
            } else {
                shown.push_back(text);
            }
        }
        return shown;
    }
    size_t Reloads() {
        size_t count = 0;
        for (const std::string& line : engine.GetLog().Texts(LogLevel::Info)) {
            count += line.rfind("tuning reloaded from " + file.string(), 0) == 0 ? 1 : 0;
        }
        return count;
    }

    ScratchFolder folder;
    std::filesystem::path file;
    std::string original;
    double now = 100.0;
    LiveTuning* tuning = nullptr;
};

TEST_F(LiveTuningTest, AppliesAPriceAtOnce) {
    ASSERT_EQ(Market().GetNextRotationSpeedCost(), 20);
    WriteAll(file, Edited(original, "speedLevels = ", "speedLevels = [7, 60]"));
    Wait(1.0);
    EXPECT_EQ(Market().GetNextRotationSpeedCost(), 7);
    EXPECT_EQ(scene().Find("SPEED")->GetComponent<PowerUpButton>()->costText->GetText(), "$ 7");
    EXPECT_EQ(Reloads(), 1u);
    EXPECT_TRUE(engine.GetLog().Contains(LogLevel::Info, "applied now: economy.speedLevels"));
    EXPECT_TRUE(Notice().empty());
}

TEST_F(LiveTuningTest, AppliesASlappersPowerAtOnceToTheRotorAndTheNextHand) {
    const std::vector<Slapper*> before = scene().FindComponentsOfType<Slapper>();
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before[0]->power, 3);
    const size_t at = original.find("[slappers.hand]\npower = 3");
    ASSERT_NE(at, std::string::npos);
    std::string edited = original;
    edited.replace(at, std::string("[slappers.hand]\npower = 3").size(),
                   "[slappers.hand]\npower = 5");
    WriteAll(file, edited);
    Wait(1.0);
    EXPECT_EQ(before[0]->power, 5);
    EXPECT_TRUE(engine.GetLog().Contains(LogLevel::Info, "applied now: slappers.hand.power"));
    EXPECT_TRUE(tuning->Pending().empty());
    Slapper* next = TemplateLibrary::Instance()->hand.InstantiateAs<Slapper>(scene(), nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->power, 5);
}

// Each row is one good change of the file; it must reach the running level at once, on
// pieces that are hidden or not yet made as on those in view.
TEST_F(LiveTuningTest, AppliesLooksAndSoundsAtOnce) {
    struct Case {
        const char* line;
        const char* replacement;
        const char* key;
        std::function<void()> check;
    };
    SceneObject* hud = scene().Find("HUD");
    ASSERT_NE(hud, nullptr);
    const Case cases[] = {
        {"buttonColor = ", "buttonColor = \"#ff0000\"", "hud.buttonColor",
         [&] {
             EXPECT_EQ(scene().Find("INCOME")->GetComponent<Image>()->GetColor(), kRed);
             // The price strip keeps its darker shade of the button's colour.
             const Color strip = Below(scene().Find("INCOME"), {"price strip"})
                                     ->GetComponent<Image>()
                                     ->GetColor();
             EXPECT_FLOAT_EQ(strip.r, 0.7f);
             EXPECT_FLOAT_EQ(strip.g, 0.0f);
         }},
        {"textShadow = ", "textShadow = \"#ff0000\"", "hud.textShadow",
         [&] {
             // The completion card is hidden until the level ends.
             SceneObject* shadow = Below(hud, {"level complete panel", "card", "title", "shadow"});
             ASSERT_NE(shadow, nullptr);
             EXPECT_EQ(shadow->GetComponent<TextShadow>()->color, kRed);
         }},
        {"progressFill = ", "progressFill = \"#ff0000\"", "hud.progressFill",
         [&] {
             SlapMoneyMessage* message =
                 TemplateLibrary::Instance()->slapMoneyMessage.InstantiateAs<SlapMoneyMessage>(
                     scene(), &hud->GetTransform());
             ASSERT_NE(message, nullptr);
             EXPECT_EQ(message->moneyText->GetColor(), kRed);
         }},
        {"noticeSeconds = ", "noticeSeconds = 9.5", "hud.noticeSeconds",
         [&] { EXPECT_EQ(scene().FindComponentOfType<HudNotice>()->duration, 9.5f); }},
        {"confettiCount = ", "confettiCount = 7", "effects.confettiCount",
         [&] {
             const GameManager* game = scene().FindComponentOfType<GameManager>();
             EXPECT_EQ(game->confetti->GetComponent<ParticleBurst>()->Settings().count, 7);
         }},
        {"mergeColors = ", "mergeColors = [\"#ff0000\"]", "effects.mergeColors",
         [&] {
             SceneObject* sparks = TemplateLibrary::Instance()->mergeFX.Instantiate(scene());
             ASSERT_NE(sparks, nullptr);
             EXPECT_EQ(sparks->GetComponent<ParticleBurst>()->Settings().colors,
                       std::vector<Color>{kRed});
         }},
        {"slapVariants = ", "slapVariants = 3", "sound.slapVariants",
         [&] { EXPECT_EQ(AudioLibrary::Instance()->audios.size(), 3u); }},
        {"clickVolume = ", "clickVolume = 0.1", "sound.clickVolume",
         [&] {
             const AudioSource& click =
                 *scene().FindComponentOfType<ClickSound>()->audio->audioSource;
             EXPECT_GT(Peak(*click.Clip()), 0.05f);
             EXPECT_LE(Peak(*click.Clip()), 0.1f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        WriteAll(file, Edited(original, c.line, c.replacement));
        Wait(1.0);
        const std::vector<std::string> lines = engine.GetLog().Texts(LogLevel::Info);
        ASSERT_FALSE(lines.empty());
        // The last reload's line names the row's key among those applied now (the row
        // before's put back, too).
        const std::string& line = lines.back();
        const size_t applied = line.find("; applied now: ");
        ASSERT_NE(applied, std::string::npos) << line;
        EXPECT_NE(line.find(c.key, applied), std::string::npos) << line;
        EXPECT_TRUE(tuning->Pending().empty()) << ::testing::PrintToString(tuning->Pending());
        c.check();
    }
}

TEST_F(LiveTuningTest, AppliesWhatBuildsTheLevelFromTheNextLoad) {
    ASSERT_EQ(Slots(), 6u);
    WriteAll(file, Edited(original, "slotCount = 6", "slotCount = 8"));
    Wait(1.0);
    EXPECT_EQ(Slots(), 6u);  // the running level keeps its ring
    EXPECT_EQ(tuning->Pending(), (std::vector<std::string>{"levels.level[0].slotCount"}));
    EXPECT_TRUE(
        engine.GetLog().Contains(LogLevel::Info, "from the next level: levels.level[0].slotCount"));
    EXPECT_EQ(Notice(),
              (std::vector<std::string>{"From the next level: levels.level[0].slotCount"}));

    tuning->RestartLevel();
    Step(2, kFrame);
    EXPECT_EQ(Slots(), 8u);
    EXPECT_TRUE(tuning->Pending().empty());
    EXPECT_TRUE(Notice().empty());
}

TEST_F(LiveTuningTest, KeepsTheRunningTuningOnAFaultyFileAndShowsTheFault) {
    const int line = LineNumberOf(original, "speedLevels = ");
    WriteAll(file, Edited(original, "speedLevels = ", "speedLevels = [7, -1]"));
    Wait(1.0);
    EXPECT_EQ(Market().GetNextRotationSpeedCost(), 20);
    EXPECT_EQ(tuning->Config().economy.speedLevels[0].cost, 20);
    const std::string fault = file.string() + ":" + std::to_string(line) +
                              ": economy.speedLevels: each entry must be a whole number from 1 "
                              "to 2147483647";
    EXPECT_EQ(tuning->Faults(), (std::vector<std::string>{fault}));
    const std::vector<std::string> shown = Notice();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], fault);
    EXPECT_TRUE(engine.GetLog().Contains(LogLevel::Warning, fault));

    // Still shown while nothing new comes; gone with the next good save.
    Wait(2.0);
    EXPECT_EQ(Notice().size(), 2u);
    WriteAll(file, Edited(original, "speedLevels = ", "speedLevels = [9, 60, 70]"));
    Wait(1.0);
    EXPECT_EQ(Market().GetNextRotationSpeedCost(), 9);
    EXPECT_TRUE(tuning->Faults().empty());
    EXPECT_TRUE(Notice().empty());
}

TEST_F(LiveTuningTest, CountsAnEditorsRenameOverAndAWriteInPiecesOnce) {
    const std::string edited = Edited(original, "speedLevels = ", "speedLevels = [5, 60]");
    const std::filesystem::path temporary = folder.Path() / ".game.toml.swp";
    WriteAll(temporary, edited);
    std::filesystem::rename(temporary, file);
    Wait(2.0);
    EXPECT_EQ(Reloads(), 1u);
    EXPECT_EQ(Market().GetNextRotationSpeedCost(), 5);

    // Half a file, a look, then the rest: read once, when whole, and never taken as faulty.
    const std::string again = Edited(original, "speedLevels = ", "speedLevels = [6, 60]");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << again.substr(0, again.size() / 2) << std::flush;
        now += 0.3;
        Step(1, kFrame);
        out << again.substr(again.size() / 2);
    }
    Wait(2.0);
    EXPECT_EQ(Reloads(), 2u);
    EXPECT_EQ(Market().GetNextRotationSpeedCost(), 6);
    EXPECT_TRUE(engine.GetLog().Texts(LogLevel::Warning).empty());
}

TEST_F(LiveTuningTest, KeepsPlayingWhenTheFileIsDeletedAndTakesItBack) {
    std::filesystem::remove(file);
    Wait(1.0);
    EXPECT_EQ(Market().GetNextRotationSpeedCost(), 20);
    ASSERT_EQ(tuning->Faults().size(), 1u);
    EXPECT_EQ(tuning->Faults()[0], file.string() + ": cannot be read: No such file or directory");
    EXPECT_EQ(Notice().size(), 2u);

    WriteAll(file, Edited(original, "speedLevels = ", "speedLevels = [4, 60]"));
    Wait(1.0);
    EXPECT_EQ(Market().GetNextRotationSpeedCost(), 4);
    EXPECT_TRUE(tuning->Faults().empty());
    EXPECT_EQ(Reloads(), 1u);
}

TEST_F(LiveTuningTest, SavesOverlayEditsIntoTheFileKeepingItsComments) {
    EXPECT_TRUE(tuning->Edit({{"economy.speedLevels[0]", "11"}}).empty());
    EXPECT_EQ(Market().GetNextRotationSpeedCost(), 11);
    EXPECT_TRUE(tuning->Unsaved());
    // A refused edit changes nothing and shows nothing on screen: the overlay says why.
    EXPECT_FALSE(tuning->Edit({{"economy.maxSlapperCount", "99"}}).empty());
    EXPECT_EQ(tuning->Config().economy.maxSlapperCount, 8);
    EXPECT_TRUE(Notice().empty());

    EXPECT_EQ(tuning->Save(), "");
    EXPECT_FALSE(tuning->Unsaved());
    std::ifstream in(file, std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(saved,
              Edited(original, "speedLevels = ", "speedLevels = [11, 60, 140, 300, 650, 1300]"));
    // The save coming back through the watch is no new tuning.
    Wait(1.0);
    EXPECT_EQ(Reloads(), 0u);
}

}  // namespace
