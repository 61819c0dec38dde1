#include <gtest/gtest.h>

#include "platform/scene/Event.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

Event<int> g_news;

/// Listens while active, and needs its partner object alive to answer.
struct Reader : Component {
    Ref<SceneObject> partner;
    int heard = 0;
    void OnActivate() override { g_news.Subscribe(this, &Reader::Hear); }
    void OnDeactivate() override { g_news.Unsubscribe(this, &Reader::Hear); }
    void Hear(int) {
        EXPECT_TRUE(partner) << "heard news after what it reads was destroyed";
        ++heard;
    }
};

/// Raises the news as it is destroyed, as a payout in flight lands when its scene is left.
struct LastWord : Component {
    void OnDestroy() override { g_news.Raise(1); }
};

class Teardown : public EngineFixture {};

// Objects destroyed together stop listening before any of them is destroyed: made in the order
// partner, speaker, reader, the partner is gone when the speaker has its last word, and the
// reader, still subscribed one object later, must not hear it.
TEST_F(Teardown, ObjectsDestroyedTogetherHearNoneOfEachOthersLastWords) {
    SceneObject& partner = scene().CreateObject("partner");
    scene().CreateObject("speaker").AddComponent<LastWord>();
    auto& reader = scene().CreateObject("reader").AddComponent<Reader>();
    reader.partner = &partner;
    Step();
    g_news.Raise(1);
    EXPECT_EQ(reader.heard, 1);
    engine.RegisterScene("next", [](Scene&) {});
    engine.LoadScene("next");  // outside a frame: at once
    EXPECT_EQ(g_news.Count(), 0u);
}

}  // namespace
