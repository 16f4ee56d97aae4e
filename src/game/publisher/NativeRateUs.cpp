/*
 * Runs the store's review flow after a win on one of two shown levels. Awake subscribes to the
 * hub's win event only on those levels, StartReview starts the sequence, and Review first requests
 * the flow, then launches it with the info received. The handle review_ is not empty while this
 * runs.
 */
#include "game/publisher/NativeRateUs.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerProgress.h"
#include "platform/Services.h"
#include "platform/review/ReviewOperation.h"

namespace game {

ENGINE_COMPONENT(NativeRateUs) {}

void NativeRateUs::Awake()
{
    // Read before the win, so a level number that changes on winning cannot alter which win asks.
    const int shownLevel = PlayerProgress::CurrentUILevel();
    if (shownLevel != kFirstReviewLevel && shownLevel != kSecondReviewLevel)
        return;
    Observer* hub = Observer::Instance();
    // Kept so that OnDestroy unsubscribes from this same hub, or skips it if it has gone.
    hub_ = hub;
    if (hub != nullptr)
        hub->OnWinLevel.Add(this, &NativeRateUs::StartReview);
}

void NativeRateUs::OnDestroy()
{
    if (Observer* hub = hub_.Get())
        hub->OnWinLevel.Remove(this, &NativeRateUs::StartReview);
    // The level has gone before the store answered: the answer has no one left to act on.
    if (!review_.empty())
        engine::Log::Info("NativeRateUs: the review flow was still running when its level ended");
}

void NativeRateUs::StartReview()
{
    // The hub's guard lets only one win through; one flow per level all the same.
    if (!review_.empty())
        return;
    review_ = StartSequence(Review());
}

engine::Sequence NativeRateUs::Review()
{
    const std::shared_ptr<platform::ReviewOperation> request = platform::Services::Review().RequestReviewFlow();
    co_await engine::Wait::For(request);
    // Without an operation there is no error code to read, so InternalError is logged in its
    // place. Nothing is launched without review info.
    if (request == nullptr || request->error() != platform::ReviewErrorCode::NoError || !request->reviewInfo()) {
        const auto error = request != nullptr ? request->error() : platform::ReviewErrorCode::InternalError;
        engine::Log::Error("RequestFlowOperation Exception : {}", platform::ReviewErrorCodeName(error));
        review_ = {};
        co_return;
    }
    const std::shared_ptr<platform::ReviewOperation> launch = platform::Services::Review().LaunchReviewFlow(*request->reviewInfo());
    co_await engine::Wait::For(launch);
    if (launch != nullptr && launch->error() != platform::ReviewErrorCode::NoError)
        engine::Log::Error("LaunchFlowOperation Exception : {}", platform::ReviewErrorCodeName(launch->error()));
    // Reached after a failed launch too: the error is logged and not retried.
    review_ = {};
}

} // namespace game
