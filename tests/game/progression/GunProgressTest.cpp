/*
 * Runs the gun unlocking rules through whole levels and reads the outcome back from static
 * queries, stored preferences, logged messages and hub events. The fixture loads a level, listens
 * on its Observer hub and then adds a GunProgress; what has to outlast a scene travels in
 * engine::Prefs. Tests that need their own gun table call UseSteps before loading. The others rely
 * on the shipped tables, in which the lightning gun takes one level and the telekinesis gun two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/data/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiAssets.h"
#include "engine/Engine.h"
#include "game/progression/ProgressionFixture.h"
#include "game/frame/Observer.h"
#include "game/player/Gun.h"
#include "game/player/GunProgressionQueries.h"
#include "game/player/GunsHolder.h"
#include "game/progression/GunProgress.h"
#include "game/progression/PolymorphSkinProgress.h"
#include "game/progression/ProgressionData.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

// One row of a gun table in plain values. The level count runs from the last gun that reached the
// shop, not from the start of the game, and a cost of 0 means the gun is owned as soon as it gets
// there.
struct Step {
    GunType gun;
    int levelsCountToGet;
    int cost;
};

// The enumerator's own name serves as the file name in data/guns, as the stem of preference keys
// (IceGun gives IceGunProgressToShop) and as the text in `events`.
std::string Name(GunType gun) { return std::string(engine::EnumName(gun)); }

// The gun progression in a level of its own; what it raises on the hub is written down in
// `events`.
class GunProgressTest : public ProgressionFixture {
protected:
    void TearDown() override
    {
        platform::Services::UninstallAll();
        ProgressionFixture::TearDown();
    }

    // The shipped tables with the gun table replaced by these steps.
    void UseSteps(const std::vector<Step>& steps)
    {
        table.steps.clear();
        for (const Step& step : steps) {
            GunProgressionStep entry;
            entry.sharedGunData.asset = engine::Content::Asset<SharedGunData>("data/guns/" + Name(step.gun) + ".json");
            entry.levelsCountToGet = step.levelsCountToGet;
            entry.cost = step.cost;
            table.steps.push_back(entry);
        }
        // The tables are pointed at the fixture's member, not given a copy, so `table` has to stay
        // alive and unchanged while a scene reads it.
        OwnTables().gunProgression.asset = &table;
    }

    GunProgress& LoadLevelWithProgress()
    {
        // The order matters: the hub is fetched from the freshly loaded level, and the listeners
        // are on it before GunProgress joins, so anything raised while it starts is recorded too.
        // Each load subscribes again on the new level's hub.
        LoadLevel();
        Observer* hub = Observer::Instance();
        hub->OnFullProgressGun.Add([this](GunType gun) { events.push_back("shop " + Name(gun)); });
        hub->OnPlayerUnlockedGun.Add([this](GunType gun) { events.push_back("use " + Name(gun)); });
        return AddProgression<GunProgress>();
    }

    // A won level, then the next level.
    GunProgress& WinAndGoOn()
    {
        WinLevel();
        return LoadLevelWithProgress();
    }

    // Asks one of the yes-or-no queries about every gun and keeps the accepted ones in the order
    // of the enum's name table, so comparisons with the result depend on order.
    [[nodiscard]] static std::vector<GunType> Guns(bool (*state)(GunType))
    {
        std::vector<GunType> guns;
        for (const auto& [gun, name] : engine::EnumNames<GunType>::kMembers)
            if (state(gun))
                guns.push_back(gun);
        return guns;
    }

    GunProgression table;
    std::vector<std::string> events;
};

TEST_F(GunProgressTest, AFreshInstallOwnsTheFreeFirstGunAndTheHolderIsToldSo)
{
    LoadLevelWithProgress();
    EXPECT_EQ(Guns(&GunProgress::IsGunUnlockedToUse), std::vector<GunType>{GunType::FireGun});
    EXPECT_EQ(Guns(&GunProgress::IsGunUnlockedToShop), (std::vector<GunType>{GunType::FireGun, GunType::PolymorphGun, GunType::ValentineGun}))
        << "event guns count as in the shop";
    EXPECT_EQ(GunProgress::NextGunToUnlockToShop(), GunType::LightningGun);
    EXPECT_EQ(GunProgress::ActualNextGunProgress(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("LastSelectedGun"));
    EXPECT_EQ(GunsHolder::LastSelectedGun(), GunType::FireGun);
    EXPECT_FALSE(GunProgressionQueries::IsUsable(GunType::LightningGun)) << "the holder asks the progression";
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, ""));

    // Destroyed at once, not at the end of the frame, since the next line already depends on the
    // progression having withdrawn from the queries.
    engine::DestroyImmediate(&GunProgress::Instance()->gameObject());
    EXPECT_TRUE(GunProgressionQueries::IsUsable(GunType::LightningGun)) << "without a progression the holder's own answers are back";
}

// Fire(0), Lightning(3, free), Telekinesis(2, 500): the later, cheaper step in levels comes first.
TEST_F(GunProgressTest, TheFirstStepWhoseCountIsReachedWinsNotTheFirstLockedOne)
{
    UseSteps({{GunType::FireGun, 0, 0}, {GunType::LightningGun, 3, 0}, {GunType::TelekinesisGun, 2, 500}});
    struct Row {
        int progress;
        std::vector<std::string> events;
        std::vector<GunType> usable;
    };
    // Win 2 makes the count 2: lightning needs 3, telekinesis 2, so telekinesis enters the shop
    // and the count returns to 0; at a cost of 500 it is not yet owned. Wins 3 to 5 count 1, 2, 3.
    // At 2 the telekinesis step is passed over, being in the shop already; at 3 lightning enters
    // and, being free, is owned in the same step.
    const Row afterWin[] = {
        {1, {}, {GunType::FireGun}},
        {0, {"shop TelekinesisGun"}, {GunType::FireGun}},
        {1, {}, {GunType::FireGun}},
        {2, {}, {GunType::FireGun}},
        {0, {"shop LightningGun", "use LightningGun"}, {GunType::FireGun, GunType::LightningGun}},
        {1, {}, {GunType::FireGun, GunType::LightningGun}},
    };
    LoadLevelWithProgress();
    int win = 0;
    for (const Row& row : afterWin) {
        ++win;
        events.clear();
        WinAndGoOn();
        EXPECT_EQ(GunProgress::ActualNextGunProgress(), row.progress) << "win " << win;
        EXPECT_EQ(events, row.events) << "win " << win;
        EXPECT_EQ(Guns(&GunProgress::IsGunUnlockedToUse), row.usable) << "win " << win;
    }
    EXPECT_TRUE(GunProgress::IsGunUnlockedToShop(GunType::TelekinesisGun));
    EXPECT_EQ(engine::Prefs::GetInt("LastSelectedGun", -1), static_cast<int>(GunType::LightningGun)) << "a newly owned gun is selected";
}

// The visual number previews the level just won, the actual one is what is stored. After the first
// win the preview would be 0 + 1 = 1, which meets the lightning gun's 1, and a met count is shown
// as 0. After the second, 1 is short of the telekinesis gun's 2 and is shown as it is.
TEST_F(GunProgressTest, TheProgressWindowShowsTheComingCountOrFullWhenItBringsAGun)
{
    LoadLevelWithProgress();
    EXPECT_EQ(GunProgress::VisualNextGunProgress(), 0);
    Observer::Instance()->OnWinLevel.Raise();
    EXPECT_EQ(GunProgress::VisualNextGunProgress(), 0) << "the lightning gun needs one level: full, not 1";
    EXPECT_EQ(GunProgress::ActualNextGunProgress(), 0) << "nothing is stored before the scene changes";
    Observer::Instance()->OnLoadNextScene.Raise();
    EXPECT_TRUE(GunProgress::IsGunUnlockedToUse(GunType::LightningGun));

    LoadLevelWithProgress();
    Observer::Instance()->OnWinLevel.Raise();
    EXPECT_EQ(GunProgress::VisualNextGunProgress(), 1) << "the telekinesis gun needs two";
}

TEST_F(GunProgressTest, EachSceneCountsOneLevelAndOnlyTheRewardedBoostAddsAnother)
{
    GunProgress& progress = LoadLevelWithProgress();
    Observer::Instance()->OnRestartScene.Raise();
    EXPECT_EQ(GunProgress::ActualNextGunProgress(), 0) << "a restart after a loss counts nothing";
    // Counting hangs on this event, even with no win raised before it. The first raise gives 1,
    // which unlocks the lightning gun and resets the count to 0; had the second counted too, the
    // value would now be 1.
    Observer::Instance()->OnLoadNextScene.Raise();
    Observer::Instance()->OnLoadNextScene.Raise();
    EXPECT_TRUE(GunProgress::IsGunUnlockedToUse(GunType::LightningGun));
    EXPECT_EQ(GunProgress::ActualNextGunProgress(), 0) << "one level counted, not two";
    progress.UpdateNextGunProgress();
    EXPECT_EQ(GunProgress::ActualNextGunProgress(), 1) << "the boost counts at once";
}

TEST_F(GunProgressTest, AnEditedProgressNeitherWrapsNorCountsBelowZero)
{
    struct Row {
        int stored;
        int afterOneLevel;
    };
    UseSteps({{GunType::FireGun, 0, 0}, {GunType::LightningGun, 5, 0}});
    // -7 is taken as 0, so one level gives 1, short of 5. Adding 1 to INT_MAX would overflow an
    // int, while INT_MAX - 1 just fits. Both large values are past 5, unlock the lightning gun and
    // go back to 0, which is why 0 also stands for unlocked in the last check.
    for (const Row& row : {Row{-7, 1}, Row{INT_MAX, 0}, Row{INT_MAX - 1, 0}}) {
        // An unlock stored by the row before would otherwise hide what this one does.
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("NextGunProgress", row.stored);
        LoadLevelWithProgress();
        WinAndGoOn();
        EXPECT_EQ(GunProgress::ActualNextGunProgress(), row.afterOneLevel) << row.stored;
        EXPECT_EQ(GunProgress::IsGunUnlockedToUse(GunType::LightningGun), row.afterOneLevel == 0) << row.stored;
    }
}

TEST_F(GunProgressTest, AnUnlockEarnedInPlaySurvivesARestartOfTheGame)
{
    // The process id keeps test processes that run side by side out of each other's store; a
    // directory left under the same id is removed before opening.
    const std::filesystem::path store = std::filesystem::temp_directory_path() / ("progression-gun-" + std::to_string(::getpid())) / "prefs.db";
    std::filesystem::remove_all(store.parent_path());
    ASSERT_TRUE(engine::Prefs::Open(store));

    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level01_Training"));
    Frames(30);
    EXPECT_EQ(engine::FindObjectOfType<GunsHolder>()->CurrentGun()->gunType, GunType::FireGun);
    Observer::Instance()->OnWinLevel.Raise();
    Observer::Instance()->OnLoadNextScene.Raise();
    Frames(30);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Level02_Yard");
    EXPECT_EQ(engine::FindObjectOfType<GunsHolder>()->CurrentGun()->gunType, GunType::LightningGun) << "the next level holds the new gun";

    // The restart: the engine is reset and the store closed before it is opened again, so the
    // unlock read afterwards has to come from the file.
    engine::Engine::Reset();
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(store));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level02_Yard"));
    Frames(30);
    EXPECT_TRUE(GunProgress::IsGunUnlockedToUse(GunType::LightningGun));
    EXPECT_EQ(GunProgress::ActualNextGunProgress(), 0);
    EXPECT_EQ(GunProgress::NextGunToUnlockToShop(), GunType::TelekinesisGun);
    EXPECT_EQ(engine::FindObjectOfType<GunsHolder>()->CurrentGun()->gunType, GunType::LightningGun);

    engine::Prefs::DeleteAll();
    engine::Prefs::Close();
    std::filesystem::remove_all(store.parent_path());
}

TEST_F(GunProgressTest, EventGunsStandOutsideTheOrderAndComeOnlyByFlagOrTrial)
{
    GunProgress& progress = LoadLevelWithProgress();
    EXPECT_TRUE(GunProgress::IsGunForEvent(GunType::PolymorphGun));
    EXPECT_FALSE(GunProgress::IsGunForEvent(GunType::BlackHoleGun));
    // INT_MAX levels puts an event gun out of reach of ordinary counting. Its cost is 0, yet that
    // does not make it free to own: the polymorph gun is still not usable.
    EXPECT_EQ(GunProgress::LevelsCountToGet(GunType::PolymorphGun), INT_MAX);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "PolymorphGun is for event. It hasn't cost. It hasn't levels count to get."));
    EXPECT_EQ(GunProgress::GunCost(GunType::ValentineGun), 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "ValentineGun is for event. It hasn't cost."));
    EXPECT_FALSE(GunProgress::IsGunUnlockedToUse(GunType::PolymorphGun));

    progress.UnlockAllGunsToShop();
    EXPECT_TRUE(GunProgress::IsAllGunsUnlockedToShop());
    EXPECT_EQ(GunProgress::NextGunToUnlockToShop(), GunType::FireGun) << "all in the shop: the first step";
    EXPECT_FALSE(GunProgress::IsGunUnlockedToUse(GunType::IceGun)) << "the shop is not ownership";
    events.clear();
    progress.UnlockAllGunsToUse();
    // Eleven counts both event guns as well. Each unlock also selects its gun, so the last one
    // unlocked is what stays selected.
    EXPECT_EQ(Guns(&GunProgress::IsGunUnlockedToUse).size(), 11u);
    EXPECT_EQ(events.back(), "use ValentineGun") << "the event guns come last";
    EXPECT_EQ(engine::Prefs::GetInt("LastSelectedGun", -1), static_cast<int>(GunType::ValentineGun));
}

TEST_F(GunProgressTest, ATrialGunIsLentAndTakenBackToTheHighestOwnedGun)
{
    GunProgress& progress = LoadLevelWithProgress();
    // Written straight to the store, the guns become owned without being selected, so the later
    // choice of WaterGun has to come from the search for the highest owned gun.
    engine::Prefs::SetInt("IceGunProgress", 1);
    engine::Prefs::SetInt("WaterGunProgress", 1);
    progress.SetGunTrial(GunType::InflationGun);
    EXPECT_TRUE(GunProgress::IsGunTrial(GunType::InflationGun));
    EXPECT_TRUE(GunProgress::IsGunUnlockedToUse(GunType::InflationGun));
    EXPECT_FALSE(engine::Prefs::HasKey("InflationGunProgress")) << "lent, not owned";
    EXPECT_EQ(GunsHolder::LastSelectedGun(), GunType::InflationGun) << "the holder takes the lent gun";

    progress.ResetGunTrial();
    EXPECT_EQ(engine::Prefs::GetInt("CurrentTrialGun", 0), -1);
    EXPECT_FALSE(GunProgress::IsGunUnlockedToUse(GunType::InflationGun));
    EXPECT_EQ(GunsHolder::LastSelectedGun(), GunType::WaterGun) << "owned: fire, ice and water";
}

TEST_F(GunProgressTest, AStoredGunNumberIsMinusOneOrAGunOfATable)
{
    struct Row {
        int stored;
        std::optional<GunType> read;
        bool warned;
    };
    // 3 is found among the ordinary steps and 9 among the event guns. -1 means no gun and is
    // quiet, while 11 and -5 name nothing: they also read as no gun, but with a warning.
    const Row rows[] = {{-1, std::nullopt, false}, {3, GunType::IceGun, false}, {9, GunType::PolymorphGun, false},
                        {11, std::nullopt, true},  {-5, std::nullopt, true}};
    for (const Row& row : rows) {
        LoadLevelWithProgress();
        // After the load and before the write, so a warning found below belongs to this row's
        // number.
        engine::Log::ClearRecent();
        engine::Prefs::SetInt("CurrentTrialGun", row.stored);
        EXPECT_EQ(GunProgress::StoredGun("CurrentTrialGun"), row.read) << row.stored;
        EXPECT_EQ(engine::Log::Contains(engine::LogType::Warning, "\"CurrentTrialGun\" holds " + std::to_string(row.stored)), row.warned)
            << row.stored;
        EXPECT_EQ(engine::Prefs::GetInt("CurrentTrialGun", 0), row.stored) << "a read writes nothing back";
    }
    EXPECT_EQ(GunProgress::StoredGun("NextNewGun"), GunType::BlackHoleGun) << "its default";
}

TEST_F(GunProgressTest, AGunInNoTableIsLockedForGoodAndSaysSoOncePerScene)
{
    UseSteps({{GunType::FireGun, 0, 0}, {GunType::LightningGun, 1, 0}});
    GunProgress& progress = LoadLevelWithProgress();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "neither gunProgression nor eventGuns names WaterGun"));
    engine::Log::ClearRecent();
    // An ownership flag in the store does not help a gun that neither table names; both queries
    // still say locked.
    engine::Prefs::SetInt("WaterGunProgress", 1);
    EXPECT_FALSE(GunProgress::IsGunUnlockedToShop(GunType::WaterGun));
    EXPECT_FALSE(GunProgress::IsGunUnlockedToUse(GunType::WaterGun));
    EXPECT_EQ(GunProgress::LevelsCountToGet(GunType::WaterGun), INT_MAX);
    EXPECT_EQ(GunProgress::GunCost(GunType::WaterGun), INT_MAX) << "no price that a shop could take";
    progress.SetGunTrial(GunType::WaterGun);
    EXPECT_FALSE(engine::Prefs::HasKey("CurrentTrialGun"));
    // The five calls above all concern WaterGun, yet a single error is expected. The message from
    // the load has other wording and was cleared, so it does not add to the count.
    const auto reports = std::count_if(engine::Log::Recent().begin(), engine::Log::Recent().end(), [](const engine::Log::Entry& entry) {
        return entry.type == engine::LogType::Error && entry.message.find("no gun table names WaterGun") != std::string::npos;
    });
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(GunProgress::IsAllGunsUnlockedToShop());
}

TEST_F(GunProgressTest, InTheBonusLevelVariantTheShopIsFullOnceTheFirstSixGunsAreInIt)
{
    platform::Services::Install<platform::ScriptedPublisherSdk>();
    struct Row {
        bool bonusLevelVariant;
        bool allInShop;
    };
    for (const Row& row : {Row{true, true}, Row{false, false}}) {
        LoadLevelWithProgress();
        // A config made by hand, with its default forced so that the row decides the variant. The
        // value is refreshed only after both fields are set.
        auto& config = engine::GameObject::Create("Config").AddComponent<RemoteUnlockingElementsConfig>();
        config.defaultConfig = row.bonusLevelVariant ? UnlockingElementsConfig::ElementsOnBonusLevels : UnlockingElementsConfig::Control;
        config.forceUseDefaultConfig = true;
        config.UpdateConfigValue();
        // With FireGun, which is in the shop from the start, these make six. The bonus level
        // variant asks for no more; in the control variant the later guns are still missing.
        for (GunType gun : {GunType::LightningGun, GunType::TelekinesisGun, GunType::IceGun, GunType::StoneGun, GunType::PoisonGun})
            engine::Prefs::SetInt(Name(gun) + "ProgressToShop", 1);
        EXPECT_EQ(GunProgress::IsAllGunsUnlockedToShop(), row.allInShop) << row.bonusLevelVariant;
        engine::DestroyImmediate(&config.gameObject());
    }
    platform::Services::UninstallAll();
}

TEST_F(GunProgressTest, EveryGunHasTwoPicturesOfItsOwnAndThePolymorphGunWearsTheChosenFigure)
{
    LoadLevelWithProgress();
    AddProgression<PolymorphSkinProgress>("Figures");
    std::set<std::string> pictures;
    for (const auto& [gun, name] : engine::EnumNames<GunType>::kMembers) {
        if (gun == GunType::PolymorphGun)
            continue;
        for (const std::string& picture : {GunProgress::GunImage(gun), GunProgress::GunButtonImage(gun)}) {
            EXPECT_TRUE(engine::UiAssets::Exists(engine::UiAssetKind::Sprite, picture)) << name << ": '" << picture << "'";
            // One set takes both kinds, so a gun's picture may not equal its own button either.
            EXPECT_TRUE(pictures.insert(picture).second) << name << " shares '" << picture << "'";
        }
    }
    engine::Prefs::SetInt("SheepIsUnlocked", 1);
    PolymorphSkinProgress::ChangeCurrentSkin(PolymorphSkin::Sheep);
    EXPECT_EQ(GunProgress::GunImage(GunType::PolymorphGun), PolymorphSkinProgress::SkinButtonSprite(PolymorphSkin::Sheep));
    EXPECT_EQ(GunProgress::GunButtonImage(GunType::PolymorphGun), "ui/icons/figures/SheepButton.json");
}

TEST_F(GunProgressTest, AGunInNoTableHasNoPicture)
{
    UseSteps({{GunType::FireGun, 0, 0}});
    LoadLevelWithProgress();
    EXPECT_EQ(GunProgress::GunImage(GunType::IceGun), "");
    EXPECT_EQ(GunProgress::GunButtonImage(GunType::IceGun), "");
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "IceGun"));
}

} // namespace
} // namespace game::testing
