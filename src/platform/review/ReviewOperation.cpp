/*
 * Turns error codes into printable names and settles an operation's single outcome, which awaiting
 * code then reads through the accessors.
 */
#include "platform/review/ReviewOperation.h"

#include "engine/core/Log.h"

namespace platform {

std::string_view ReviewErrorCodeName(ReviewErrorCode code)
{
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

void ReviewOperation::Complete(ReviewErrorCode error, std::optional<ReviewInfo> info)
{
    if (done_) {
        engine::Log::Warning("Review service answered an operation twice ({} after {}); the second answer is ignored",
                             ReviewErrorCodeName(error), ReviewErrorCodeName(error_));
        return;
    }
    done_ = true;
    error_ = error;
    // An info passed along with an error is dropped, so reviewInfo() stays empty on failure.
    if (error == ReviewErrorCode::NoError)
        info_ = info;
}

} // namespace platform
