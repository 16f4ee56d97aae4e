#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/sequence/Sequence.h"

namespace platform {

// How a review flow operation ended. The game prints the name (ReviewErrorCodeName) on failure.
enum class ReviewErrorCode {
    NoError = 0,
    ServiceUnavailable = 1,
    StoreNotFound = 2,
    InvalidRequest = 3,
    InternalError = 4,
};

[[nodiscard]] std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// The token a successful request hands to the launch. Only the service that issued it accepts it.
struct ReviewInfo {
    std::uint64_t token = 0;
    friend bool operator==(const ReviewInfo&, const ReviewInfo&) = default;
};

// An asynchronous step of the review flow, awaited in a timed sequence:
//     auto request = Services::Review().RequestReviewFlow();
//     co_await engine::Wait::For(request);
//     if (request->error() != ReviewErrorCode::NoError) ... ReviewErrorCodeName(request->error())
class ReviewOperation final : public engine::AsyncOperation {
public:
    [[nodiscard]] bool isDone() const override { return done_; }
    // Meaningful once done.
    [[nodiscard]] ReviewErrorCode error() const { return error_; }
    // The request's result when it ended without error; nothing for a launch.
    [[nodiscard]] const std::optional<ReviewInfo>& reviewInfo() const { return info_; }

    // Ends the operation, once: a second answer is logged and ignored, so a service that
    // answers twice cannot change an outcome the game has already read.
    void Complete(ReviewErrorCode error, std::optional<ReviewInfo> info = std::nullopt);

private:
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info_;
};

} // namespace platform
