/*
 * Answers review requests and launches from a script by scheduling completions on a callback
 * queue. Both entry points count or record the call and go through Start, which creates the
 * operation and then posts its completion, keeps it for Release, or leaves it alone. Release
 * rejoins the same CompleteAt path, so a held request also gets an info when it ends with NoError.
 */
#include "platform/doubles/ScriptedReviewService.h"

#include "engine/core/Log.h"

namespace platform {

std::shared_ptr<ReviewOperation> ScriptedReviewService::RequestReviewFlow()
{
    ++requests_;
    return Start(request, true);
}

std::shared_ptr<ReviewOperation> ScriptedReviewService::LaunchReviewFlow(const ReviewInfo& info)
{
    launchedWith_.push_back(info);
    return Start(launch, false);
}

std::shared_ptr<ReviewOperation> ScriptedReviewService::Start(const Script& script, bool isRequest)
{
    auto operation = std::make_shared<ReviewOperation>();
    switch (script.answer) {
    case ScriptedAnswer::Succeed: CompleteAt(script.frames, operation, ReviewErrorCode::NoError, isRequest); break;
    case ScriptedAnswer::Fail: CompleteAt(script.frames, operation, script.failure, isRequest); break;
    case ScriptedAnswer::Twice:
        CompleteAt(script.frames, operation, ReviewErrorCode::NoError, isRequest);
        CompleteAt(script.frames + 1, operation, script.failure, isRequest);
        break;
    case ScriptedAnswer::Manual: held_.push_back({operation, isRequest}); break;
    case ScriptedAnswer::Never: break;
    }
    return operation;
}

void ScriptedReviewService::CompleteAt(int frames, std::shared_ptr<ReviewOperation> operation, ReviewErrorCode error, bool isRequest)
{
    std::optional<ReviewInfo> info;
    // The token is taken when the completion is scheduled, not when it is delivered: a request
    // held first but released after another one succeeded gets the higher number.
    if (isRequest && error == ReviewErrorCode::NoError)
        info = ReviewInfo{nextToken_++};
    queue_.Post(Delay::Frames(frames), [operation = std::move(operation), error, info] { operation->Complete(error, info); });
}

void ScriptedReviewService::Release(std::size_t index, ReviewErrorCode error)
{
    if (index >= held_.size()) {
        engine::Log::Error("ScriptedReviewService: no held operation {} (holding {})", index, held_.size());
        return;
    }
    // Copied out before the erase, which moves later entries down by one: after releasing index 0,
    // the former index 1 is the new 0.
    Held held = held_[index];
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
    CompleteAt(1, std::move(held.operation), error, held.isRequest);
}

} // namespace platform
