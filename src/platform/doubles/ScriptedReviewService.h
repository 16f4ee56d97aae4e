#pragma once

#include <vector>

#include "platform/CallbackQueue.h"
#include "platform/doubles/ScriptedAnswer.h"
#include "platform/review/IReviewService.h"

namespace platform {

// A review service for tests. Requests and launches each answer as scripted: Succeed ends with
// NoError (a request with a fresh info) after `frames`; Fail ends with `failure`; Never leaves
// the operation running; Twice ends it and answers again a frame later (the operation keeps its
// first answer); Manual holds it until Release.
class ScriptedReviewService final : public IReviewService {
public:
    struct Script {
        ScriptedAnswer answer = ScriptedAnswer::Succeed;
        ReviewErrorCode failure = ReviewErrorCode::InternalError;
        int frames = 1;
    };
    Script request;
    Script launch;

    [[nodiscard]] std::size_t HeldCount() const { return held_.size(); }
    // Ends the held operation at `index` (0 = the oldest still held) with `error` at the next frame.
    void Release(std::size_t index, ReviewErrorCode error = ReviewErrorCode::NoError);

    [[nodiscard]] int requests() const { return requests_; }
    [[nodiscard]] const std::vector<ReviewInfo>& launchedWith() const { return launchedWith_; }

    [[nodiscard]] std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    [[nodiscard]] std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;
    [[nodiscard]] std::optional<ReviewPrompt> CurrentPrompt() const override { return std::nullopt; }
    void ClosePrompt() override {}

private:
    struct Held {
        std::shared_ptr<ReviewOperation> operation;
        bool isRequest;
    };

    std::shared_ptr<ReviewOperation> Start(const Script& script, bool isRequest);
    void CompleteAt(int frames, std::shared_ptr<ReviewOperation> operation, ReviewErrorCode error, bool isRequest);

    std::vector<Held> held_;
    std::vector<ReviewInfo> launchedWith_;
    int requests_ = 0;
    std::uint64_t nextToken_ = 1;

    CallbackQueue queue_;
};

} // namespace platform
