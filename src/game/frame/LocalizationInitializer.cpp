/*
 * Sets the language in two steps: at once from the system locale, then again from a listener that
 * runs when the publisher is ready and can only change it to Chinese.
 */
#include "game/frame/LocalizationInitializer.h"

#include "engine/data/TypeRegistry.h"
#include "engine/localization/Localization.h"
#include "platform/Services.h"

namespace game {

ENGINE_COMPONENT(LocalizationInitializer) {}

std::string_view LocalizationInitializer::LanguageFor(engine::SystemLanguage systemLanguage)
{
    return systemLanguage == engine::SystemLanguage::Chinese ? kChinese : kEnglish;
}

void LocalizationInitializer::Awake()
{
    engine::Localization::LoadTable(kTableName);
    engine::Localization::SetLanguage(LanguageFor(engine::SystemLocale::Language()));
    platform::Services::Publisher().AddReadyListener(
        [] {
            // Outside a China build the locale's choice stands.
            if (platform::Services::Publisher().IsChinaBuild())
                engine::Localization::SetLanguage(kChinese);
        },
        this);
}

} // namespace game
