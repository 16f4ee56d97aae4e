#pragma once

#include <memory>
#include <set>

#include "platform/CallbackQueue.h"
#include "platform/review/IReviewService.h"

namespace platform {

// How the in-process review service answers.
struct ReviewSettings {
    double requestSeconds = 0.5; // real seconds until a request ends
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    double promptSeconds = 3;    // how long the rating prompt stays up by itself
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
};

// The in-process store review service. A request ends after `requestSeconds` with a fresh info
// (or the configured error); a launch with that info puts up the rating prompt placeholder and
// ends when the prompt goes. Each info launches once; a launch while the prompt is up ends
// without a second prompt, as a store that keeps its own quota would.
class SimulatedReviewService final : public IReviewService {
public:
    explicit SimulatedReviewService(ReviewSettings settings = {}, bool promptClosesItself = true);
    ~SimulatedReviewService() override;

    [[nodiscard]] std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    [[nodiscard]] std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    [[nodiscard]] std::optional<ReviewPrompt> CurrentPrompt() const override;
    void ClosePrompt() override;

    [[nodiscard]] int promptsShown() const { return promptsShown_; }

private:
    void CompleteLater(const std::shared_ptr<ReviewOperation>& operation, ReviewErrorCode error);

    ReviewSettings settings_;
    bool promptClosesItself_;
    std::uint64_t nextToken_ = 1;
    std::set<std::uint64_t> unusedTokens_;
    int promptsShown_ = 0;

    std::shared_ptr<ReviewOperation> promptOperation_; // the launch waiting on the prompt
    double promptStartedAt_ = 0;
    CallbackQueue::Id promptAutoClose_ = 0;

    CallbackQueue queue_;
};

} // namespace platform
