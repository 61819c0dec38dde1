/*
 * Follows the player's record between memory and the key store: the tests change one side, drive
 * scene loads, frames, pause and quit through the engine, and then look at the other. The manager
 * that holds the record survives scene loads, so values in memory stand until a pause or quit
 * writes them out. The remaining tests cover services that live only as long as their scene,
 * direct access to the level number key, and the choice of head templates.
 */
#include <gtest/gtest.h>

#include "core/LevelNumberData.h"
#include "core/LevelSelectObject.h"
#include "core/SaveSystemAdapter.h"
#include "core/TemplateLibrary.h"
#include "support/GameFixture.h"

namespace {

using PlayerDataTest = GameFixture;

TEST_F(PlayerDataTest, FreshInstallStartsAtTheFirstLevelWithNothing) {
    const PlayerData& record = Record();
    EXPECT_EQ(record.levelNumber, 0);
    EXPECT_EQ(record.money, 0.0f);
    EXPECT_EQ(record.incomeRateLevel, 0);
    EXPECT_EQ(record.soundOn, 0);
    SceneObject* manager = scene().Find("PlayerDataManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->SurvivesSceneLoad());
}

TEST_F(PlayerDataTest, RecordReachesTheStoreOnlyOnPauseOrQuit) {
    Record().money = 12.5f;
    Record().levelNumber = 3;
    engine.LoadScene("Main");
    Step();
    EXPECT_FALSE(Store().HasKey("money"));
    // False reports the return from a pause, which must not save; going into one does.
    engine.NotifyPause(false);
    EXPECT_FALSE(Store().HasKey("money"));
    engine.NotifyPause(true);
    EXPECT_EQ(Store().GetFloat("money"), 12.5f);
    EXPECT_EQ(Store().GetInt("levelNumber"), 3);
    Record().soundOn = 1;
    engine.NotifyQuit();
    EXPECT_EQ(Store().GetInt("soundOn"), 1);
    // The default of -1 would show a missing key, so 0 means that fields nobody changed are
    // written too.
    EXPECT_EQ(Store().GetInt("incomeRateLevel", -1), 0);
}

TEST_F(PlayerDataTest, RecordIsLoadedOnceAndSurvivesSceneLoadsInMemory) {
    Store().SetInt("levelNumber", 4);
    Store().SetFloat("money", 99.0f);
    Record().money = 120.0f;  // newer than the store
    PlayerDataManager* first = PlayerDataManager::Instance();
    // A second load would bring this 1 into the record; the 120 expected below shows that the
    // scene load did not read the store again.
    Store().SetFloat("money", 1.0f);
    engine.LoadScene("Main");
    EXPECT_EQ(PlayerDataManager::Instance(), first);
    EXPECT_EQ(Record().money, 120.0f);
    EXPECT_EQ(Record().levelNumber, 4);
}

TEST_F(PlayerDataTest, ManagerArrivingWithAReloadedSceneLoadsThenRemovesItself) {
    int loads = 0;
    // The running number in the name tells the first load's object from the second's.
    buildMain = [&loads](Scene& s) {
        s.CreateObject("Placed" + std::to_string(++loads)).AddComponent<PlayerDataManager>();
    };
    engine.LoadScene("Main");
    PlayerDataManager* survivor = PlayerDataManager::Instance();
    Record().money = 50.0f;  // in memory only
    Store().SetFloat("money", 7.0f);
    engine.LoadScene("Main");
    SceneObject* duplicate = scene().Find("Placed2");
    ASSERT_NE(duplicate, nullptr);
    // The duplicate has read the store into its own record, while the survivor's 50 is untouched.
    // It can be inspected here because it is removed only during the next Step.
    EXPECT_EQ(duplicate->GetComponent<PlayerDataManager>()->playerData->money, 7.0f);
    Step();
    EXPECT_EQ(scene().Find("Placed2"), nullptr);
    EXPECT_NE(scene().Find("Placed1"), nullptr);
    EXPECT_EQ(PlayerDataManager::Instance(), survivor);
    EXPECT_EQ(Record().money, 50.0f);
}

TEST_F(PlayerDataTest, SceneLocalServicesAreNewAfterAReload) {
    CurrencyManager* before = CurrencyManager::Instance();
    before->incomeRate = 3.0f;
    // The Ref turns empty when its component is destroyed. The raw pointer cannot show that and
    // must not be used after the load.
    Ref<CurrencyManager> beforeRef(before);
    engine.LoadScene("Main");
    EXPECT_FALSE(beforeRef);
    EXPECT_EQ(CurrencyManager::Instance()->incomeRate, 1.0f);
}

TEST_F(PlayerDataTest, LevelSelectWritesTheKeyButTheRecordWinsAtTheNextSave) {
    Record().levelNumber = 2;
    LevelSelectObject{}.SetLevelNumber(9);
    EXPECT_EQ(Store().GetInt("levelNumber"), 9);
    EXPECT_EQ(Record().levelNumber, 2);
    engine.NotifyPause(true);
    EXPECT_EQ(Store().GetInt("levelNumber"), 2);
}

TEST_F(PlayerDataTest, LevelNumberDataReadsTheStoreOnce) {
    Store().SetInt("levelNumber", 5);
    EXPECT_EQ(LevelNumberData::LevelNumber(), 5);
    // This write bypasses LevelNumberData, which keeps the 5 it has already read; its own setter
    // below updates both the store and the kept value.
    Store().SetInt("levelNumber", 6);
    EXPECT_EQ(LevelNumberData::LevelNumber(), 5);
    LevelNumberData::SetLevelNumber(8);
    EXPECT_EQ(Store().GetInt("levelNumber"), 8);
    EXPECT_EQ(LevelNumberData::LevelNumber(), 8);
}

TEST_F(PlayerDataTest, HeadTemplatesByKindFallBackToKindA) {
    TemplateLibrary* library = TemplateLibrary::Instance();
    library->headTypeA = Template(
        "A", [](Scene& s, Transform* p) -> SceneObject& { return s.CreateObject("A", p); });
    library->headTypeK = Template(
        "K", [](Scene& s, Transform* p) -> SceneObject& { return s.CreateObject("K", p); });
    EXPECT_EQ(library->GetHead(HeadType::K).Name(), "K");
    EXPECT_EQ(library->GetHead(HeadType::A).Name(), "A");
    EXPECT_EQ(library->GetHead(static_cast<HeadType>(42)).Name(), "A");
    // A kind whose template was not set gives an empty one, with no fallback; the cast 42 above
    // does fall back to A.
    EXPECT_TRUE(library->GetHead(HeadType::C).Empty());
}

}  // namespace
