#include "game/frame/VibrationPlayer.h"

#include "engine/data/TypeRegistry.h"
#include "engine/device/Device.h"
#include "engine/device/Haptics.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Settings.h"

namespace game {

ENGINE_COMPONENT(VibrationPlayer) {}

namespace {

void TryVibrate(int milliseconds)
{
    if (VibrationPlayer::IsVibrationAllowed())
        engine::Haptics::Vibrate(milliseconds);
}

} // namespace

void VibrationPlayer::Awake()
{
    // Every level scene brings one; the first survives and the later ones step aside, so the
    // surviving objects do not pile up level after level.
    for (const VibrationPlayer* other : engine::FindObjectsOfType<VibrationPlayer>())
        if (other != this && other->gameObject().scene() == &engine::SceneManager::PersistentScene()) {
            engine::Destroy(this);
            return;
        }
    engine::Haptics::Initialize();
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

bool VibrationPlayer::IsVibrationAllowed() { return Settings::IsHapticEnabled() && engine::Device::IsMobile(); }

void VibrationPlayer::TryVibratePop() { TryVibrate(kPopMilliseconds); }

void VibrationPlayer::TryVibratePeek() { TryVibrate(kPeekMilliseconds); }

} // namespace game
