#pragma once

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/frame/PreferenceKeys.h"
#include "game/remote/StandaloneRemoteConfig.h"

namespace game {

// A configuration whose value chooses one member of an enumeration (its variants), with a
// default and a force-default flag set per scene object. The manual switch cycles through the
// members in order.
template <typename Self, typename Enum>
class RemoteVariantConfig : public StandaloneRemoteConfig<Self, Enum> {
public:
    Enum defaultConfig{};
    bool forceUseDefaultConfig = false;

    // The value as a variant of this build: a value outside the enumeration (from the server or
    // an override) plays the first member, the control variant. The update logs such a value.
    [[nodiscard]] static Enum CurrentVariant()
    {
        return EnumFromNumber<Enum>(StandaloneRemoteConfig<Self, Enum>::RawValue()).value_or(Enum{});
    }

    [[nodiscard]] static std::int32_t NextManualValue(std::int32_t current) { return RemoteConfigRules::NextInCycle(current, LastMember()); }

    template <typename T>
    static void DescribeFields(engine::TypeBuilder<T>& type)
    {
        type.Field("defaultConfig", &RemoteVariantConfig::defaultConfig)
            .Field("forceUseDefaultConfig", &RemoteVariantConfig::forceUseDefaultConfig)
            .Field("readinessTimeoutSeconds", &RemoteVariantConfig::readinessTimeoutSeconds);
    }

protected:
    [[nodiscard]] std::int32_t DefaultValue() const override { return static_cast<std::int32_t>(defaultConfig); }
    [[nodiscard]] bool ForceDefault() const override { return forceUseDefaultConfig; }
    void AfterUpdate() override
    {
        const std::int32_t value = StandaloneRemoteConfig<Self, Enum>::RawValue();
        if (!EnumFromNumber<Enum>(value))
            engine::Log::Warning("Remote config {} = {} is no variant of this build; its readers play the control variant", Self::ConfigKey, value);
    }

private:
    [[nodiscard]] static std::int32_t LastMember() { return static_cast<std::int32_t>(engine::EnumNames<Enum>::kMembers.back().first); }
};

} // namespace game
