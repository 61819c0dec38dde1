#include <gtest/gtest.h>

#include "platform/scene/Guarded.h"
#include "support/EngineFixture.h"

namespace {

struct Slot : Component {
    int served = 0;
    void ServeNewHead() { ++served; }
};

class DelayedCallTest : public EngineFixture {
  protected:
    Slot& slot = scene().CreateObject("slot").AddComponent<Slot>();
};

TEST_F(DelayedCallTest, RunsTheNamedMethodOnceItsTimeHasCome) {
    slot.InvokeAfter("ServeNewHead", 1.0f, &Slot::ServeNewHead);
    EXPECT_TRUE(slot.IsInvoking("ServeNewHead"));
    // Seven steps of 0.125 make 0.875, short of 1.0; the eighth reaches it exactly, since binary
    // floats hold these values without rounding.
    Step(7, 0.125f);
    EXPECT_EQ(slot.served, 0);
    Step(1, 0.125f);
    EXPECT_EQ(slot.served, 1);
    EXPECT_FALSE(slot.IsInvoking("ServeNewHead"));
    Step(10, 0.125f);
    EXPECT_EQ(slot.served, 1);
}

TEST_F(DelayedCallTest, CancelledByNameOrEndedByDestruction) {
    slot.InvokeAfter("ServeNewHead", 0.2f, &Slot::ServeNewHead);
    slot.CancelInvoke("ServeNewHead");
    Step(3);
    EXPECT_EQ(slot.served, 0);

    bool ran = false;
    slot.InvokeAfter("Other", 0.2f, [&ran] { ran = true; });
    Destroy(slot.Object());
    Step(5);
    EXPECT_FALSE(ran);
}

TEST_F(DelayedCallTest, CallGuardedByAnotherReceiverIsSkippedOnceThatDies) {
    Slot& other = scene().CreateObject("other").AddComponent<Slot>();
    int ran = 0;
    slot.InvokeAfter("Kept", 0.2f, Guarded(other, [&ran] { ++ran; }));
    slot.InvokeAfter("Dropped", 0.6f, Guarded(other, [&ran] { ran += 10; }));
    Step(3);
    EXPECT_EQ(ran, 1);
    Destroy(other.Object());  // gone at the end of frame 4, before the second call is due
    Step(5);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(slot.IsInvoking("Dropped"));
}

TEST_F(DelayedCallTest, KeepsRunningWhileTheObjectIsInactive) {
    slot.InvokeAfter("ServeNewHead", 0.2f, &Slot::ServeNewHead);
    slot.Object().SetActive(false);
    Step(3);
    EXPECT_EQ(slot.served, 1);
}

}  // namespace
