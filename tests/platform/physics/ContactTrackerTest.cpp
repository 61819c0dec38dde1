/*
 * Drives ContactTracker without a physics world, using hand-made touches with plain ids. Update
 * takes the touches of one step and turns changes into events, which the tests read and clear
 * before the next step. Short gaps must not split a contact, while a forgotten collider ends its
 * pairs without that wait.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/ContactTracker.h"

namespace {

// The tracker is fed one string per step: 'x' the pair touches, '.' it does not. The expected
// string marks each step with what was raised: 'B' begin, 'E' end, '.' nothing.
struct FlickerCase {
    // Both strings have one character per step, so they must be equally long.
    const char* touching;
    const char* raised;
};

class ContactTrackerFlicker : public ::testing::TestWithParam<FlickerCase> {};

TEST_P(ContactTrackerFlicker, ReportsOneBeginAndOneEndPerStretchOfTouching) {
    ContactTracker tracker;
    std::string raised;
    for (const char* c = GetParam().touching; *c != '\0'; ++c) {
        std::vector<ContactTracker::Touch> touches;
        if (*c == 'x') {
            // Two points of the same pair, given in either order of ids.
            touches.push_back(ContactTracker::MakeTouch(7, nullptr, 3, nullptr, false));
            touches.push_back(ContactTracker::MakeTouch(3, nullptr, 7, nullptr, false));
        }
        // The 3 is how many steps in a row a pair must be missing before it ends.
        tracker.Update(touches, 3);
        char mark = '.';
        for (const auto& e : tracker.Events()) {
            mark = e.kind == ContactTracker::Kind::ContactBegin ? 'B' : 'E';
        }
        raised += mark;
        // Clearing here makes the next mark depend on the next step alone.
        tracker.Events().clear();
    }
    EXPECT_EQ(raised, GetParam().raised);
}

// In the first case the last touch is step 4, steps 5 and 6 are forgiven and step 7 raises the
// end. Two missing steps in "xx..xx..." are bridged, but three in "x...x..." end the contact and
// the next touch begins another.
INSTANTIATE_TEST_SUITE_P(Sequences, ContactTrackerFlicker,
                         ::testing::Values(FlickerCase{"xxxx....", "B.....E."},
                                           FlickerCase{"x.x.x.x...", "B........E"},
                                           FlickerCase{"xx..xx...", "B.......E"},
                                           FlickerCase{"x...x...", "B..EB..E"},
                                           FlickerCase{"........", "........"}));

TEST(ContactTracker, AForgottenColliderEndsItsPairsAtTheNextUpdateOnly) {
    ContactTracker tracker;
    std::vector<ContactTracker::Touch> touches{
        ContactTracker::MakeTouch(1, nullptr, 2, nullptr, true),
        ContactTracker::MakeTouch(2, nullptr, 3, nullptr, false),
        ContactTracker::MakeTouch(4, nullptr, 5, nullptr, false)};
    tracker.Update(touches, 3);
    ASSERT_EQ(tracker.Events().size(), 3u);
    EXPECT_EQ(tracker.Events()[0].kind, ContactTracker::Kind::TriggerBegin);
    tracker.Events().clear();

    // Collider 2 is in the first two pairs, so both end at the next Update instead of after three
    // missed steps. Pair 4-5 still touches and raises nothing.
    tracker.Forget(2);
    std::vector<ContactTracker::Touch> later{
        ContactTracker::MakeTouch(4, nullptr, 5, nullptr, false)};
    tracker.Update(later, 3);
    ASSERT_EQ(tracker.Events().size(), 2u);
    EXPECT_EQ(tracker.Events()[0].kind, ContactTracker::Kind::TriggerEnd);
    EXPECT_EQ(tracker.Events()[1].kind, ContactTracker::Kind::ContactEnd);
    // Only pair 4-5 is left.
    EXPECT_EQ(tracker.PairCount(), 1u);
}

}  // namespace
