/*
 * Follows a merge of two equal slappers from the choice of type to the result joining the ring.
 * CheckMergability picks the type, OnMerge takes the pair out of the ring and hangs it under a
 * holder that spins, and the end callback builds the result and inserts it. The order of calls
 * matters: the ring must be checked before Merge, which reads the chosen type. With frames of
 * 0.125 s the callback runs on frame 21 after the merge.
 */
#include <gtest/gtest.h>

#include "RotorFixture.h"
#include "core/TemplateLibrary.h"

namespace {

using T = SlapperType;

// The out-values of OnMerge and the result are fields because the end callback runs frames after
// Merge has returned and still uses them.
class MergeTest : public RotorFixture {
  protected:
    void Ring(const std::vector<SlapperType>& types) {
        for (SlapperType type : types) {
            AddSlapper(type);
        }
        // One and a half seconds outlast the one-second slides, so a merge starts from exact slot
        // angles.
        Step(12, 0.125f);
    }

    /// What the power-up panel does: reads the result type, merges, and on the end creates
    /// the result and inserts it where the first merged slapper was.
    void Merge() {
        // Has to be read before OnMerge, which sets SlapperTypeToMerge back to None. The result is
        // the next type in the enum, so two Hands give a Kick.
        resultType = static_cast<SlapperType>(static_cast<int32_t>(rotor->SlapperTypeToMerge) + 1);
        rotor->OnMerge(mergeIndex, holder, [this] {
            endJournal.push_back(rotor->merging ? "end while merging" : "end");
            // A Ref tests false once its object is destroyed, so the journal tells whether the
            // merged pair still exists when the callback runs.
            for (const Ref<Slapper>& merged : mergedSeen) {
                endJournal.push_back(merged ? "merged alive" : "merged gone");
            }
            result = &MakeSlapper(resultType);
            // The result starts at the holder's angle, so it appears where the pair met and then
            // slides to its slot.
            rotor->InsertSlapper(result, mergeIndex, holder->GetTransform().LocalEulerAngles());
        });
    }

    SlapperType resultType = T::None;
    int32_t mergeIndex = -1;
    Ref<SceneObject> holder;
    Slapper* result = nullptr;
    // Filled by a test before Merge when it wants the lifetime of the pair in the journal; left
    // empty, the journal gets just the end entry.
    std::vector<Ref<Slapper>> mergedSeen;
    std::vector<std::string> endJournal;
};

TEST_F(MergeTest, TheLowestTypePresentTwiceIsChosenNeverTheTop) {
    struct Case {
        std::vector<SlapperType> ring;
        bool mergeable;
        SlapperType chosen;
        int32_t mergeIndex;
        std::vector<int> merged;  ///< ring indices of the two taken
    };
    // The lowest type wins over the earliest pair: in Kick, Hand, Kick, Hand the Hands at 1 and 3
    // are taken. Of three equal slappers the first two go, and mergeIndex is the smaller ring
    // index. SledgeHammer has no type above it to become, so a pair of them does not count.
    const std::vector<Case> cases = {
        {{T::Hand, T::Hand}, true, T::Hand, 0, {0, 1}},
        {{T::Hand, T::Kick, T::Hand, T::Hand}, true, T::Hand, 0, {0, 2}},
        {{T::Kick, T::Hand, T::Kick, T::Hand}, true, T::Hand, 1, {1, 3}},
        {{T::SledgeHammer, T::SledgeHammer}, false, T::None, -1, {}},
        {{T::Pan, T::Pan, T::SledgeHammer, T::SledgeHammer}, true, T::Pan, 0, {0, 1}},
        {{T::Hand, T::Kick, T::Kick2, T::Pan}, false, T::None, -1, {}},
        {{T::Bat, T::Shovel, T::Shovel, T::Bat}, true, T::Bat, 0, {0, 3}},
        {{T::Hand}, false, T::None, -1, {}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SceneObject& rotorObject = scene().CreateObject("rotor");
        // A rotor of its own for each case: no frame is stepped here, so a merge started by an
        // earlier case is still in progress on its rotor and would block the next check.
        GameCenter& center = rotorObject.AddComponent<GameCenter>();
        center.slapperParent = &scene().CreateObject("parent", &rotorObject.GetTransform());
        std::vector<Slapper*> ring;
        for (SlapperType type : c.ring) {
            ring.push_back(&MakeSlapper(type));
            center.AddSlapper(ring.back());
        }
        EXPECT_EQ(center.CheckMergability(), c.mergeable) << "case " << k;
        EXPECT_EQ(center.SlapperTypeToMerge, c.chosen) << "case " << k;
        if (!c.mergeable) {
            continue;
        }
        int32_t index = -1;
        Ref<SceneObject> parent;
        // Index and parent are filled in before the call returns. The end callback can be null
        // because this test never steps as far as the end.
        center.OnMerge(index, parent, nullptr);
        EXPECT_EQ(index, c.mergeIndex) << "case " << k;
        EXPECT_EQ(center.SlapperTypeToMerge, T::None);
        EXPECT_EQ(center.Slappers().size(), c.ring.size() - 2);
        for (int taken : c.merged) {
            EXPECT_TRUE(ring[static_cast<size_t>(taken)]->merging) << "case " << k;
            EXPECT_EQ(ring[static_cast<size_t>(taken)]->GetTransform().Parent(),
                      &parent->GetTransform());
        }
    }
}

TEST_F(MergeTest, TwoHandsBecomeAKickAtIndexZero) {
    Ring({T::Hand, T::Hand});
    ASSERT_TRUE(rotor->CheckMergability());
    Slapper* first = rotor->Slappers()[0].Get();
    Slapper* second = rotor->Slappers()[1].Get();
    mergedSeen = {first, second};
    // World rotation, because the move under the holder changes the local one; the check below
    // shows that the move alone does not turn the slapper.
    const Quaternion before = first->GetTransform().Rotation();
    Merge();
    EXPECT_TRUE(rotor->merging);
    EXPECT_EQ(mergeIndex, 0);
    EXPECT_TRUE(rotor->Slappers().empty());
    // The ring is empty, yet the count is 1, as the coming result is counted while the merge runs.
    EXPECT_EQ(rotor->GetSlapperCount(), 1);
    ASSERT_TRUE(holder);
    Transform& h = holder->GetTransform();
    EXPECT_EQ(h.Parent(), &rotor->slapperParent->GetTransform());
    EXPECT_TRUE(math::Approximately(h.LocalPosition(), {0.0f, 0.1f, 0.0f}));
    // The holder sits at the mean of the two slots, (0 + 180) / 2 = 90.
    EXPECT_TRUE(math::Approximately(h.LocalEulerAngles(), {0.0f, 90.0f, 0.0f}))
        << h.LocalEulerAngles().y;
    EXPECT_FALSE(CollidersOn(*first) || CollidersOn(*second));

    // The two swing to +-3 degrees of the holder within 0.4 s, without jumping first.
    EXPECT_LT(math::Angle(first->GetTransform().Rotation(), before), 1e-2f);
    Step(4, 0.125f);
    EXPECT_NEAR(first->GetTransform().LocalEulerAngles().y, 3.0f, 1e-3f);
    EXPECT_NEAR(second->GetTransform().LocalEulerAngles().y, 357.0f, 1e-3f);

    // The spin starts at the next frame and the hand-over comes 2.5 s after it.
    Step(16, 0.125f);  // 2.375 s since the spin started
    EXPECT_TRUE(rotor->merging);
    EXPECT_EQ(result, nullptr);
    // Frame 21 in all: the spin started on frame 1, so 20 frames of 0.125 s make the 2.5 s.
    Step(1, 0.125f);
    EXPECT_FALSE(rotor->merging);
    ASSERT_NE(result, nullptr);
    // The entry "end" shows that merging was already false inside the callback, which lets the
    // insert there act as on an idle rotor.
    EXPECT_EQ(endJournal, (std::vector<std::string>{"end", "merged alive", "merged alive"}));
    EXPECT_EQ(result->GetSlapperType(), T::Kick);
    EXPECT_TRUE(math::Approximately(h.LocalEulerAngles(), {0.0f, 90.0f, 0.0f}));
    EXPECT_NEAR(Angle(*result), 90.0f, 1e-3f);
    EXPECT_TRUE(result->soundCreator);
    ASSERT_EQ(rotor->Slappers().size(), 1u);
    Step(1, 0.125f);
    EXPECT_FALSE(mergedSeen[0] || mergedSeen[1]);  // destroyed at the end of that frame
    EXPECT_TRUE(holder);                           // the holder stays
    EXPECT_EQ(h.Parent(), &rotor->slapperParent->GetTransform());
    // The result is alone in the ring, so it slides from 90 to slot 0 within a second.
    Step(8, 0.125f);
    EXPECT_NEAR(Angle(*result), 0.0f, 1e-3f);
    EXPECT_FALSE(rotor->CheckMergability());
}

TEST_F(MergeTest, TheHolderSpinsEndOverEndAndCarriesTheEffect) {
    TemplateLibrary::Instance()->mergeFX =
        Template("fx", [](Scene& s, Transform* parent) -> SceneObject& {
            return s.CreateObject("mergeEffect", parent);
        });
    Ring({T::Hand, T::Hand});
    rotor->CheckMergability();
    Merge();
    EXPECT_EQ(holder->GetTransform().ChildCount(), 2);
    Step(1, 0.125f);
    // The pair are children 0 and 1; the effect arrives as child 2 on the first frame, not in
    // OnMerge itself.
    ASSERT_EQ(holder->GetTransform().ChildCount(), 3);
    Transform& effect = *holder->GetTransform().GetChild(2);
    EXPECT_EQ(effect.Object().Name(), "mergeEffect");
    EXPECT_TRUE(math::Approximately(effect.LocalPosition(), Vector3{0.0f}));
    EXPECT_LT(math::Angle(effect.LocalRotation(), math::Euler(0, 0, -90)), 1e-2f);
    Step(8, 0.125f);
    // Tipped about its own x axis: the holder's up no longer points up.
    EXPECT_LT(holder->GetTransform().Up().y, 0.999f);
    // Brings the total to 1 + 8 + 12 = 21 frames, the one on which the merge ends.
    Step(12, 0.125f);
    EXPECT_FALSE(rotor->merging);
    EXPECT_TRUE(holder->GetComponents<Component>().empty());  // the spin is gone
    ASSERT_EQ(holder->GetTransform().ChildCount(), 1);        // the merged two are gone
    EXPECT_EQ(holder->GetTransform().GetChild(0)->Object().Name(), "mergeEffect");
}

TEST_F(MergeTest, SlotsZeroAndThreeHundredMeetAtTheirPlainMean) {
    Ring({T::Hand, T::Kick, T::Kick2, T::Pan, T::Bat, T::Hand});
    ASSERT_TRUE(rotor->CheckMergability());
    Merge();
    EXPECT_EQ(mergeIndex, 0);
    // The mean of the plain numbers is (0 + 300) / 2 = 150, although the middle of the short way
    // between the two slots is 330.
    EXPECT_NEAR(holder->GetTransform().LocalEulerAngles().y, 150.0f, 1e-3f);
    EXPECT_EQ(rotor->Slappers().size(), 4u);
    EXPECT_EQ(RingAngles(), (std::vector<float>{60, 120, 180, 240}));  // not re-spaced yet
}

TEST_F(MergeTest, DuringAMergeTheCountIncludesTheResultAndNoOtherMergeStarts) {
    Ring({T::Hand, T::Hand, T::Kick, T::Kick, T::Pan});
    rotor->CheckMergability();
    Merge();
    EXPECT_EQ(rotor->Slappers().size(), 3u);
    EXPECT_EQ(rotor->GetSlapperCount(), 4);
    // Pan serves as a marker: there is no pair of Pans, so no check would choose it, and its
    // staying there shows that checks during a merge leave the field alone, including the one made
    // by AddSlapper.
    rotor->SlapperTypeToMerge = T::Pan;  // whatever it holds is kept
    EXPECT_FALSE(rotor->CheckMergability());
    EXPECT_EQ(rotor->SlapperTypeToMerge, T::Pan);
    AddSlapper(T::Kick);
    EXPECT_EQ(rotor->SlapperTypeToMerge, T::Pan);
    Step(21, 0.125f);
    ASSERT_NE(result, nullptr);
    // The end runs after merging is cleared, so the insert's check sees the ring again.
    EXPECT_EQ(rotor->SlapperTypeToMerge, T::Kick);
    // Five less the merged two, plus the Kick bought meanwhile and the result.
    EXPECT_EQ(rotor->GetSlapperCount(), 5);
}

TEST_F(MergeTest, AHandBoughtDuringTheMergeOfTheOnlyTwoAndTheResultBothPlaySounds) {
    Ring({T::Hand, T::Hand});
    rotor->CheckMergability();
    Merge();
    Slapper& bought = AddSlapper(T::Hand);
    EXPECT_TRUE(bought.soundCreator);  // added to an empty ring
    Step(21, 0.125f);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->soundCreator);  // inserted at index 0
    EXPECT_TRUE(bought.soundCreator);
    // The result went in before it at index 0, and the bought hand keeps the flag it got when the
    // ring was empty.
    EXPECT_EQ(rotor->Slappers()[1].Get(), &bought);
}

TEST_F(MergeTest, ASlapperMergedWhileSlidingKeepsItsTurnTowardTheHolder) {
    Ring({T::Hand, T::Hand});
    AddSlapper(T::Kick);  // the second hand turns 180 -> 120 over one second
    Slapper& sliding = *rotor->Slappers()[1];
    Step(2, 0.125f);
    ASSERT_TRUE(sliding.localRotationRoutine.Running());
    // Kept to show that the merge leaves the same turn running instead of starting a new one.
    const RoutineHandle turn = sliding.localRotationRoutine;
    rotor->CheckMergability();
    Merge();
    EXPECT_TRUE(sliding.localRotationRoutine == turn);
    // The target is now relative to the holder, and the field stores the plain -3 where an angle
    // read from the transform would be 357.
    EXPECT_EQ(sliding.localRotation, Vector3(0.0f, -3.0f, 0.0f));
    EXPECT_FALSE(CollidersOn(sliding));
    // Two frames before the merge and six after make the one second of the re-spacing turn, well
    // before the merge itself ends.
    Step(6, 0.125f);
    EXPECT_FALSE(sliding.localRotationRoutine.Running());
    EXPECT_TRUE(CollidersOn(sliding));  // the re-spacing turn's own end switches them on
    EXPECT_TRUE(sliding.merging);
}

}  // namespace
