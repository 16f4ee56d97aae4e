/*
 * Checks the rules shared by the remote configurations that each hold one integer variant. The
 * value is 0 until readiness; then the force flag beats a stored manual override, which beats the
 * server value, which beats the default. Static calls switch, query and reset the one living
 * instance, and the override lives in Prefs, so it outlasts a restart. Further tests cover what
 * single configurations derive from the value: an interstitial delay, an on/off answer or an
 * analytics dimension.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/remote/RemoteElementsQueueConfig.h"
#include "game/remote/RemoteEventPolymorphConfig.h"
#include "game/remote/RemoteEventValentineConfig.h"
#include "game/remote/RemoteMainScreenInterstitialsConfig.h"
#include "game/remote/RemoteMidLevelInterstitialsConfig.h"
#include "game/remote/RemoteTutorialsConfig.h"
#include "game/remote/RemoteUITypeConfig.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"
#include "game/remote/RemoteFixture.h"

namespace game::testing {
namespace {

using MidLevel = RemoteMidLevelInterstitialsConfig;
using platform::AnalyticsRecord;

class StandaloneConfig : public RemoteFixture {};

TEST_F(StandaloneConfig, TheValueIsZeroUntilReadinessThenTheServerValue)
{
    publisher->values.Set("MidLevelInterstitials", 2);
    // Server and default differ from each other and from 0: the server says 2 and the default is
    // 1. The 0 seen before readiness can therefore be neither of them.
    LoadConfigScene(R"({"type": "RemoteMidLevelInterstitialsConfig", "defaultConfig": "InterAfterEveryControlPoint"})");
    Frames(5);
    EXPECT_EQ(MidLevel::CurrentConfigValue(), MidLevelInterstitialsConfig::NoInterAfterControlPoint) << "nothing is read before readiness";
    BecomeReady();
    EXPECT_EQ(MidLevel::CurrentConfigValue(), MidLevelInterstitialsConfig::InterAfterEverySecondControlPoint);
}

TEST_F(StandaloneConfig, TheDefaultStandsInWhenTheServerHasNoValue)
{
    LoadConfigScene(R"({"type": "RemoteMidLevelInterstitialsConfig", "defaultConfig": "InterAfterEveryControlPoint"})");
    BecomeReady();
    EXPECT_EQ(MidLevel::CurrentConfigValue(), MidLevelInterstitialsConfig::InterAfterEveryControlPoint);
    // A default standing in for a missing server value does not count as manual.
    EXPECT_FALSE(MidLevel::IsConfigManual());
}

TEST_F(StandaloneConfig, AManualOverrideBeatsTheServerAndTheForceFlagBeatsBoth)
{
    publisher->values.Set("MidLevelInterstitials", 2);
    // Each source holds its own number, so the result names the winner: server 2, override 1,
    // default 0.
    engine::Prefs::SetInt("ManualMidLevelInterstitialsConfig", 1);
    LoadConfigScene(R"({"type": "RemoteMidLevelInterstitialsConfig", "id": "config", "defaultConfig": "NoInterAfterControlPoint"})");
    BecomeReady();
    EXPECT_EQ(MidLevel::CurrentConfigValue(), MidLevelInterstitialsConfig::InterAfterEveryControlPoint);
    EXPECT_TRUE(MidLevel::IsConfigManual());

    auto* config = engine::FindObjectOfType<MidLevel>();
    config->forceUseDefaultConfig = true;
    // Changing the flag is followed by an update, which works the value out again from all
    // sources. Forcing the default only hides the override, so the update after clearing the flag
    // finds the stored 1 again.
    config->UpdateConfigValue();
    EXPECT_EQ(MidLevel::CurrentConfigValue(), MidLevelInterstitialsConfig::NoInterAfterControlPoint);
    EXPECT_EQ(engine::Prefs::GetInt("ManualMidLevelInterstitialsConfig", -1), 1) << "the override stays stored";

    config->forceUseDefaultConfig = false;
    config->UpdateConfigValue();
    EXPECT_EQ(MidLevel::CurrentConfigValue(), MidLevelInterstitialsConfig::InterAfterEveryControlPoint) << "and is back in force";
}

TEST_F(StandaloneConfig, AnUpdateReadsTheStoredOverrideAgain)
{
    engine::Prefs::SetInt("ManualMidLevelInterstitialsConfig", 1);
    LoadConfigScene(R"({"type": "RemoteMidLevelInterstitialsConfig"})");
    BecomeReady();
    // Written behind the configuration's back, so only an update that goes back to Prefs can find
    // the 2; a copy kept from readiness would still give 1.
    engine::Prefs::SetInt("ManualMidLevelInterstitialsConfig", 2);
    engine::FindObjectOfType<MidLevel>()->UpdateConfigValue();
    EXPECT_EQ(MidLevel::CurrentConfigValue(), MidLevelInterstitialsConfig::InterAfterEverySecondControlPoint);
}

TEST_F(StandaloneConfig, TheManualSwitchCyclesThroughTheVariantsAndAValueAboveTheCycleGivesZero)
{
    publisher->values.Set("MidLevelInterstitials", 7);
    LoadConfigScene(R"({"type": "RemoteMidLevelInterstitialsConfig"})");
    BecomeReady();
    ASSERT_EQ(static_cast<int>(MidLevel::CurrentConfigValue()), 7) << "an unknown server value is kept as it is";
    // The raw value and the variant to play are separate answers: CurrentConfigValue keeps the 7,
    // while CurrentVariant maps it to the control variant.
    EXPECT_EQ(MidLevel::CurrentVariant(), MidLevelInterstitialsConfig::NoInterAfterControlPoint) << "but plays the control variant";
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "MidLevelInterstitials = 7 is no variant"));

    std::vector<int> seen;
    // From 7 the first step goes to 0, not 8, because 7 is past the last variant, 2. The next
    // steps give 1 and 2, and the fourth wraps to 0.
    for (int i = 0; i < 4; ++i) {
        MidLevel::SwitchConfigManual();
        seen.push_back(static_cast<int>(MidLevel::CurrentConfigValue()));
        // The fallback of -1 is none of the cycle's values, so a key that was never written cannot
        // pass.
        EXPECT_EQ(engine::Prefs::GetInt("ManualMidLevelInterstitialsConfig", -1), seen.back()) << "each step is stored";
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(StandaloneConfig, EveryCycleWrapsAfterItsLastVariant)
{
    // Each configuration has its own enum type, so the row holds functions that hide it behind
    // int. `last` is the highest variant of the cycle.
    struct Row {
        const char* type;
        std::function<void()> switchOnce;
        std::function<int()> value;
        int last;
    };
    const Row rows[] = {
        {"RemoteMainScreenInterstitialsConfig", &RemoteMainScreenInterstitialsConfig::SwitchConfigManual,
         [] { return static_cast<int>(RemoteMainScreenInterstitialsConfig::CurrentConfigValue()); }, 3},
        {"RemoteMidLevelInterstitialsConfig", &MidLevel::SwitchConfigManual, [] { return static_cast<int>(MidLevel::CurrentConfigValue()); }, 2},
        {"RemoteUnlockingElementsConfig", &RemoteUnlockingElementsConfig::SwitchConfigManual,
         [] { return static_cast<int>(RemoteUnlockingElementsConfig::CurrentConfigValue()); }, 3},
        {"RemoteElementsQueueConfig", &RemoteElementsQueueConfig::SwitchConfigManual,
         [] { return static_cast<int>(RemoteElementsQueueConfig::CurrentConfigValue()); }, 5},
        {"RemoteTutorialsConfig", &RemoteTutorialsConfig::SwitchConfigManual, [] { return static_cast<int>(RemoteTutorialsConfig::CurrentConfigValue()); }, 3},
    };
    for (const Row& row : rows) {
        // The switches of the round before have stored overrides; clearing them lets this round
        // start from 0.
        engine::Prefs::DeleteAll();
        LoadConfigScene(std::string(R"({"type": ")") + row.type + R"("})", row.type);
        BecomeReady();
        // With no server value the start is 0, so the n-th switch must give n. For the mid-level
        // type that is 1, 2 and then 0 from the extra switch after the loop.
        for (int expected = 1; expected <= row.last; ++expected) {
            row.switchOnce();
            EXPECT_EQ(row.value(), expected) << row.type;
        }
        row.switchOnce();
        EXPECT_EQ(row.value(), 0) << row.type << " wraps";
    }
}

TEST_F(StandaloneConfig, TheToggleTurnsAnyOnValueOffAndZeroOn)
{
    // 2 is not zero, so the toggle takes it to 0 first, although the event was not enabled. Only
    // the next toggle gives 1, the one value that enables the event.
    publisher->values.Set("EventPolymorph", 2);
    LoadConfigScene(R"({"type": "RemoteEventPolymorphConfig"})");
    BecomeReady();
    EXPECT_FALSE(RemoteEventPolymorphConfig::IsEventEnabled()) << "only 1 is on";
    RemoteEventPolymorphConfig::SwitchConfigManual();
    EXPECT_EQ(RemoteEventPolymorphConfig::CurrentConfigValue(), 0);
    RemoteEventPolymorphConfig::SwitchConfigManual();
    EXPECT_EQ(RemoteEventPolymorphConfig::CurrentConfigValue(), 1);
    EXPECT_TRUE(RemoteEventPolymorphConfig::IsEventEnabled());
}

TEST_F(StandaloneConfig, GettingTheServerValueBackDropsTheOverride)
{
    publisher->values.Set("TutorialsConfig", 2);
    LoadConfigScene(R"({"type": "RemoteTutorialsConfig"})");
    BecomeReady();
    RemoteTutorialsConfig::GetConfigFromServer();
    // Reading with 99 as the fallback separates a stored -1 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt("ManualTutorialsConfigConfig", 99), -1) << "with no override, -1 is written";
    EXPECT_EQ(RemoteTutorialsConfig::CurrentConfigValue(), TutorialsConfig::OnTapTutorOnlyTap);

    // The switch steps on from the server's 2 to 3 and stores that as an override, so the reset
    // below has something to drop.
    RemoteTutorialsConfig::SwitchConfigManual();
    EXPECT_EQ(RemoteTutorialsConfig::CurrentConfigValue(), TutorialsConfig::OnHoldTutorOnlyHold);
    RemoteTutorialsConfig::GetConfigFromServer();
    EXPECT_FALSE(RemoteTutorialsConfig::IsConfigManual());
    EXPECT_EQ(RemoteTutorialsConfig::CurrentConfigValue(), TutorialsConfig::OnTapTutorOnlyTap);
}

TEST_F(StandaloneConfig, AnOverrideMadeInOneRunIsInForceFromTheFirstUpdateOfTheNext)
{
    LoadConfigScene(R"({"type": "RemoteUnlockingElementsConfig"})");
    BecomeReady();
    // Two switches from 0 store an override of 2, which is ElementsForSoftCurrency.
    RemoteUnlockingElementsConfig::SwitchConfigManual();
    RemoteUnlockingElementsConfig::SwitchConfigManual();

    Restart();
    // The server now says 3, so getting 2 after the restart proves that the stored override is
    // applied at the first update.
    publisher->values.Set("UnlockingElements", 3);
    // The boot scene added before the restart is loaded again by name; only the publisher's value
    // is set anew.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
    BecomeReady();
    EXPECT_EQ(RemoteUnlockingElementsConfig::CurrentConfigValue(), UnlockingElementsConfig::ElementsForSoftCurrency);
}

TEST_F(StandaloneConfig, TheConfigurationSurvivesSceneLoads)
{
    publisher->values.Set("NewUI", 1);
    LoadConfigScene(R"({"type": "RemoteUITypeConfig"})");
    BecomeReady();
    AddScene("Level", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}]})");
    // The new scene has no configuration of its own, so the instance found below must be the one
    // from the boot scene.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    EXPECT_TRUE(RemoteUITypeConfig::IsNewUIEnabled());
    EXPECT_EQ(RemoteUITypeConfig::Instance(), engine::FindObjectOfType<RemoteUITypeConfig>());
}

TEST_F(StandaloneConfig, TheMainScreenDelayIsSetOnlyForTheTimedVariants)
{
    LoadConfigScene(R"({"type": "RemoteMainScreenInterstitialsConfig"})");
    BecomeReady();
    // Pairs of value and expected delay. Variants 1 to 3 give 7, 10 and 15; the control variant
    // and the values outside the range, 4 and -2, give 0.
    const std::pair<int, int> rows[] = {{0, 0}, {1, 7}, {2, 10}, {3, 15}, {4, 0}, {-2, 0}};
    for (const auto& [value, delay] : rows) {
        // The key says "Interstitial" without the s of the type name. With a different spelling
        // the override would not be found and the rows with a delay would fail.
        engine::Prefs::SetInt("ManualMainScreenInterstitialConfig", value);
        engine::FindObjectOfType<RemoteMainScreenInterstitialsConfig>()->UpdateConfigValue();
        EXPECT_EQ(RemoteMainScreenInterstitialsConfig::InterShowDelay(), delay) << value;
    }
}

TEST_F(StandaloneConfig, EventAndInterfaceConfigurationsReportThemselvesAtReadiness)
{
    struct Row {
        const char* type;
        const char* key;
        int value;
        const char* dimension;
    };
    // The keys do not always follow the type names: the Valentine configuration reads
    // "ValentineEvent". A value of 2 counts as disabled, since only 1 is on.
    const Row rows[] = {
        {"RemoteEventPolymorphConfig", "EventPolymorph", 1, "EventEnabled"},
        {"RemoteEventPolymorphConfig", "EventPolymorph", 2, "EventDisabled"},
        {"RemoteEventValentineConfig", "ValentineEvent", 1, "ValentineEventEnabled"},
        {"RemoteEventValentineConfig", "ValentineEvent", 0, "ValentineEventDisabled"},
        {"RemoteUITypeConfig", "NewUI", 1, "NewUI"},
        {"RemoteUITypeConfig", "NewUI", 0, "control"},
    };
    for (const Row& row : rows) {
        // Each round needs empty analytics records and no configuration left from the round
        // before, because the whole list is compared below.
        Restart();
        publisher->values.Set(row.key, row.value);
        LoadConfigScene(std::string(R"({"type": ")") + row.type + R"("})");
        BecomeReady();
        // Comparing the full list also catches a second or unrelated record, not just a wrong
        // name.
        EXPECT_EQ(analytics->records(), (std::vector<AnalyticsRecord>{{AnalyticsRecord::Kind::CustomDimension01, row.dimension}}))
            << row.type << " " << row.value;
    }
}

TEST_F(StandaloneConfig, AManualSwitchDoesNotReportTheDimensionAgain)
{
    LoadConfigScene(R"({"type": "RemoteEventValentineConfig"})");
    BecomeReady();
    RemoteEventValentineConfig::SwitchConfigManual();
    // The one record comes from readiness; the switch changes the value without adding another.
    EXPECT_EQ(analytics->records().size(), 1u);
}

TEST_F(StandaloneConfig, WithoutAConfigurationObjectEveryQueryAnswersTheControlVariant)
{
    // No scene is loaded, so each static call has to manage without an instance.
    EXPECT_EQ(RemoteMainScreenInterstitialsConfig::InterShowDelay(), 0);
    EXPECT_EQ(RemoteUnlockingElementsConfig::CurrentVariant(), UnlockingElementsConfig::Control);
    EXPECT_FALSE(RemoteEventPolymorphConfig::IsEventEnabled());
    EXPECT_FALSE(RemoteUITypeConfig::IsNewUIEnabled());
    RemoteTutorialsConfig::SwitchConfigManual();
    EXPECT_FALSE(engine::Prefs::HasKey("ManualTutorialsConfigConfig")) << "a switch with nothing to switch stores nothing";
}

} // namespace
} // namespace game::testing
