/*
 * Wraps remote configurations of two shapes, scene objects and classes with static functions, in
 * one record of callbacks, so the caller can read and switch them alike. The key is fixed when the
 * list is built, while values and states are read anew at each call.
 */
#include "game/devtools/ManualConfigs.h"

#include "engine/scene/Objects.h"
#include "game/remote/RemoteBrandwallConfig.h"
#include "game/remote/RemoteElementsQueueConfig.h"
#include "game/remote/RemoteEventPolymorphConfig.h"
#include "game/remote/RemoteEventValentineConfig.h"
#include "game/remote/RemoteGameFlowConfig.h"
#include "game/remote/RemoteMainScreenInterstitialsConfig.h"
#include "game/remote/RemoteMetaGameConfig.h"
#include "game/remote/RemoteMetaGameXRewardedChestsConfig.h"
#include "game/remote/RemoteMidLevelInterstitialsConfig.h"
#include "game/remote/RemoteTutorialsConfig.h"
#include "game/remote/RemoteUITypeConfig.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"

namespace game {

namespace {

// The configurations whose key is set per scene object: looked up on each use, without the
// singleton lookup's error when the scene holds none.
template <typename T>
ManualConfig PerObject(std::string fallbackKey)
{
    // This pointer serves only to choose the key. The callbacks search again instead of capturing
    // it, so a record that outlives a scene does not hold a dangling object.
    T* found = engine::FindObjectOfType<T>();
    return ManualConfig{
        found != nullptr && !found->ConfigKey.empty() ? found->ConfigKey : std::move(fallbackKey),
        [] {
            const T* config = engine::FindObjectOfType<T>();
            // Zero stands for a missing object too, so it does not prove that a configuration
            // exists.
            return config != nullptr ? config->CurrentConfigValue() : 0;
        },
        [] {
            const T* config = engine::FindObjectOfType<T>();
            return config != nullptr && config->IsConfigManual();
        },
        [] {
            if (T* config = engine::FindObjectOfType<T>())
                config->SwitchConfigManual();
        },
        [] {
            if (T* config = engine::FindObjectOfType<T>())
                config->GetConfigFromServer();
        },
    };
}

// These need no scene object: the callbacks go straight to the type's static functions, and the
// key comes from the type itself.
template <typename T>
ManualConfig Standalone()
{
    return ManualConfig{std::string(T::ConfigKey), [] { return T::RawValue(); }, [] { return T::IsConfigManual(); }, [] { T::SwitchConfigManual(); },
                        [] { T::GetConfigFromServer(); }};
}

} // namespace

std::vector<ManualConfig> ManualConfigs()
{
    // The order is the order in which the developer window steps through them. The list must not
    // be empty, because that window takes its index modulo the size.
    return {
        PerObject<RemoteMetaGameConfig>("MetaGame"),
        PerObject<RemoteMetaGameXRewardedChestsConfig>("MetaGameXRewardedChests"),
        PerObject<RemoteBrandwallConfig>("Brandwall"),
        Standalone<RemoteGameFlowConfig>(),
        Standalone<RemoteMainScreenInterstitialsConfig>(),
        Standalone<RemoteMidLevelInterstitialsConfig>(),
        Standalone<RemoteUnlockingElementsConfig>(),
        Standalone<RemoteElementsQueueConfig>(),
        Standalone<RemoteTutorialsConfig>(),
        Standalone<RemoteEventPolymorphConfig>(),
        Standalone<RemoteEventValentineConfig>(),
        Standalone<RemoteUITypeConfig>(),
    };
}

} // namespace game
