/*
 * Reads one number as the state of two features, for the static queries and for the analytics
 * dimension. Both queries go through CurrentValue, while SetDimension reads its own object
 * directly.
 */
#include "game/remote/RemoteMetaGameXRewardedChestsConfig.h"

#include "platform/Services.h"

namespace game {

ENGINE_COMPONENT(RemoteMetaGameXRewardedChestsConfig) { RemoteMetaGameXRewardedChestsConfig::DescribeFields(type); }

namespace {

constexpr std::int32_t kMetaGame = 1;
constexpr std::int32_t kRewardedChests = 2;
constexpr std::int32_t kBoth = 3;

std::int32_t CurrentValue()
{
    const RemoteMetaGameXRewardedChestsConfig* config = RemoteMetaGameXRewardedChestsConfig::Instance();
    // With no configuration object the value is 0, so both features are off.
    return config != nullptr ? config->CurrentConfigValue() : 0;
}

} // namespace

bool RemoteMetaGameXRewardedChestsConfig::IsMetaGameEnabled()
{
    const std::int32_t value = CurrentValue();
    // Whole values are compared, not bits: 3 enables both features, but 5 enables neither although
    // its lowest bit is set.
    return value == kMetaGame || value == kBoth;
}

bool RemoteMetaGameXRewardedChestsConfig::IsRewardedChestsEnabled()
{
    const std::int32_t value = CurrentValue();
    return value == kRewardedChests || value == kBoth;
}

void RemoteMetaGameXRewardedChestsConfig::SetDimension()
{
    // Kept for 0 and for unknown values such as 4, matching the queries, which both answer false
    // for them.
    const char* dimension = "Control";
    switch (CurrentConfigValue()) {
    case kMetaGame: dimension = "MetaGameEnabled"; break;
    case kRewardedChests: dimension = "RewardedChestsEnabled"; break;
    case kBoth: dimension = "MetaGameXRewardedChestsEnabled"; break;
    default: break;
    }
    platform::Services::Analytics().SetCustomDimension01(dimension);
}

} // namespace game
