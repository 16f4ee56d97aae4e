/*
 * Writes the player's current level number into whichever of two text fields is set.
 */
#include "game/ui/bars/LevelNumberView.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/progression/PlayerProgress.h"

namespace game {

ENGINE_COMPONENT(LevelNumberView) { type.Field("levelText", &LevelNumberView::levelText).Field("levelTextTMP", &LevelNumberView::levelTextTMP); }

void LevelNumberView::Awake()
{
    const std::string number = std::to_string(PlayerProgress::CurrentUILevel());
    // The list copies the two references, not the texts, so the writes reach the real fields.
    for (const engine::Ref<engine::Text>& field : {levelText, levelTextTMP})
        if (engine::Text* text = field.Get())
            text->SetText(number);
}

} // namespace game
