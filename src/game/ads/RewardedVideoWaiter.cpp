#include "game/ads/RewardedVideoWaiter.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/ADManager.h"

namespace game {

ENGINE_COMPONENT(RewardedVideoWaiter)
{
    type.Field("waitVisual", &RewardedVideoWaiter::waitVisual)
        .Field("loadImage", &RewardedVideoWaiter::loadImage)
        .Field("disableWhileWait", &RewardedVideoWaiter::disableWhileWait);
}

void RewardedVideoWaiter::OnEnable() { polling_ = StartSequence(Poll()); }

// A disabled behaviour's sequences stop with it; stopping here as well keeps a quick
// disable-enable from leaving two polls running.
void RewardedVideoWaiter::OnDisable()
{
    StopSequence(polling_);
    polling_ = {};
}

engine::Sequence RewardedVideoWaiter::Poll()
{
    while (true) {
        // Looked up quietly: a scene without the ad manager (a test scene, a broken boot) only
        // keeps the button waiting, it does not log five times a second.
        if (!ads_)
            ads_ = engine::FindObjectOfType<ADManager>();
        const ADManager* ads = ads_.Get();
        UpdateLook(ads != nullptr && ads->IsRewardedReady());
        co_await engine::Wait::RealSeconds(kUpdateStepSeconds);
    }
}

void RewardedVideoWaiter::UpdateLook(bool available)
{
    engine::CanvasGroup* group = disableWhileWait.Get();
    engine::Image* image = loadImage.Get();
    switch (waitVisual) {
    case WaitVisual::FadeWhileWait:
        if (group != nullptr) {
            group->SetAlpha(available ? 1.0f : kWaitingAlpha);
            group->SetInteractable(available);
        }
        return;
    case WaitVisual::RotateLoadImage:
        if (group != nullptr)
            group->gameObject().SetActive(available);
        if (image != nullptr) {
            image->gameObject().SetActive(!available);
            image->transform().Rotate({0.0f, 0.0f, kLoadImageStepDegrees});
        }
        return;
    }
}

} // namespace game
