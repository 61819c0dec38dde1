#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Event.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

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

// ---------------------------------------------------------------------------------------------
// Receivers that die while subscribed. The methods below note a constant and never touch their
// receiver, so a call through a dead receiver shows in the journal instead of only under the
// sanitizer.

std::vector<std::string> g_heard;
Event<float> g_paid;  // a static event: it outlives every scene

void HeardByFunction() { g_heard.emplace_back("function"); }

struct Plain {
    void Heard() { g_heard.emplace_back("plain"); }
};

/// Joins a button's clicks when created and never leaves.
struct Clicker : Component {
    Button* button = nullptr;
    explicit Clicker(Button* b) : button(b) {}
    void OnCreate() override { button->onClick.Subscribe(this, &Clicker::Heard); }
    void Heard() { g_heard.emplace_back("clicker"); }
};

/// Joins the static payout event when created and never leaves.
struct Teller : Component {
    void OnCreate() override { g_paid.Subscribe(this, &Teller::Heard); }
    void Heard(float) { g_heard.emplace_back("teller"); }
};

struct Bank : Component {
    float credited = 0.0f;
};

/// A payout in flight: whatever ends it, its amount reaches the bank.
struct Payout : Component {
    Ref<Bank> bank;
    float amount = 5.0f;
    void OnDestroy() override {
        if (Bank* b = bank.Get()) {
            b->credited += amount;
        }
        g_paid.Raise(amount);
    }
};

class EventLifetimeTest : public EngineFixture {
  protected:
    EventLifetimeTest() {
        g_heard.clear();
        g_paid.Clear();
    }
    ~EventLifetimeTest() override { g_paid.Clear(); }
};

TEST_F(EventLifetimeTest, DestroyedReceiverIsSkippedWhileOthersStillRun) {
    Button& button = scene().CreateObject("button").AddComponent<Button>();
    SceneObject& doomed = scene().CreateObject("doomed");
    doomed.AddComponent<Clicker>(&button);
    Plain plain;
    button.onClick.Subscribe(&HeardByFunction);
    button.onClick.Subscribe(&plain, &Plain::Heard);
    scene().CreateObject("kept").AddComponent<Clicker>(&button);
    button.Click();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"clicker", "function", "plain", "clicker"}));

    g_heard.clear();
    Destroy(doomed);
    Step();
    button.Click();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"function", "plain", "clicker"}));
    button.onClick.Unsubscribe(&plain, &Plain::Heard);
    EXPECT_EQ(button.onClick.Count(), 2u);  // the dead entry went with that change
}

TEST_F(EventLifetimeTest, StaticEventOutlivesTheSceneItsReceiversDiedWith) {
    engine.RegisterScene("Main", [](Scene& s) { s.CreateObject("teller").AddComponent<Teller>(); });
    engine.LoadScene("Main");
    g_paid.Raise(1.0f);
    EXPECT_EQ(g_heard, std::vector<std::string>{"teller"});
    engine.LoadScene("Main");  // the old teller dies, a new one joins
    g_heard.clear();
    g_paid.Raise(2.0f);
    EXPECT_EQ(g_heard, std::vector<std::string>{"teller"});
}

TEST_F(EventLifetimeTest, PayoutEndedByAReloadStillCreditsThoughTheTellerWentFirst) {
    SceneObject& bankObject = scene().CreateObject("bank");
    Bank& bank = bankObject.AddComponent<Bank>();
    scene().KeepAcrossLoads(bankObject);
    engine.RegisterScene("Main", [&bank](Scene& s) {
        s.CreateObject("teller").AddComponent<Teller>();  // made first, so it dies first
        s.CreateObject("payout").AddComponent<Payout>().bank = &bank;
    });
    engine.LoadScene("Main");
    engine.LoadScene("Main");  // tears the first level down with the payout in flight
    EXPECT_FLOAT_EQ(bank.credited, 5.0f);
    EXPECT_TRUE(g_heard.empty());  // the dead teller heard nothing
}

}  // namespace
