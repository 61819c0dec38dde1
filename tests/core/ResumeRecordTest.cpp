#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelResume.h"
#include "core/ResumeRecord.h"
#include "platform/store/PreferenceStore.h"
#include "support/GameFixture.h"

namespace {

/// Level index 3 in play: two slots, the first served head hit (70 of 120 left), a kick and a
/// hand on the ring, a payout of 37.5 in flight.
ResumeRecord InPlay() {
    ResumeRecord record;
    record.level = 3;
    record.digest = "00ff00ff00ff00ff";
    record.incomeRateLevel = 2;
    record.speedLevel = 1;
    record.slapperLevel = 3;
    record.mergeLevel = 1;
    record.slots = {ResumeSlot{{{HeadType::B, 70}, {HeadType::A, 40}}, 120},
                    ResumeSlot{{{HeadType::C, 200}}, 200}};
    record.createdHp = 500;
    record.totalProgress = 500 - 310;
    record.payout = 37.5f;
    record.ring = {SlapperType::Kick, SlapperType::Hand};
    return record;
}

TEST(ResumeRecord, ComesBackFromItsTextAsItWas) {
    ResumeRecord done;
    done.level = 4;
    done.digest = "d";
    done.inPlay = false;
    done.payout = 0.1f;
    for (const ResumeRecord& record : {InPlay(), done}) {
        std::string error;
        const std::optional<ResumeRecord> back = ResumeRecord::FromText(record.ToText(), error);
        ASSERT_TRUE(back) << error << "\n" << record.ToText();
        EXPECT_EQ(*back, record);
    }
    EXPECT_EQ(InPlay().HpLeft(), 310);
    EXPECT_EQ(InPlay().HeadsLeft(), 3u);
}

// Anything but a record the game wrote is refused, naming what is wrong.
TEST(ResumeRecord, ATextThatIsNotAWholeConsistentRecordIsRefused) {
    const std::string good = InPlay().ToText();
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "not a resume record"},
        {"resume 2;level=3", "not a resume record"},
        {good.substr(0, good.find(";slots=")), "slots is missing"},
        {good + ";extra=1", "goes on after its last field"},
        {replaced("level=3", "level=x"), "level is not a whole number"},
        {replaced("level=3", "level=-1"), "level is not a whole number"},
        {replaced("speed=1", "sped=1"), "speed expected here"},
        {replaced("state=play", "state=over"), "state is neither"},
        {replaced("payout=37.5", "payout=nan"), "payout is not an amount"},
        {replaced("payout=37.5", "payout=-1"), "payout is not an amount"},
        {replaced("ring=1,0", "ring=1,9"), "ring holds a slapper type"},
        {replaced("ring=1,0", "ring="), "ring must hold 1 to 8"},
        {replaced("ring=1,0", "ring=0,0,0,0,0,0,0,0,0"), "ring must hold 1 to 8"},
        {replaced("1.70.120", "11.70.120"), "slots holds a head"},
        {replaced("1.70.120", "1.70.60"), "slots holds a head"},  // less than the hp left
        {replaced("1.70.120", "1.0.120"), "slots holds a head"},
        {replaced("1.70.120", "1.70"), "slots holds a head"},
        {replaced("0.40", "0.40.40"), "slots holds a head"},
        {replaced("progress=190", "progress=191"), "do not add up"},
        {replaced("created=500", "created=100"), "do not add up"},
        {replaced("state=play", "state=done"), "done keeps only the payout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ResumeRecord::FromText(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

class LevelResumeTest : public GameFixture {
  protected:
    /// The scene's instance, made now, which takes the record from the store.
    const std::optional<ResumeRecord>& Take() {
        SceneObject& object = scene().CreateObject("LevelResume");
        return object.AddComponent<LevelResume>().Taken();
    }
    void SetUp() override {
        LevelResume::tuningDigest = InPlay().digest;
        Record().levelNumber = 3;
        Record().incomeRateLevel = 2;
        Record().money = 10.0f;
    }
    void TearDown() override { LevelResume::tuningDigest.clear(); }
};

TEST_F(LevelResumeTest, AValidRecordIsTakenAndItsPayoutCreditedOnce) {
    LevelResume::Write(InPlay());
    const std::optional<ResumeRecord>& taken = Take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->slots, InPlay().slots);
    EXPECT_FLOAT_EQ(Record().money, 47.5f);
    // The store keeps the record without the payout, so the next save cannot pay it again.
    std::string error;
    const auto stored = ResumeRecord::FromText(Store().GetString(LevelResume::resumeKey), error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->payout, 0.0f);
    LevelResume::Drop();
    EXPECT_FALSE(Store().HasKey(LevelResume::resumeKey));
}

TEST_F(LevelResumeTest, ARecordThatDoesNotFitIsSetAsideAndTheLevelStartsAfresh) {
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"garbled", "resume 1;level=3;digest", "cannot be read"},
        {"another level", [] {
             ResumeRecord r = InPlay();
             r.level = 2;
             return r.ToText();
         }(),
         "belongs to level index 2"},
        {"another tuning file", [] {
             ResumeRecord r = InPlay();
             r.digest = "0123456789abcdef";
             return r.ToText();
         }(),
         "another tuning file"},
        {"another income level", [] {
             ResumeRecord r = InPlay();
             r.incomeRateLevel = 5;
             return r.ToText();
         }(),
         "income level 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store().SetString(LevelResume::resumeKey, c.text);
        const size_t logged = engine.GetLog().Entries().size();
        EXPECT_FALSE(Take());
        EXPECT_FALSE(Store().HasKey(LevelResume::resumeKey));
        EXPECT_FLOAT_EQ(Record().money, 10.0f);
        ASSERT_GT(engine.GetLog().Entries().size(), logged);
        EXPECT_NE(engine.GetLog().Entries().back().text.find(c.says), std::string::npos)
            << engine.GetLog().Entries().back().text;
        LevelResume* instance = LevelResume::Instance();
        scene().Destroy(instance->Object());
        Step();
    }
}

// A record that would make the preference file too large to read back is not written: the
// level starts afresh next time, but the four keys stay readable.
TEST_F(LevelResumeTest, ARecordTooLargeForThePreferenceFileIsNotKept) {
    LevelResume::Write(InPlay());
    ResumeRecord huge = InPlay();
    huge.slots[1].heads.assign(200000, QueuedHead{HeadType::K, 1234});
    LevelResume::Write(huge);
    EXPECT_FALSE(Store().HasKey(LevelResume::resumeKey));
    ASSERT_FALSE(engine.GetLog().Entries().empty());
    EXPECT_NE(engine.GetLog().Entries().back().text.find("too many to save"), std::string::npos);
}

// After the level's last head only the payouts in flight are kept: credited at the next
// start, which is a fresh one.
TEST_F(LevelResumeTest, APayoutOnlyRecordCreditsItsPayoutAndStartsAfresh) {
    ResumeRecord done;
    done.level = 3;
    done.digest = InPlay().digest;
    done.inPlay = false;
    done.payout = 12.25f;
    LevelResume::Write(done);
    EXPECT_FALSE(Take());
    EXPECT_FLOAT_EQ(Record().money, 22.25f);
    EXPECT_FALSE(Store().HasKey(LevelResume::resumeKey));
}

}  // namespace
