#pragma once

#include <memory>
#include <optional>

#include "platform/review/ReviewOperation.h"

namespace platform {

// What the window draws while the store's rating prompt is up.
struct ReviewPrompt {
    double remainingSeconds = 0; // until it goes by itself (0 once it waits for Close)
};

// The store's in-app review service (this object is the review manager). Operations end at the
// begin of a later frame, on the main thread, never inside the call that started them.
class IReviewService {
public:
    virtual ~IReviewService() = default;

    // Ends with a review info, or with an error code.
    [[nodiscard]] virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    // Ends with NoError once the store is done with its prompt (whether the player rated is the
    // store's business), or with an error code, e.g. InvalidRequest for an info it did not issue.
    [[nodiscard]] virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

    // For the window: the rating prompt, if up, and its close button.
    [[nodiscard]] virtual std::optional<ReviewPrompt> CurrentPrompt() const = 0;
    virtual void ClosePrompt() = 0;
};

} // namespace platform
