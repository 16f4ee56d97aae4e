/*
 * Checks how a TweenSequence lays tweens, intervals and callbacks on one timeline and plays them
 * as a unit. Each test builds a sequence that moves or scales one transform, steps the engine with
 * Frames and compares the transform with a value worked out by hand. The sums rest on 60 frames a
 * second and linear easing, so a change to either would shift the expected numbers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

class TweenSequenceTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        hand = &GameObject::Create("Hand").transform();
    }

    float x() const { return hand->localPosition().x; }
    Tween MoveX(float to, float seconds) const { return Tweens::LocalMove(*hand, {to, 0.0f, 0.0f}, seconds); }

    // Made anew by SetUp. The tests count on its x starting at 0 and its scale at 1.
    Transform* hand = nullptr;
};

// 0.3 s = 18 frames, 0.5 s = 30 frames.
TEST_F(TweenSequenceTest, AppendedTweensAndIntervalsPlayOneAfterAnother)
{
    int completions = 0;
    TweenSequence sequence = Tweens::NewSequence();
    sequence.Append(MoveX(3.0f, 0.3f)).AppendInterval(0.5f).Append(MoveX(0.0f, 0.3f));
    sequence.OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(sequence.duration(), 1.1f);

    Frames(9);
    EXPECT_NEAR(x(), 1.5f, 1e-3f);
    // This stops at frame 47, one short of the interval's end at 18 + 30 = 48.
    Frames(9 + 29);
    EXPECT_FLOAT_EQ(x(), 3.0f); // resting in the interval
    Frames(1 + 9);
    EXPECT_NEAR(x(), 1.5f, 1e-3f);
    // Frame 65, one before the end: 1.1 s is 66 frames, and completion must not come early.
    Frames(8);
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, ALaterTweenOfASequenceStartsFromWhereItsTargetIsWhenReached)
{
    Tweens::NewSequence().Append(MoveX(3.0f, 0.3f)).AppendInterval(0.5f).Append(MoveX(0.0f, 0.3f));
    Frames(30);
    // Frame 30 lies in the interval, from 18 to 48, when no tween writes the position, so this
    // value stays until the second move begins.
    hand->SetLocalPosition({6.0f, 0.0f, 0.0f});
    Frames(18 + 9);
    EXPECT_NEAR(x(), 3.0f, 1e-3f); // half way from 6 down to 0
}

TEST_F(TweenSequenceTest, CallbacksRunWhenTheTimelineReachesThem)
{
    std::vector<std::string> heard;
    TweenSequence sequence = Tweens::NewSequence();
    // AppendCallback lands at the current end, 0.5 s or frame 30, while InsertCallback takes a
    // time from the start: 0.2 s is frame 12, although it is added later.
    sequence.Append(MoveX(3.0f, 0.5f))
        .AppendCallback([&] { heard.push_back("after the move at " + std::to_string(Time::frameCount())); })
        .InsertCallback(0.2f, [&] { heard.push_back("inserted at " + std::to_string(Time::frameCount())); })
        .AppendInterval(0.5f);
    sequence.OnComplete([&] { heard.push_back("done at " + std::to_string(Time::frameCount())); });
    Frames(90);
    EXPECT_EQ(heard, (std::vector<std::string>{"inserted at 12", "after the move at 30", "done at 60"}));
}

TEST_F(TweenSequenceTest, JoinedTweensRunTogether)
{
    TweenSequence sequence = Tweens::NewSequence();
    // Join starts the scaling together with the move before it, so the length is 0.5 + 0.5 and not
    // 1.5 s.
    sequence.Append(MoveX(2.0f, 0.5f)).Join(Tweens::Scale(*hand, Vector3(3.0f), 0.5f)).Append(MoveX(0.0f, 0.5f));
    EXPECT_FLOAT_EQ(sequence.duration(), 1.0f);
    Frames(15);
    EXPECT_NEAR(x(), 1.0f, 1e-3f);
    EXPECT_NEAR(hand->localScale().x, 2.0f, 1e-3f);
}

TEST_F(TweenSequenceTest, AnEndlessSequenceStartsEveryLoopFromTheBeginningAndRunsItsCallbacksAgain)
{
    int taps = 0;
    TweenSequence loop = Tweens::NewSequence();
    loop.Append(MoveX(4.0f, 0.5f)).AppendCallback([&] { ++taps; }).AppendInterval(0.5f);
    loop.SetLoops(-1);
    Frames(60 + 15);
    EXPECT_NEAR(x(), 2.0f, 1e-3f);
    EXPECT_EQ(taps, 1);
    // Frame 255 is four loops of 60 and 15 more; the callback ran at frames 30, 90, 150 and 210.
    Frames(60 * 3);
    EXPECT_EQ(taps, 4);
    EXPECT_TRUE(loop.IsActive());
}

TEST_F(TweenSequenceTest, AYoyoSequencePlaysBackwardsOnEveryOtherLoop)
{
    TweenSequence sequence = Tweens::NewSequence();
    sequence.Append(MoveX(4.0f, 0.5f)).Append(Tweens::Scale(*hand, Vector3(2.0f), 0.5f));
    sequence.SetLoops(2, LoopType::Yoyo);
    // The second loop runs the timeline from its end, so the scale is undone first: 15 frames in
    // it is half way from 2 to 1 and the move is still untouched.
    Frames(60 + 15);
    EXPECT_NEAR(hand->localScale().x, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(x(), 4.0f);
    Frames(30);
    EXPECT_NEAR(x(), 2.0f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FLOAT_EQ(hand->localScale().x, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, KillingATargetKillsTheSequencesThatMoveItAndLeavesItWhereItIs)
{
    bool completed = false;
    TweenSequence sequence = Tweens::NewSequence();
    Tween first = MoveX(3.0f, 0.3f);
    sequence.Append(first).AppendInterval(0.5f).Append(MoveX(0.0f, 0.3f));
    sequence.OnComplete([&] { completed = true; });
    Frames(9);
    // The sequence counts as one kill, however many tweens it holds, and the handles of those
    // tweens go dead with it.
    EXPECT_EQ(Tweens::Kill(*hand), 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(first.IsActive());
    Frames(120);
    EXPECT_NEAR(x(), 1.5f, 1e-3f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenSequenceTest, ASequenceRefusesATweenThatIsAlreadyRunning)
{
    Tween running = MoveX(3.0f, 1.0f);
    Frames(1);
    TweenSequence sequence = Tweens::NewSequence(hand);
    sequence.Append(running);
    EXPECT_TRUE(Log::Contains(LogType::Error, "refused a tween"));
    // A refused tween adds nothing to the timeline.
    EXPECT_FLOAT_EQ(sequence.duration(), 0.0f);
    Frames(59);
    EXPECT_FLOAT_EQ(x(), 3.0f); // it carries on by itself
}

} // namespace
} // namespace engine::testing
