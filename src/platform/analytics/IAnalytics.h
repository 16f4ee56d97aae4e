#pragma once

#include <string_view>

namespace platform {

// The analytics SDK: named design events and the first custom dimension. Nothing comes back.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void DesignEvent(std::string_view eventName) = 0;
    virtual void SetCustomDimension01(std::string_view value) = 0;
};

} // namespace platform
