/*
 * Draws a count of chest keys as a row of slots and keeps it in step with the wallet. Awake
 * decides once whether the row is used at all; if it is, it draws the current count and subscribes
 * the same redraw to the hub's key events. The redraw reads the whole count again each time, so it
 * does not depend on which event called it.
 */
#include "game/ui/bars/KeysViewer.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerWallet.h"
#include "game/remote/RemoteMetaGameXRewardedChestsConfig.h"

namespace game {

ENGINE_COMPONENT(KeysViewer) { type.Field("keys", &KeysViewer::keys); }

void KeysViewer::Awake()
{
    // A level started without the boot scene (a test, the sandbox) has no configuration: no chests.
    const bool chests = engine::FindObjectOfType<RemoteMetaGameXRewardedChestsConfig>() != nullptr &&
                        RemoteMetaGameXRewardedChestsConfig::IsRewardedChestsEnabled();
    if (!chests) {
        gameObject().SetActive(false);
        return;
    }
    UpdateKeysViewCount();
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnChestKeyReceived.Add(this, &KeysViewer::UpdateKeysViewCount);
        hub->OnChestKeyUsed.Add(this, &KeysViewer::UpdateKeysViewCount);
    }
}

void KeysViewer::OnDestroy()
{
    // hub_ is empty when Awake stopped early, so nothing is removed that was never added.
    if (Observer* hub = hub_.Get()) {
        hub->OnChestKeyReceived.Remove(this, &KeysViewer::UpdateKeysViewCount);
        hub->OnChestKeyUsed.Remove(this, &KeysViewer::UpdateKeysViewCount);
    }
}

void KeysViewer::UpdateKeysViewCount()
{
    const int held = PlayerWallet::GetCurrency(Currency::Key);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const engine::GameObject* slot = keys[i].Get();
        engine::Transform* filled = slot != nullptr && slot->transform().childCount() > kFilledKeyChild ? slot->transform().GetChild(kFilledKeyChild) : nullptr;
        if (filled == nullptr) {
            // One message per viewer, since this loop runs again on each key event.
            if (!badSlotLogged_)
                engine::Log::Error("KeysViewer '{}': key slot {} has no filled-key picture (its second child); the slot is skipped", gameObject().name(), i);
            badSlotLogged_ = true;
            continue;
        }
        // With 2 keys held, slots 0 and 1 are lit and slot 2 is not.
        filled->gameObject().SetActive(static_cast<int>(i) < held);
    }
}

} // namespace game
