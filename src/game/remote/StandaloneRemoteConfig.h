#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "game/remote/RemoteConfigRules.h"
#include "game/remote/RemoteReadiness.h"

namespace game {

// A configuration that other code reads through static queries: one object of the boot scene
// that keeps itself across scene loads and is reached through `instance`.
//
// `Self` names its remote key `ConfigKey`, its manual key `ManualKey` and its manual switch
// `NextManualValue(current)`. The value is 0 from creation until the first update (readiness,
// or the readiness timeout), and 0 while no such object exists.
template <typename Self, typename Value, typename Base = engine::Behaviour>
class StandaloneRemoteConfig : public Base {
public:
    // Real seconds to wait for the publisher SDK before playing with the default.
    float readinessTimeoutSeconds = RemoteReadiness::kDefaultTimeoutSeconds;

    [[nodiscard]] static Value CurrentConfigValue() { return static_cast<Value>(RawValue()); }
    [[nodiscard]] static std::int32_t RawValue()
    {
        const Self* config = instance.Get();
        return config != nullptr ? config->currentConfigValue_ : 0;
    }
    [[nodiscard]] static bool IsConfigManual() { return RemoteConfigRules::StoredOverride(Self::ManualKey).has_value(); }

    // Stores the next value of the manual switch as the override and puts it in force.
    static void SwitchConfigManual()
    {
        Self* config = instance.Get();
        if (config == nullptr) {
            engine::Log::Error("Remote config {}: no configuration object to switch", Self::ConfigKey);
            return;
        }
        RemoteConfigRules::StoreOverride(Self::ManualKey, Self::NextManualValue(config->currentConfigValue_));
        config->UpdateConfigValue();
    }
    // Drops the override and asks the server again.
    static void GetConfigFromServer()
    {
        RemoteConfigRules::StoreOverride(Self::ManualKey, RemoteConfigRules::kNoOverride);
        if (Self* config = instance.Get())
            config->UpdateConfigValue();
    }

    void UpdateConfigValue()
    {
        currentConfigValue_ = RemoteConfigRules::Resolve({Self::ConfigKey, Self::ManualKey}, DefaultValue(), ForceDefault());
        AfterUpdate();
    }

protected:
    void Awake() override
    {
        instance = engine::Ref<Self>(static_cast<Self*>(this));
        engine::SceneManager::DontDestroyOnLoad(this->gameObject());
        readiness_.Listen(
            *this, std::string(Self::ConfigKey), readinessTimeoutSeconds,
            [this] {
                UpdateConfigValue();
                AfterReadiness();
            },
            [this] { UpdateConfigValue(); });
    }

    [[nodiscard]] virtual std::int32_t DefaultValue() const = 0;
    [[nodiscard]] virtual bool ForceDefault() const { return false; }
    // After every update, and once after the update at readiness.
    virtual void AfterUpdate() {}
    virtual void AfterReadiness() {}

    // The newest configuration object of this kind; empty once it is destroyed.
    static inline engine::Ref<Self> instance;

private:
    std::int32_t currentConfigValue_ = 0;
    RemoteReadiness readiness_;
};

} // namespace game
