/*
 * Gives a gift its received look; nothing here turns it back.
 */
#include "game/ui/ValentineGift.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

ENGINE_COMPONENT(ValentineGift)
{
    type.Field("receivedCheckmark", &ValentineGift::receivedCheckmark).Field("canvasGroup", &ValentineGift::canvasGroup);
}

void ValentineGift::SetAsReceived()
{
    // The two parts are independent: a gift without a checkmark still dims, and one without a
    // canvas group still shows its checkmark.
    if (engine::GameObject* checkmark = receivedCheckmark.Get())
        checkmark->SetActive(true);
    if (engine::CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(kReceivedAlpha);
}

} // namespace game
