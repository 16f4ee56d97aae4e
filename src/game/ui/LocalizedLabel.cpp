/*
 * Writes a localised text into the Text beside it each time the component is enabled; a language
 * change in between shows only after the next enable.
 */
#include "game/ui/LocalizedLabel.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_COMPONENT(LocalizedLabel) { type.Field("key", &LocalizedLabel::key); }

void LocalizedLabel::OnEnable()
{
    engine::Text* text = GetComponent<engine::Text>();
    if (text == nullptr) {
        // The key is logged too, which helps to find the label when several objects share a name.
        engine::Log::Error("LocalizedLabel '{}' ({}) has no Text on its object", gameObject().name(), key);
        return;
    }
    text->SetText(engine::Localization::Get(key));
}

} // namespace game
