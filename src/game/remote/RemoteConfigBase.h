#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/frame/Singleton.h"
#include "game/remote/RemoteConfigRules.h"
#include "game/remote/RemoteReadiness.h"

namespace game {

// A configuration whose remote key, default and manual cycle are set per scene object. Other
// code reaches it through Singleton<T>::Instance. The manual key is "Manual" + ConfigKey +
// "Config"; the manual switch steps 0 … MaxValue. At readiness it updates and then reports
// itself as the first custom dimension (SetDimension).
template <typename T>
class RemoteConfigBase : public Singleton<T> {
public:
    std::int32_t DefaultValue = 0;
    std::int32_t MaxValue = 1;
    std::string ConfigKey;
    // Real seconds to wait for the publisher SDK before playing with the default.
    float readinessTimeoutSeconds = RemoteReadiness::kDefaultTimeoutSeconds;

    // 0 until the first update.
    [[nodiscard]] std::int32_t CurrentConfigValue() const { return currentConfigValue_; }
    void SetCurrentConfigValue(std::int32_t value) { currentConfigValue_ = value; }
    [[nodiscard]] bool IsConfigManual() const { return RemoteConfigRules::StoredOverride(PrefsManualConfigKey()).has_value(); }
    [[nodiscard]] std::string PrefsManualConfigKey() const { return RemoteConfigRules::ManualKeyFor(ConfigKey); }

    void UpdateConfig()
    {
        const std::string manualKey = PrefsManualConfigKey();
        currentConfigValue_ = RemoteConfigRules::Resolve({ConfigKey, manualKey}, DefaultValue, ForceDefault());
    }
    virtual void SetDimension() = 0;
    // Stores the next value of 0 … MaxValue as the override and puts it in force.
    void SwitchConfigManual()
    {
        RemoteConfigRules::StoreOverride(PrefsManualConfigKey(), RemoteConfigRules::NextInCycle(currentConfigValue_, MaxValue));
        UpdateConfig();
    }
    // Drops the override and asks the server again.
    void GetConfigFromServer()
    {
        RemoteConfigRules::StoreOverride(PrefsManualConfigKey(), RemoteConfigRules::kNoOverride);
        UpdateConfig();
    }

    template <typename Derived>
    static void DescribeFields(engine::TypeBuilder<Derived>& type)
    {
        type.Field("DefaultValue", &RemoteConfigBase::DefaultValue)
            .Field("MaxValue", &RemoteConfigBase::MaxValue)
            .Field("ConfigKey", &RemoteConfigBase::ConfigKey)
            .Field("readinessTimeoutSeconds", &RemoteConfigBase::readinessTimeoutSeconds);
    }

protected:
    void Awake() override
    {
        if (ConfigKey.empty())
            engine::Log::Error("Remote config on '{}' has no ConfigKey; it plays its default {}", this->gameObject().name(), DefaultValue);
        readiness_.Listen(
            *this, ConfigKey, readinessTimeoutSeconds,
            [this] {
                UpdateConfig();
                SetDimension();
            },
            [this] { UpdateConfig(); });
    }
    [[nodiscard]] virtual bool ForceDefault() const { return false; }

private:
    std::int32_t currentConfigValue_ = 0;
    RemoteReadiness readiness_;
};

} // namespace game
