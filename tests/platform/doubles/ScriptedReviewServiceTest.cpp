/*
 * Checks the scripted review service double, which hands out operations that end later as
 * scripted. A test sets the answer for the request or the launch step, starts the operation, runs
 * frames and reads the outcome from the returned object. Manual operations are held in a list
 * until Release() ends them by index.
 */
#include "platform/doubles/ScriptedReviewService.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace platform {
namespace {

class ScriptedReviewServiceTest : public engine::testing::EngineFixture {
protected:
    ScriptedReviewService review;
};

struct ReviewCase {
    ScriptedAnswer answer;
    bool done;
    ReviewErrorCode error;
};

class ScriptedReviewAnswerTest : public ScriptedReviewServiceTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ScriptedReviewAnswerTest, ARequestEndsAsScriptedAndKeepsItsFirstAnswer)
{
    // The mode, the code used by Fail, and the delay in frames. Succeed and Twice carry the same
    // StoreNotFound code but must still end with NoError.
    review.request = {GetParam().answer, ReviewErrorCode::StoreNotFound, 2};
    auto request = review.RequestReviewFlow();
    Frames(1);
    EXPECT_FALSE(request->isDone()) << "not before its frames";
    Frames(5);
    EXPECT_EQ(request->isDone(), GetParam().done);
    // An operation that has not ended has no outcome to compare, so the error in the Never and
    // Manual rows is not looked at.
    if (GetParam().done) {
        EXPECT_EQ(request->error(), GetParam().error);
        // Review info is there exactly when the request ended without an error.
        EXPECT_EQ(request->reviewInfo().has_value(), GetParam().error == ReviewErrorCode::NoError);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ScriptedReviewAnswerTest,
                         ::testing::Values(ReviewCase{ScriptedAnswer::Succeed, true, ReviewErrorCode::NoError},
                                           ReviewCase{ScriptedAnswer::Fail, true, ReviewErrorCode::StoreNotFound},
                                           ReviewCase{ScriptedAnswer::Never, false, ReviewErrorCode::NoError},
                                           ReviewCase{ScriptedAnswer::Twice, true, ReviewErrorCode::NoError},
                                           ReviewCase{ScriptedAnswer::Manual, false, ReviewErrorCode::NoError}));

TEST_F(ScriptedReviewServiceTest, HeldOperationsEndInTheOrderAndWithTheCodesTheTestChooses)
{
    review.request.answer = ScriptedAnswer::Manual;
    review.launch.answer = ScriptedAnswer::Manual;
    auto request = review.RequestReviewFlow();
    auto launch = review.LaunchReviewFlow(ReviewInfo{1});
    ASSERT_EQ(review.HeldCount(), 2u);
    // The launch was started second and so sits at index 1. Ending it first leaves the request at
    // index 0 and still open.
    review.Release(1, ReviewErrorCode::InternalError);
    Frames(1);
    EXPECT_TRUE(launch->isDone());
    EXPECT_FALSE(request->isDone());
    review.Release(0);
    Frames(1);
    EXPECT_TRUE(request->reviewInfo().has_value());
    // Ending the request in a later frame must not disturb the code the launch already ended with.
    EXPECT_EQ(launch->error(), ReviewErrorCode::InternalError);
    EXPECT_EQ(review.requests(), 1);
    EXPECT_EQ(review.launchedWith().size(), 1u);
}

} // namespace
} // namespace platform
