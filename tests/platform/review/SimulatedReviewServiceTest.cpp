/*
 * Runs SimulatedReviewService on the fixture's frame clock and checks when its operations end,
 * with which code, and whether a prompt is up. The timed cases drive it through a coroutine that
 * journals each finished step with its frame number; the others call the service directly and step
 * the frames themselves. The last two cases need neither service nor engine and test
 * ReviewOperation and the code names alone.
 */
#include "platform/review/SimulatedReviewService.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using engine::Time;
using ::testing::ElementsAre;

// Walks the review flow as the game does: request, wait, launch with the info, wait.
class ReviewAsker : public engine::Behaviour {
public:
    IReviewService* service = nullptr;
    // One entry for each finished step, such as "request NoError@30": the step, its code and the
    // frame in which the wait ended.
    std::vector<std::string> journal;

    engine::Sequence Ask()
    {
        auto request = service->RequestReviewFlow();
        co_await engine::Wait::For(request);
        Note("request", *request);
        // A failed request ends the sequence here, so reviewInfo() is dereferenced only after
        // success and no launch is journalled.
        if (request->error() != ReviewErrorCode::NoError)
            co_return;
        auto launch = service->LaunchReviewFlow(*request->reviewInfo());
        co_await engine::Wait::For(launch);
        Note("launch", *launch);
    }

private:
    void Note(const char* step, const ReviewOperation& operation)
    {
        journal.push_back(std::string(step) + " " + std::string(ReviewErrorCodeName(operation.error())) + "@" + std::to_string(Time::frameCount()));
    }
};

class SimulatedReviewServiceTest : public engine::testing::EngineFixture {
protected:
    ReviewAsker& Asker(IReviewService& service)
    {
        auto& asker = engine::GameObject::Create("Rate us").AddComponent<ReviewAsker>();
        // The asker only borrows the service, which lives on the test's stack.
        asker.service = &service;
        return asker;
    }
};

TEST_F(SimulatedReviewServiceTest, ATimedSequenceAwaitsTheRequestThenThePromptWhichEndsByItselfHeadless)
{
    SimulatedReviewService service(ReviewSettings{0.5, ReviewErrorCode::NoError, 1.0, ReviewErrorCode::NoError});
    ReviewAsker& asker = Asker(service);
    asker.StartSequence(asker.Ask());
    Frames(31);
    // Half a second is 30 frames at 60 a second. The prompt's one second adds 60 more and the
    // launch ends a frame later, hence frame 91 below.
    EXPECT_THAT(asker.journal, ElementsAre("request NoError@30"));
    ASSERT_TRUE(service.CurrentPrompt().has_value());
    Frames(90);
    EXPECT_FALSE(service.CurrentPrompt().has_value());
    EXPECT_THAT(asker.journal, ElementsAre("request NoError@30", "launch NoError@91"));
    EXPECT_EQ(service.promptsShown(), 1);
}

TEST_F(SimulatedReviewServiceTest, AFailedRequestEndsWithAnErrorCodeWhoseNameCanBePrinted)
{
    SimulatedReviewService service(ReviewSettings{0.1, ReviewErrorCode::ServiceUnavailable, 1.0, ReviewErrorCode::NoError});
    ReviewAsker& asker = Asker(service);
    asker.StartSequence(asker.Ask());
    Frames(20);
    // 0.1 seconds is six frames; the other fourteen show that nothing follows the failure.
    EXPECT_THAT(asker.journal, ElementsAre("request ServiceUnavailable@6"));
    EXPECT_EQ(service.promptsShown(), 0);
}

TEST_F(SimulatedReviewServiceTest, InTheWindowThePromptWaitsForItsCloseButtonAndTheLaunchEndsTheFrameAfter)
{
    SimulatedReviewService service(ReviewSettings{0, ReviewErrorCode::NoError, 1.0, ReviewErrorCode::NoError}, /*promptClosesItself=*/false);
    auto request = service.RequestReviewFlow();
    Frames(1);
    auto launch = service.LaunchReviewFlow(*request->reviewInfo());
    // Ten seconds, far past the prompt's one second: its countdown stops at 0 and the prompt stays
    // up.
    Frames(600);
    EXPECT_FALSE(launch->isDone());
    ASSERT_TRUE(service.CurrentPrompt().has_value());
    EXPECT_EQ(service.CurrentPrompt()->remainingSeconds, 0);
    service.ClosePrompt();
    // Closing does not complete the launch at once; the next frame does.
    EXPECT_FALSE(launch->isDone());
    Frames(1);
    EXPECT_TRUE(launch->isDone());
    EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
}

TEST_F(SimulatedReviewServiceTest, AnInfoLaunchesOnceAndOnlyWithTheServiceThatIssuedIt)
{
    SimulatedReviewService service;
    SimulatedReviewService other;
    auto request = service.RequestReviewFlow();
    Frames(31);
    ASSERT_TRUE(request->reviewInfo().has_value());
    // The foreign launch comes first, so the good launch after it also shows that a refusal
    // elsewhere does not use up the info.
    auto foreign = other.LaunchReviewFlow(*request->reviewInfo());
    auto first = service.LaunchReviewFlow(*request->reviewInfo());
    auto again = service.LaunchReviewFlow(*request->reviewInfo());
    Frames(1);
    EXPECT_EQ(foreign->error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(again->error(), ReviewErrorCode::InvalidRequest);
    EXPECT_FALSE(first->isDone()) << "its prompt is up";
}

TEST(ReviewOperationTest, AnOperationKeepsItsFirstAnswerAndLogsASecond)
{
    // The recent log is shared by the whole process, so it is cleared for the search below to find
    // only this case's warning.
    engine::Log::ClearRecent();
    ReviewOperation operation;
    operation.Complete(ReviewErrorCode::NoError, ReviewInfo{7});
    operation.Complete(ReviewErrorCode::InternalError);
    EXPECT_EQ(operation.error(), ReviewErrorCode::NoError);
    EXPECT_EQ(operation.reviewInfo(), ReviewInfo{7});
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "InternalError after NoError"));
}

TEST(ReviewOperationTest, EveryErrorCodeHasAPrintableName)
{
    // The codes are listed by hand: a new one goes unchecked until it is added here.
    for (const ReviewErrorCode code : {ReviewErrorCode::NoError, ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::StoreNotFound,
                                       ReviewErrorCode::InvalidRequest, ReviewErrorCode::InternalError})
        EXPECT_NE(ReviewErrorCodeName(code), "Unknown");
    EXPECT_EQ(ReviewErrorCodeName(ReviewErrorCode::StoreNotFound), "StoreNotFound");
}

} // namespace
} // namespace platform
