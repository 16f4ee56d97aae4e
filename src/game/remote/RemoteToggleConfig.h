#pragma once

#include <cstdint>
#include <string_view>

#include "engine/data/TypeRegistry.h"
#include "game/remote/StandaloneRemoteConfig.h"
#include "platform/Services.h"

namespace game {

// An on/off configuration (1 = on; any other value is off) with a default set per scene object
// and no force flag. The manual switch toggles it. At readiness it reports itself as the first
// custom dimension: `Self::DimensionOn` when on, `Self::DimensionOff` otherwise.
template <typename Self, typename Base = engine::Behaviour>
class RemoteToggleConfig : public StandaloneRemoteConfig<Self, std::int32_t, Base> {
public:
    std::int32_t _defaultValue = 0;

    [[nodiscard]] static bool IsOn() { return StandaloneRemoteConfig<Self, std::int32_t, Base>::RawValue() == 1; }
    [[nodiscard]] static std::int32_t NextManualValue(std::int32_t current) { return RemoteConfigRules::Toggled(current); }

    template <typename T>
    static void DescribeFields(engine::TypeBuilder<T>& type)
    {
        type.Field("_defaultValue", &RemoteToggleConfig::_defaultValue)
            .Field("readinessTimeoutSeconds", &RemoteToggleConfig::readinessTimeoutSeconds);
    }

protected:
    [[nodiscard]] std::int32_t DefaultValue() const override { return _defaultValue; }
    void AfterReadiness() override { platform::Services::Analytics().SetCustomDimension01(IsOn() ? Self::DimensionOn : Self::DimensionOff); }
};

} // namespace game
