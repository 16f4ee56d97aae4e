/*
 * Keeps the guns by type together with the components the hands need, and passes the attack input
 * to the one held. Awake registers the guns, then prepares the hands, then starts the first
 * change, because that change already attaches the hands. A change runs as a sequence: the held
 * gun goes down and is hidden, currentGun_ moves to the next, and that one comes up. Fire and Shot
 * act on currentGun_ and do nothing while it is empty. ResetGuns ends the attack and lets the next
 * hold raise its event again.
 */
#include "game/player/GunsHolder.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/player/Gun.h"
#include "game/player/GunProgressionQueries.h"
#include "game/player/GunSoundsPlayer.h"
#include "game/player/HandsEffectsHolder.h"
#include "game/player/HandsHolder.h"
#include "game/player/HandsInGunPlacesHolder.h"

namespace game {

ENGINE_COMPONENT(GunsHolder)
{
    type.Field("gunsFollowMouse", &GunsHolder::gunsFollowMouse)
        .Field("gunSoundsPlayer", &GunsHolder::gunSoundsPlayer)
        .Field("handsHolder", &GunsHolder::handsHolder)
        .Field("gunPlace", &GunsHolder::gunPlace)
        .Field("guns", &GunsHolder::guns);
}

namespace {

constexpr int kNoTrialGun = -1;

// The gun lent for a trial, if the stored number names one.
std::optional<GunType> TrialGun()
{
    const int stored = PreferenceKeys::Read(GameConstants::PrefsCurrentTrialGun);
    return stored == kNoTrialGun ? std::nullopt : EnumFromNumber<GunType>(stored);
}

} // namespace

GunType GunsHolder::LastSelectedGun()
{
    const std::string_view key = GameConstants::PrefsLastSelectedGun;
    if (!engine::Prefs::HasKey(key))
        return GunProgressionQueries::FirstStepGun();
    const int stored = engine::Prefs::GetInt(key);
    const std::optional<GunType> selected = EnumFromNumber<GunType>(stored);
    // selected holds a value here, so an empty TrialGun() cannot equal it. The trial is looked up
    // only when the progression refuses the gun.
    if (selected && (GunProgressionQueries::IsUsable(*selected) || selected == TrialGun()))
        return *selected;
    // Read often (the windows, the shop) while a wave level lends an offered gun: said once per value.
    static int lastReported = -1;
    if (stored != lastReported) {
        lastReported = stored;
        engine::Log::Warning("\"{}\" holds {}, which is no gun the player may use; selecting the first gun of the progression", key, stored);
    }
    return GunProgressionQueries::FirstStepGun();
}

void GunsHolder::RegisterGuns()
{
    for (const auto& entry : guns) {
        Gun* gun = entry.Get();
        if (gun == nullptr)
            continue;
        GunParts parts{entry, gun->GetComponent<HandsEffectsHolder>(), gun->GetComponent<HandsInGunPlacesHolder>()};
        // The gun is registered all the same: it can be held and fired, and AttachHands passes
        // over it.
        if (!parts.effects || !parts.places)
            engine::Log::Error("Gun '{}' lacks a HandsEffectsHolder or a HandsInGunPlacesHolder; the hands do not hold it",
                               gun->gameObject().name());
        if (!gunsDictionary_.emplace(gun->gunType, parts).second) {
            engine::Log::Error("GunsHolder '{}': guns name {} twice; the first stands", gameObject().name(), engine::EnumName(gun->gunType));
            continue;
        }
        gun->followMouse = gunsFollowMouse;
        // Registered guns start hidden; ChangeGunSequence activates the one that becomes held.
        gun->gameObject().SetActive(false);
    }
}

// Tries the stored selection, then the gun that opens the progression, then the lowest GunType
// registered, since the map is ordered by key. The result is a registered type unless there are no
// guns, a case Awake rules out before calling.
GunType GunsHolder::FirstGunToHold() const
{
    const GunType selected = LastSelectedGun();
    if (gunsDictionary_.contains(selected))
        return selected;
    const GunType first = GunProgressionQueries::FirstStepGun();
    if (!gunsDictionary_.contains(first) && !gunsDictionary_.empty()) {
        engine::Log::Error("GunsHolder '{}' holds neither {} nor {}; holding {}", gameObject().name(), engine::EnumName(selected),
                           engine::EnumName(first), engine::EnumName(gunsDictionary_.begin()->first));
        return gunsDictionary_.begin()->first;
    }
    return first;
}

void GunsHolder::Awake()
{
    RegisterGuns();
    if (HandsHolder* hands = handsHolder.Get())
        hands->Initialize();
    // Set here because OnEnable and OnDisable reach the events through hub_ and skip them while it
    // is empty.
    hub_ = Observer::Instance();
    if (!gunsDictionary_.empty())
        ChangeGun(FirstGunToHold());
}

void GunsHolder::OnEnable()
{
    if (Observer* hub = hub_.Get()) {
        hub->OnChangeGun.Add(this, &GunsHolder::ChangeGun);
        // RefreshHands attaches whichever hands are current, so it relies on
        // HandsHolder::ChangeSkin having handled the same event first. That listener is added in
        // HandsHolder::Initialize, called from Awake.
        hub->OnChangeHandSkin.Add(this, &GunsHolder::RefreshHands);
    }
}

void GunsHolder::OnDisable()
{
    if (Observer* hub = hub_.Get()) {
        hub->OnChangeGun.Remove(this, &GunsHolder::ChangeGun);
        hub->OnChangeHandSkin.Remove(this, &GunsHolder::RefreshHands);
    }
}

// Looks up by type, then checks that the entry is this very gun. A second gun of a registered type
// finds the first one's entry and gets null, so it never borrows the other's parts.
const GunsHolder::GunParts* GunsHolder::PartsOf(const Gun* gun) const
{
    if (gun == nullptr)
        return nullptr;
    const auto found = gunsDictionary_.find(gun->gunType);
    return found != gunsDictionary_.end() && found->second.gun == gun ? &found->second : nullptr;
}

void GunsHolder::ChangeGun(GunType gunType)
{
    if (!gunsDictionary_.contains(gunType)) {
        engine::Log::Error("GunsHolder '{}' has no {}; keeping the gun held", gameObject().name(), engine::EnumName(gunType));
        return;
    }
    // Two sequences must not both move currentGun_. It is assigned only after the lowering, so a
    // change stopped on the way down leaves the old gun as the held one, and the new sequence
    // lowers it again. With a second change 0.1 s after the first, the old gun is hidden 0.3 s
    // after the first call.
    StopSequence(changing_);
    changing_ = StartSequence(ChangeGunSequence(gunType));
}

engine::Sequence GunsHolder::ChangeGunSequence(GunType gunType)
{
    // Without a gunPlace the guns rise to the local origin. A place at height 1 gives a lowered
    // height of -2.
    const glm::vec3 raised = gunPlace ? gunPlace->transform().localPosition() : glm::vec3(0.0f);
    if (Gun* held = currentGun_.Get()) {
        held->ResetGun();
        engine::Tweens::LocalMove(held->transform(), raised - glm::vec3(0.0f, kLoweredDepth, 0.0f), kChangeSeconds);
        co_await engine::Wait::Seconds(kChangeSeconds);
        // Read again after the wait, because the gun may have been destroyed in the meantime.
        if (Gun* lowered = currentGun_.Get())
            lowered->gameObject().SetActive(false);
    }
    // The lookup cannot throw: ChangeGun has checked the type and entries are never erased. The
    // reference itself may be empty, and then no gun is held.
    Gun* next = gunsDictionary_.at(gunType).gun.Get();
    currentGun_ = next;
    if (next == nullptr)
        co_return;
    next->gameObject().SetActive(true);
    // The rise is not awaited: the hands are attached at once and come up with the gun, which can
    // already be fired.
    engine::Tweens::LocalMove(next->transform(), raised, kChangeSeconds);
    AttachHands(*next);
}

void GunsHolder::AttachHands(const Gun& gun)
{
    HandsHolder* hands = handsHolder.Get();
    const GunParts* parts = PartsOf(&gun);
    if (hands == nullptr || parts == nullptr || !parts->effects || !parts->places)
        return;
    hands->UpdateHands(gun.gameObject(), *parts->places, *parts->effects);
}

void GunsHolder::RefreshHands(HandsSkin /*skin*/)
{
    // The skin argument is not needed, as HandsHolder keeps track of the hands shown.
    if (const Gun* held = currentGun_.Get())
        AttachHands(*held);
}

void GunsHolder::Fire()
{
    Gun* held = currentGun_.Get();
    if (held == nullptr)
        return;
    if (GunSoundsPlayer* sounds = gunSoundsPlayer.Get())
        sounds->PlayFireSound(held->gunType);
    if (HandsHolder* hands = handsHolder.Get())
        hands->AnimateAttack();
    // The turn comes first, so Fire runs with the gun already turned for this frame.
    held->RotateGun();
    held->Fire();
    // Raises the event on the first frame of a hold only: 60 frames of fire raise it once, until
    // ResetGuns clears the flag.
    if (!alreadyFires_) {
        alreadyFires_ = true;
        if (Observer* hub = hub_.Get())
            hub->OnHoldAttack.Raise();
    }
}

// No handle is kept, so a later call does not cancel a shot still waiting.
void GunsHolder::TryShot(float attackDelay) { StartSequence(TryShotSequence(attackDelay)); }

engine::Sequence GunsHolder::TryShotSequence(float attackDelay)
{
    co_await engine::Wait::Seconds(attackDelay);
    // Only the state at this moment counts, so a new touch that began during the delay drops the
    // shot too.
    if (engine::Input::touchDown())
        co_return;
    Shot();
    if (Observer* hub = hub_.Get())
        hub->OnTapAttack.Raise();
}

void GunsHolder::Shot()
{
    Gun* held = currentGun_.Get();
    if (held == nullptr)
        return;
    if (GunSoundsPlayer* sounds = gunSoundsPlayer.Get())
        sounds->PlayShotSound(held->gunType);
    if (HandsHolder* hands = handsHolder.Get())
        hands->AnimateShot();
    // The finger's ray is cast now, after any delay from TryShot, and not when the tap was made.
    held->Shot(held->InputRaycastHitPoint());
}

void GunsHolder::ResetGuns()
{
    if (GunSoundsPlayer* sounds = gunSoundsPlayer.Get())
        sounds->StopSounds();
    if (HandsHolder* hands = handsHolder.Get())
        hands->AnimateIdle();
    // Goes through the whole list, not just currentGun_, so a gun that has been swapped out is
    // brought to rest as well.
    for (const auto& entry : guns)
        if (Gun* gun = entry.Get())
            gun->ResetGun();
    alreadyFires_ = false;
}

} // namespace game
