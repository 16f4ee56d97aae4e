/*
 * Plays the store's part with a queue of delayed callbacks and one slot for the launch whose
 * prompt is up. A request records a token, a launch spends it, and closing the prompt posts the
 * launch's completion and empties the slot.
 */
#include "platform/review/SimulatedReviewService.h"

#include <algorithm>

namespace platform {

SimulatedReviewService::SimulatedReviewService(ReviewSettings settings, bool promptClosesItself)
    : settings_(settings), promptClosesItself_(promptClosesItself)
{
}

SimulatedReviewService::~SimulatedReviewService() = default;

std::shared_ptr<ReviewOperation> SimulatedReviewService::RequestReviewFlow()
{
    auto operation = std::make_shared<ReviewOperation>();
    const ReviewErrorCode error = settings_.requestError;
    std::optional<ReviewInfo> info;
    if (error == ReviewErrorCode::NoError) {
        info = ReviewInfo{nextToken_++};
        unusedTokens_.insert(info->token);
    }
    queue_.Post(Delay::RealSeconds(settings_.requestSeconds), [operation, error, info] { operation->Complete(error, info); });
    return operation;
}

std::shared_ptr<ReviewOperation> SimulatedReviewService::LaunchReviewFlow(const ReviewInfo& info)
{
    auto operation = std::make_shared<ReviewOperation>();
    // Erasing checks and spends the token in one step, so a second launch with the same info gets
    // InvalidRequest, even if the first ended with an error.
    if (unusedTokens_.erase(info.token) == 0) {
        CompleteLater(operation, ReviewErrorCode::InvalidRequest);
        return operation;
    }
    // With a prompt up and no configured error, launchError is NoError, so this launch ends as a
    // success without a prompt.
    if (settings_.launchError != ReviewErrorCode::NoError || promptOperation_) {
        CompleteLater(operation, settings_.launchError);
        return operation;
    }
    ++promptsShown_;
    promptOperation_ = operation;
    promptStartedAt_ = queue_.Now();
    promptAutoClose_ = 0;
    if (promptClosesItself_)
        promptAutoClose_ = queue_.Post(Delay::RealSeconds(settings_.promptSeconds), [this] { ClosePrompt(); });
    return operation;
}

void SimulatedReviewService::CompleteLater(const std::shared_ptr<ReviewOperation>& operation, ReviewErrorCode error)
{
    queue_.Post(Delay::NextFrame(), [operation, error] { operation->Complete(error); });
}

std::optional<ReviewPrompt> SimulatedReviewService::CurrentPrompt() const
{
    if (!promptOperation_)
        return std::nullopt;
    return ReviewPrompt{std::max(0.0, promptStartedAt_ + settings_.promptSeconds - queue_.Now())};
}

void SimulatedReviewService::ClosePrompt()
{
    if (!promptOperation_)
        return;
    queue_.Cancel(promptAutoClose_);
    // The posted completion holds its own pointer, so the slot can be emptied at once;
    // CurrentPrompt() reports nothing before the operation itself ends.
    CompleteLater(promptOperation_, ReviewErrorCode::NoError);
    promptOperation_.reset();
}

} // namespace platform
