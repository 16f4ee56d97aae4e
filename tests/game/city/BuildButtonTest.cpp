/*
 * Checks the purchase of a building by rewarded video when the player has no money. The fixture
 * installs scripted ad and publisher services, loads a boot scene with the ad manager and only
 * then starts the publisher. The test resets the city, opens it with an empty wallet, picks a cell
 * and a building type and presses the build button. It then reads the outcome from the city's
 * progress, the wallet and the list of ad calls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/city/CitySceneFixture.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"
#include "game/frame/PreferenceKeys.h"

namespace game::testing {
namespace {

// The ad manager lives in the boot scene and survives into the city.
constexpr const char* kBoot = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}]},
  {"name": "Ads", "components": [{"type": "ADManager", "interFreezeTime": 10, "minLevelToShowInter": 3, "rewardGraceSeconds": 1,
                                  "networkSettings": "ads-settings/Development.json"}]}]})";

class BuildButtonTest : public CitySceneFixture {
protected:
    void SetUp() override
    {
        CitySceneFixture::SetUp();
        // Both services are in place before the boot scene loads, so the ad manager it creates can
        // find them.
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        publisher = &platform::Services::Install<platform::ScriptedPublisherSdk>();
        AddScene("Boot", kBoot);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        publisher->Initialize();
        Frames(4);
    }
    void TearDown() override
    {
        CitySceneFixture::TearDown();
        platform::Services::UninstallAll();
    }

    platform::ScriptedAdMediation* ads = nullptr;
    platform::ScriptedPublisherSdk* publisher = nullptr;
};

TEST_F(BuildButtonTest, WithoutTheMoneyAVideoBuildsOnlyWhenItRewards)
{
    using Call = platform::ScriptedAdMediation::Call;
    struct Row {
        const char* name;
        platform::ScriptedAnswer answer;
        bool built;
    };
    for (const Row& row : {Row{"rewarded", platform::ScriptedAnswer::Succeed, true}, Row{"failed", platform::ScriptedAnswer::Fail, false}}) {
        SCOPED_TRACE(row.name);
        ads->SetRewardedAvailable(true);
        // Scripted before the button is pressed, because the press is what asks for the video.
        ads->Script(Call::ShowRewardedVideo, platform::ScriptedAdMediation::Answer(Call::ShowRewardedVideo, row.answer));
        // Ends the run in memory and deletes the saved city, so the second row does not start with
        // the building bought in the first.
        CityProgress::EndRun();
        engine::Prefs::DeleteKey(CityProgress::PrefsPlayerCityProgress);
        LoadCity(0);
        TapFreeCell();
        ChooseType(0);
        ASSERT_TRUE(Build().OffersVideo());
        // The call list keeps growing over both rows, so the calls of this row are counted as a
        // difference.
        const int videosBefore = ads->CountCalls("ShowRewardedVideo MetaGameBuild");
        Build()._button->Press();
        // Pressed again with no frame in between, so the first request is still open and must
        // block the second.
        Build()._button->Press();
        // Three seconds, well past the one-second reward grace set in the boot scene.
        Frames(3 * 60);

        EXPECT_EQ(city->Progress()->BuiltCellsCount(), row.built ? 1 : 0);
        // The first price of 100 plus one step of 50 after a reward; a failed video leaves it at
        // 100.
        EXPECT_EQ(city->Progress()->NextBuildingPrice(), row.built ? 150 : 100) << "the price rises after a video purchase too";
        EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 0);
        EXPECT_EQ(ads->CountCalls("ShowRewardedVideo MetaGameBuild") - videosBefore, 1) << "a double press asks for one video";
        // The price is stored under its own key, apart from the city, and would carry 150 into the
        // next row.
        engine::Prefs::DeleteKey(PreferenceKeys::PrefsNextBuildingPrice);
    }
}

} // namespace
} // namespace game::testing
