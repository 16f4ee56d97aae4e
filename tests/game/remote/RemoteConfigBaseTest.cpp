/*
 * Puts one configuration component at a time into a small scene and checks which value it plays:
 * the server's, a manual override kept in the preferences, or its default. The order is the same
 * throughout: server values, permissions and stored overrides first, then LoadConfigScene to
 * create the component, then BecomeReady, and only then the queries. Tests that need a new
 * readiness for each row call Restart, which replaces both services, so what the last row set or
 * recorded is gone.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/remote/RemoteBrandwallConfig.h"
#include "game/remote/RemoteMetaGameConfig.h"
#include "game/remote/RemoteMetaGameXRewardedChestsConfig.h"
#include "game/remote/RemoteFixture.h"

namespace game::testing {
namespace {

using platform::AnalyticsRecord;

class GenericConfig : public RemoteFixture {};

TEST_F(GenericConfig, TheManualKeyIsBuiltFromTheRemoteKeyAndTheSwitchCyclesUpToMaxValue)
{
    publisher->values.Set("City", 1);
    LoadConfigScene(R"({"type": "RemoteMetaGameConfig", "ConfigKey": "City", "DefaultValue": 0, "MaxValue": 2})");
    BecomeReady();
    RemoteMetaGameConfig& config = *RemoteMetaGameConfig::Instance();
    // The key is "Manual", the remote key and "Config" joined, so configurations with different
    // remote keys keep separate overrides.
    EXPECT_EQ(config.PrefsManualConfigKey(), "ManualCityConfig");
    EXPECT_EQ(config.CurrentConfigValue(), 1);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        config.SwitchConfigManual();
        seen.push_back(config.CurrentConfigValue());
    }
    // Starting from the server's 1, the switch goes to 2, which is MaxValue, then wraps to 0 and
    // comes back to 1.
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(config.IsConfigManual());
    // The fallback of -1 lies outside the range 0 to 2, so a missing entry cannot pass for a
    // stored value.
    EXPECT_EQ(engine::Prefs::GetInt("ManualCityConfig", -1), 1);

    // The override is 1 by now, the same as the server's value, so it is IsConfigManual that shows
    // the return to the server's answer.
    config.GetConfigFromServer();
    EXPECT_FALSE(config.IsConfigManual());
    EXPECT_EQ(config.CurrentConfigValue(), 1);
}

TEST_F(GenericConfig, TheBrandwallForceFlagPlaysTheDefaultOverAStoredOverride)
{
    engine::Prefs::SetInt("ManualBrandwallConfig", 1);
    // The default of 0 differs from the stored 1, so the value played shows which of the two won.
    LoadConfigScene(R"({"type": "RemoteBrandwallConfig", "ConfigKey": "Brandwall", "DefaultValue": 0, "_forceDefaultValue": true})");
    BecomeReady();
    EXPECT_EQ(RemoteBrandwallConfig::Instance()->CurrentConfigValue(), 0);
    // The force flag changes the value played but leaves the override in place, so the
    // configuration still counts as manual.
    EXPECT_TRUE(RemoteBrandwallConfig::Instance()->IsConfigManual());
}

TEST_F(GenericConfig, TheBrandwallIsOnOnlyWithBothTrackingPermissionsAndTheValueOne)
{
    struct Row {
        bool analyticsTracking;
        bool advertisingTracking;
        int value;
        bool enabled;
    };
    // The first row is the only one that enables the brandwall. Each later row changes one thing:
    // a permission is withdrawn, or the value is 0 or 2, which shows that only 1 counts as on and
    // not every value above zero.
    const Row rows[] = {{true, true, 1, true}, {false, true, 1, false}, {true, false, 1, false}, {true, true, 0, false}, {true, true, 2, false}};
    for (const Row& row : rows) {
        // Has to come first in the round, because it points publisher at a new object and settings
        // made earlier would stay on the old one.
        Restart();
        publisher->analyticsTracking = row.analyticsTracking;
        publisher->advertisingTracking = row.advertisingTracking;
        publisher->values.Set("Brandwall", row.value);
        LoadConfigScene(R"({"type": "RemoteBrandwallConfig", "ConfigKey": "Brandwall"})");
        BecomeReady();
        EXPECT_EQ(RemoteBrandwallConfig::IsBrandwallEnabled(), row.enabled)
            << "analytics " << row.analyticsTracking << " advertising " << row.advertisingTracking << " value " << row.value;
    }
}

TEST_F(GenericConfig, EveryGenericConfigurationReportsItsValueAtReadiness)
{
    struct Row {
        const char* type;
        int value;
        const char* dimension;
    };
    // The same number means different things by type: 3 is disabled for RemoteMetaGameConfig but
    // means both features for the combined configuration. There 4, which is above the MaxValue of
    // 3, is reported as Control just like 0.
    const Row rows[] = {
        {"RemoteBrandwallConfig", 1, "BrandwallEnabled"},
        {"RemoteBrandwallConfig", 0, "BrandwallDisabled"},
        {"RemoteMetaGameConfig", 1, "MetaGameEnabled"},
        {"RemoteMetaGameConfig", 3, "MetaGameDisabled"},
        {"RemoteMetaGameXRewardedChestsConfig", 1, "MetaGameEnabled"},
        {"RemoteMetaGameXRewardedChestsConfig", 2, "RewardedChestsEnabled"},
        {"RemoteMetaGameXRewardedChestsConfig", 3, "MetaGameXRewardedChestsEnabled"},
        {"RemoteMetaGameXRewardedChestsConfig", 0, "Control"},
        {"RemoteMetaGameXRewardedChestsConfig", 4, "Control"},
    };
    for (const Row& row : rows) {
        Restart();
        publisher->values.Set("Key", row.value);
        LoadConfigScene(std::string(R"({"type": ")") + row.type + R"(", "ConfigKey": "Key", "MaxValue": 3})");
        BecomeReady();
        // Compares the whole list, so a second report or one of another kind fails too. This
        // relies on the new analytics service that Restart installs for each row.
        EXPECT_EQ(analytics->records(), (std::vector<AnalyticsRecord>{{AnalyticsRecord::Kind::CustomDimension01, row.dimension}}))
            << row.type << " " << row.value;
    }
}

TEST_F(GenericConfig, TheCityAndChestsQueriesFollowTheCombinedValue)
{
    struct Row {
        int value;
        bool metaGame;
        bool chests;
    };
    // The values 1, 2 and 3 look like bit flags, but -1 has both low bits set and still turns
    // neither feature on, so the queries must compare whole values.
    const Row rows[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {4, false, false}, {-1, false, false}};
    LoadConfigScene(R"({"type": "RemoteMetaGameXRewardedChestsConfig", "ConfigKey": "MetaGameXRewardedChests", "MaxValue": 3})");
    BecomeReady();
    for (const Row& row : rows) {
        // Sets the value straight on the live instance, so one boot serves all rows and no restart
        // is needed.
        RemoteMetaGameXRewardedChestsConfig::Instance()->SetCurrentConfigValue(row.value);
        EXPECT_EQ(RemoteMetaGameXRewardedChestsConfig::IsMetaGameEnabled(), row.metaGame) << row.value;
        EXPECT_EQ(RemoteMetaGameXRewardedChestsConfig::IsRewardedChestsEnabled(), row.chests) << row.value;
    }
}

TEST_F(GenericConfig, AConfigurationWithoutARemoteKeyPlaysItsDefaultAndSaysSo)
{
    // The default is 1 because that switches the meta game on, which makes it visible that the
    // default is really played.
    LoadConfigScene(R"({"type": "RemoteMetaGameConfig", "DefaultValue": 1})");
    BecomeReady();
    // The message names the object, here the "Config" that LoadConfigScene creates, so the faulty
    // scene entry can be found from the log.
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "Remote config on 'Config' has no ConfigKey"));
    EXPECT_TRUE(RemoteMetaGameConfig::IsMetaGameEnabled());
}

} // namespace
} // namespace game::testing
