// What becomes of saved progress is said on the HUD's notice line: an unreadable save on the
// first frame, a save that fails whenever it does (play goes on and the next save retries).
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "content/MainSceneFixture.h"
#include "feedback/HudNotice.h"
#include "feedback/SaveNotice.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public MainSceneFixture {
  protected:
    /// The game on a store in the scratch folder, started with `saved` as its file.
    void StartWith(const std::string& saved) {
        file = folder.Path() / "preferences.txt";
        std::ofstream(file, std::ios::binary) << saved;
        engine.SetStore(std::make_unique<PreferenceStore>(engine.GetLog(), file));
        Start();
    }
    HudNotice& Notice() {
        SceneObject* hud = Named("HUD");
        EXPECT_NE(hud, nullptr);
        return *hud->GetComponent<HudNotice>();
    }
    bool StripShown() { return Named("notice") != nullptr && Named("notice")->ActiveSelf(); }

    ScratchFolder folder{"ws-save-notice"};
    fs::path file;
};

TEST_F(SaveNoticeTest, AnUnreadableSaveIsSaidOnTheFirstFrameForAFewSeconds) {
    StartWith("not a save at all\n");
    EXPECT_EQ(Notice().Message(), SaveNotice::kSetAsideMessage);
    EXPECT_TRUE(StripShown());
    // Shown for the authored time, then gone; the game played on meanwhile.
    Step(static_cast<int>(config.hud.noticeSeconds * 60.0f) - 5, kFrame);
    EXPECT_TRUE(StripShown());
    Step(10, kFrame);
    EXPECT_FALSE(StripShown());
    EXPECT_EQ(Notice().Message(), "");
}

TEST_F(SaveNoticeTest, AReadableSaveSaysNothing) {
    StartWith("# whirlslap preferences 1\nint levelNumber 2\n");
    Step(2, kFrame);
    EXPECT_FALSE(StripShown());
    EXPECT_EQ(Notice().Message(), "");
}

TEST_F(SaveNoticeTest, AFailedSaveIsSaidAndTheNextSaveTriesAgain) {
    StartWith("# whirlslap preferences 1\nfloat money 10\n");
    Step(2, kFrame);
    EXPECT_FALSE(StripShown());
    // The save's place is taken: the rename over it fails.
    fs::remove(file);
    fs::create_directories(file / "taken");
    Record().money = 55.0f;
    EXPECT_FALSE(PlayerDataManager::SaveIfChanged());
    Step(1, kFrame);
    EXPECT_TRUE(StripShown());
    EXPECT_EQ(Notice().Message().rfind(SaveNotice::kSaveFailedPrefix, 0), 0u) << Notice().Message();
    EXPECT_NE(Notice().Message().find("Is a directory"), std::string::npos) << Notice().Message();
    EXPECT_TRUE(engine.GetLog().Contains(LogLevel::Error, "cannot replace " + file.string()));
    // Play goes on; once the place is free the next save writes what the failed one could not.
    Step(30, kFrame);
    fs::remove_all(file);
    EXPECT_TRUE(PlayerDataManager::SaveIfChanged());
    EXPECT_EQ(Store().SaveFault(), "");
    std::ifstream saved(file);
    const std::string text{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_NE(text.find("float money 55"), std::string::npos) << text;
}

}  // namespace
