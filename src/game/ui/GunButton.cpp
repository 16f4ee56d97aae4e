/*
 * Puts one gun on a slider button and turns a press into the player's gun choice. Both
 * initializers go through Take, which sets the gun, its sprite and its lock and may run again on a
 * refill. A press that passes the lock and selection checks is stored first and announced second,
 * so the hub's listeners run after the preference is written. The tint is left to the button's
 * owner.
 */
#include "game/ui/GunButton.h"

#include "engine/data/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/player/GunProgressionQueries.h"
#include "game/player/GunsHolder.h"
#include "game/progression/GunProgress.h"
#include "game/frame/Visibility.h"

namespace game {

ENGINE_COMPONENT(GunButton)
{
    type.Field("button", &GunButton::button);
    type.Field("image", &GunButton::image);
    type.Field("lockMark", &GunButton::lockMark);
}

void GunButton::Initialize(GunType gunType)
{
    // The first gun of the progression is never locked, whatever the store says.
    Take(gunType, gunType != GunProgressionQueries::FirstStepGun() && !GunProgressionQueries::IsUsable(gunType));
}

void GunButton::InitializeOffered(GunType gunType) { Take(gunType, false); }

void GunButton::Take(GunType gunType, bool locked)
{
    gunType_ = gunType;
    if (engine::Image* picture = image.Get())
        picture->SetSprite(GunProgress::GunButtonImage(gunType));
    isLocked_ = locked;
    SetShown(lockMark, isLocked_);
    // Take runs again when the strip is refilled; without bound_ a refill would add a second
    // handler and one press would run OnChangeGun twice.
    if (engine::Button* pressed = button.Get(); pressed != nullptr && !bound_) {
        pressed->onClick().Add(this, &GunButton::OnChangeGun);
        bound_ = true;
    }
}

void GunButton::OnDestroy()
{
    if (engine::Button* pressed = button.Get(); pressed != nullptr && bound_)
        pressed->onClick().Remove(this, &GunButton::OnChangeGun);
}

void GunButton::OnChangeGun()
{
    if (isLocked_ || GunsHolder::LastSelectedGun() == gunType_)
        return;
    engine::Prefs::SetInt(GameConstants::PrefsLastSelectedGun, static_cast<int>(gunType_));
    // Without a hub the choice is still stored, but no listener hears of it.
    if (Observer* hub = Observer::Instance()) {
        hub->OnChangeGun.Raise(gunType_);
        hub->OnPlayerSelectedGun.Raise(gunType_);
    }
}

void GunButton::SetColorAsSelected(bool selected)
{
    if (engine::Image* picture = image.Get())
        picture->SetColor(selected ? kSelectedTint : kIdleTint);
}

} // namespace game
