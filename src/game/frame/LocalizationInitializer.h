#pragma once

#include <string_view>

#include "engine/localization/SystemLocale.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Loads the game's texts when it is created and picks the interface language: Chinese on a
// device set to plain Chinese or in a China build (known once the publisher SDK is ready),
// English otherwise.
class LocalizationInitializer : public engine::Behaviour {
public:
    static constexpr std::string_view kTableName = "Localization";
    static constexpr std::string_view kChinese = "CN";
    static constexpr std::string_view kEnglish = "EN";

    // Only the general Chinese value counts: the simplified and traditional ones start in English.
    [[nodiscard]] static std::string_view LanguageFor(engine::SystemLanguage systemLanguage);

protected:
    void Awake() override;
};

} // namespace game
