/*
 * Checks when CallbackQueue delivers what was posted to it: at a frame's beginning, never inside
 * Post, and in posting order among callbacks due together. The tests post callbacks that record a
 * value or a frame number, advance the engine with Frames, and compare the record. Others disturb
 * delivery from within by posting, cancelling, throwing or destroying the queue.
 */
#include "platform/CallbackQueue.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using engine::Engine;
using ::testing::ElementsAre;

class CallbackQueueTest : public engine::testing::EngineFixture {};

TEST_F(CallbackQueueTest, ACallbackNeverRunsInsideThePostAndArrivesAtTheNextFrameBegin)
{
    CallbackQueue queue;
    std::vector<std::int64_t> framesSeen;
    queue.Post(Delay::NextFrame(), [&] { framesSeen.push_back(engine::Time::frameCount()); });
    EXPECT_TRUE(framesSeen.empty());
    Frames(3);
    EXPECT_THAT(framesSeen, ElementsAre(1));
}

TEST_F(CallbackQueueTest, AZeroDelayIsStillAFrameLaterAndPostsMadeWhileDeliveringWaitForTheNextFrame)
{
    CallbackQueue queue;
    std::vector<std::string> journal;
    queue.Post(Delay::Frames(0), [&] {
        journal.push_back("first@" + std::to_string(engine::Time::frameCount()));
        // The inner callback is due at once, but it is posted while frame 1 is being delivered and
        // so waits for frame 2. Without that rule, a callback that keeps reposting itself could
        // hold one delivery forever.
        queue.Post(Delay::RealSeconds(0), [&] { journal.push_back("inner@" + std::to_string(engine::Time::frameCount())); });
    });
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("first@1", "inner@2"));
}

TEST_F(CallbackQueueTest, FrameDelaysCountFrameBeginsAndSecondDelaysCountRealTimeEvenWhenTheGameIsPaused)
{
    CallbackQueue queue;
    std::int64_t afterFrames = 0;
    std::int64_t afterSecond = 0;
    queue.Post(Delay::Frames(5), [&] { afterFrames = engine::Time::frameCount(); });
    queue.Post(Delay::RealSeconds(1.0), [&] { afterSecond = engine::Time::frameCount(); });
    // Stopping game time must affect neither delay. The 70 frames leave a margin of 10 after the
    // later callback.
    engine::Time::SetTimeScale(0);
    Frames(70);
    EXPECT_EQ(afterFrames, 5);
    EXPECT_EQ(afterSecond, 60); // 60 headless frames of 1/60 s
}

TEST_F(CallbackQueueTest, DueCallbacksArriveInPostingOrderAndACancelledOneNever)
{
    CallbackQueue queue;
    std::vector<int> order;
    const auto doomed = queue.Post(Delay::NextFrame(), [&] { order.push_back(0); });
    queue.Post(Delay::Frames(2), [&] { order.push_back(1); });
    queue.Post(Delay::NextFrame(), [&] { order.push_back(2); });
    CallbackQueue::Id cancelledByPeer = 0;
    // The id is captured by reference because it is assigned by the Post that follows. Both
    // callbacks are due at frame 2, so the peer is cancelled when its own delivery is already
    // imminent.
    queue.Post(Delay::Frames(2), [&] { queue.Cancel(cancelledByPeer); });
    cancelledByPeer = queue.Post(Delay::Frames(2), [&] { order.push_back(99); });
    queue.Cancel(doomed);
    Frames(3);
    EXPECT_THAT(order, ElementsAre(2, 1));
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(CallbackQueueTest, ACallbackMayDestroyItsOwnQueueAndTheRestIsDropped)
{
    auto queue = std::make_unique<CallbackQueue>();
    int calls = 0;
    // Destroying the queue may destroy this lambda too, so nothing follows the reset. The queue
    // must likewise not touch its members once the callback returns.
    queue->Post(Delay::NextFrame(), [&] { ++calls; queue.reset(); });
    queue->Post(Delay::NextFrame(), [&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(CallbackQueueTest, AThrowingCallbackIsLoggedAndTheOthersStillArrive)
{
    CallbackQueue queue;
    bool secondRan = false;
    queue.Post(Delay::NextFrame(), [] { throw std::runtime_error("broken listener"); });
    queue.Post(Delay::NextFrame(), [&] { secondRan = true; });
    Frames(1);
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Exception, "broken listener"));
}

TEST_F(CallbackQueueTest, DeliveryGoesOnAfterAnEngineResetWithoutMovingDeadlines)
{
    CallbackQueue queue;
    std::vector<int> delivered;
    queue.Post(Delay::Frames(4), [&] { delivered.push_back(4); });
    // Two frames before the reset and one after make 3, which is too early; the next makes 4 and
    // delivers. Restarting the count at the reset would deliver two frames late.
    Frames(2);
    Engine::Reset();
    Frames(1);
    EXPECT_TRUE(delivered.empty());
    Frames(1);
    EXPECT_THAT(delivered, ElementsAre(4));
}

} // namespace
} // namespace platform
