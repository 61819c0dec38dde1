#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Event.h"

namespace {

std::vector<std::string> g_calls;

struct Listener {
    std::string name;
    Event<int>* event = nullptr;
    Listener* victim = nullptr;
    void OnValue(int v) { g_calls.push_back(name + ":" + std::to_string(v)); }
    void Other(int v) { g_calls.push_back(name + ".other:" + std::to_string(v)); }
    void RemoveVictim(int v) {
        g_calls.push_back(name + ":" + std::to_string(v));
        event->Unsubscribe(victim, &Listener::OnValue);
    }
    void AddVictim(int v) {
        g_calls.push_back(name + ":" + std::to_string(v));
        event->Subscribe(victim, &Listener::OnValue);
    }
};

void FreeFunction(int v) { g_calls.push_back("free:" + std::to_string(v)); }

class EventTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(EventTest, RaisesSubscribersInOrder) {
    Event<int> event;
    Listener a{"a"};
    Listener b{"b"};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&FreeFunction);
    event.Subscribe(&b, &Listener::OnValue);
    event.Raise(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:3", "free:3", "b:3"}));
}

TEST_F(EventTest, UnsubscribeMatchesReceiverAndMethod) {
    Event<int> event;
    Listener a{"a"};
    Listener b{"b"};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::Other);
    event.Subscribe(&b, &Listener::OnValue);
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Unsubscribe(&b, &Listener::Other);  // never joined: nothing happens
    event.Raise(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.other:1", "b:1"}));
}

TEST_F(EventTest, RaiseRunsTheSnapshotTakenWhenItBegan) {
    Event<int> event;
    Listener victim{"victim"};
    Listener remover{"remover", &event, &victim};
    event.Subscribe(&remover, &Listener::RemoveVictim);
    event.Subscribe(&victim, &Listener::OnValue);
    event.Raise(1);  // the victim leaves during the raise but is in its snapshot
    event.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"remover:1", "victim:1", "remover:2"}));

    g_calls.clear();
    Event<int> growing;
    Listener late{"late"};
    Listener adder{"adder", &growing, &late};
    growing.Subscribe(&adder, &Listener::AddVictim);
    growing.Raise(1);  // the newcomer is not in this raise
    EXPECT_EQ(g_calls, (std::vector<std::string>{"adder:1"}));
    EXPECT_EQ(growing.Count(), 2u);
}

TEST_F(EventTest, DoubleSubscriptionRunsTwiceAndLeavesOnePerUnsubscribe) {
    Event<int> event;
    Listener a{"a"};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Raise(1);
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "a:1", "a:2"}));
}

}  // namespace
