/*
 * Keeps one set of hands shown out of those listed, and passes attachment and animation calls on
 * to it. Initialize has to run first: it fills the dictionary, shows the stored skin and listens
 * for skin changes until OnDestroy. ChangeSkin only swaps which hands are shown; the new ones
 * reach the gun through another UpdateHands. While there are no current hands, the attachment and
 * animation calls do nothing.
 */
#include "game/player/HandsHolder.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/player/HandsEffectsHolder.h"
#include "game/player/HandsInGunPlacesHolder.h"
#include "game/player/Player.h"
#include "game/player/SkinnedHands.h"

namespace game {

ENGINE_COMPONENT(HandsHolder) { type.Field("player", &HandsHolder::player).Field("hands", &HandsHolder::hands); }

HandsSkin HandsHolder::LastSelectedHandsSkin()
{
    const int stored = PreferenceKeys::Read(GameConstants::PrefsLastSelectedHandSkin);
    const std::optional<HandsSkin> skin = EnumFromNumber<HandsSkin>(stored);
    // None is itself a HandsSkin value, so converting the number is not enough to rule it out.
    if (!skin || *skin == HandsSkin::None) {
        engine::Log::Warning("\"{}\" holds {}, which is no hand skin; showing Standard", GameConstants::PrefsLastSelectedHandSkin, stored);
        return HandsSkin::Standard;
    }
    return *skin;
}

void HandsHolder::BuildDictionary()
{
    for (const auto& entry : hands) {
        SkinnedHands* skin = entry.Get();
        if (skin == nullptr)
            continue;
        if (!handsDictionary_.emplace(skin->skinType, entry).second)
            engine::Log::Error("HandsHolder '{}': hands name {} twice; the first stands", gameObject().name(), engine::EnumName(skin->skinType));
    }
}

void HandsHolder::Initialize()
{
    // A second run would add the skin listener again.
    if (initialized_)
        return;
    initialized_ = true;
    // Chosen before ChangeSkin runs, so there are hands to keep when the stored skin has none. The
    // loop below leaves just these active.
    if (!hands.empty())
        currentHands_ = hands.front();
    BuildDictionary();
    for (const auto& entry : hands)
        if (SkinnedHands* skin = entry.Get())
            skin->gameObject().SetActive(entry == currentHands_);
    ChangeSkin(LastSelectedHandsSkin());
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnChangeHandSkin.Add(this, &HandsHolder::ChangeSkin);
}

// Takes the listener off, so the hub does not call into a destroyed object.
void HandsHolder::OnDestroy()
{
    if (Observer* hub = hub_.Get())
        hub->OnChangeHandSkin.Remove(this, &HandsHolder::ChangeSkin);
}

void HandsHolder::ChangeSkin(HandsSkin skin)
{
    const auto found = handsDictionary_.find(skin);
    SkinnedHands* next = found != handsDictionary_.end() ? found->second.Get() : nullptr;
    if (next == nullptr) {
        engine::Log::Error("HandsHolder '{}' has no {} hands; keeping the hands shown", gameObject().name(), engine::EnumName(skin));
        return;
    }
    // Hiding comes before showing because next may be the hands already shown: they are switched
    // off and on again and end up active. The other way round they would end up hidden.
    if (SkinnedHands* shown = currentHands_.Get())
        shown->gameObject().SetActive(false);
    currentHands_ = next;
    next->gameObject().SetActive(true);
}

void HandsHolder::UpdateHands(engine::GameObject& gun, const HandsInGunPlacesHolder& places, HandsEffectsHolder& effects)
{
    SkinnedHands* shown = currentHands_.Get();
    if (shown == nullptr)
        return;
    // The hands go under the gun first, so the effects and places are applied with the gun already
    // their parent.
    shown->transform().SetParent(&gun.transform());
    shown->SwitchEffects(effects);
    shown->SetInGunPlaces(places);
    shown->PlayIdleAnimation();
}

void HandsHolder::AnimateIdle()
{
    if (SkinnedHands* shown = currentHands_.Get())
        shown->PlayIdleAnimation();
}

void HandsHolder::AnimateAttack()
{
    if (SkinnedHands* shown = currentHands_.Get())
        shown->PlayAttackAnimation();
}

void HandsHolder::AnimateShot()
{
    if (SkinnedHands* shown = currentHands_.Get())
        shown->AnimateShot();
}

} // namespace game
