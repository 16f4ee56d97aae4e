/*
 * Checks single tweens on transforms and on plain values reached through a getter and a setter.
 * The fixture puts a subject under a transformed parent; a test starts tweens on it, steps the
 * engine with Frames and compares the result with a value worked out for 60 frames a second. A
 * table of tween kinds feeds the tests that must hold for all of them, and the rest look at
 * timing, easing, killing, completion actions, destroyed targets and sequences that wait. Where
 * the engine should refuse or give up on a tween, the log is checked as well.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// These two must change together: 0.5 s at 60 frames a second is 30 frames.
constexpr float kHalfSecond = 0.5f;
constexpr int kHalfSecondFrames = 30;

class TweensTest : public EngineFixture {
protected:
    // Also called by hand after Engine::Reset in the tests that go through the kinds, so it has to
    // build the whole scene again and point subject at the new object.
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A parent that is moved, turned and scaled, so world and local values differ.
        GameObject& parent = GameObject::Create("Parent");
        parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
        parent.transform().SetRotation(Euler({0.0f, 90.0f, 0.0f}));
        parent.transform().SetLocalScale(Vector3(2.0f));
        subject = &GameObject::Create("Subject", &parent.transform());
        subject->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    }

    // Looked up through subject at each call, so it follows a repeated SetUp. A reference kept
    // across Engine::Reset would not.
    Transform& transform() const { return subject->transform(); }

    GameObject* subject = nullptr;
};

// --- every kind ---------------------------------------------------------------------------------

struct Probe {
    // The starting values differ from the ends used in KindCases, or the check that a tween is
    // still on its way would fail.
    float number = 1.0f;
    Vector3 vector{1.0f, 2.0f, 3.0f};
    Color colour = Color::white;
};

// One row of the table: how to start a tween of kHalfSecond, and how to measure what is left of
// its way as a single number. With that, one test body can serve positions, rotations, colours and
// floats alike.
struct KindCase {
    std::string name;
    // The value kinds keep references to the Probe inside their getter and setter, so the Probe
    // has to live as long as the tween can still be updated.
    std::function<Tween(Transform&, Probe&)> start;
    // How far the tweened value is from the value the tween must end on.
    std::function<float(const Transform&, const Probe&)> distanceFromEnd;
    bool movesBeforeTheEnd = true; // a punch ends where it began
};

float Gap(Vector3 a, Vector3 b) { return Distance(a, b); }
float Gap(Quaternion a, Quaternion b) { return Angle(a, b); }
// Absolute differences are added up, so an error in one channel can't cancel another. Alpha counts
// too, as kFaded ends at alpha 0.
float Gap(const Color& a, const Color& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a); }

// Serves as a world position for Move and Jump and as a local one for LocalMove. Under the
// fixture's parent these are different places, so mixing up the two spaces shows as a gap.
const Vector3 kPoint{4.0f, 5.0f, -6.0f};
const Quaternion kTurn = Euler({20.0f, 130.0f, 0.0f});
const Color kFaded{0.2f, 0.4f, 0.6f, 0.0f};

// The value kinds pass the transform as their target although they write to the Probe. PunchScale
// measures its gap from scale 1, the subject's untouched local scale, because a punch comes back
// to its start.
std::vector<KindCase> KindCases()
{
    return {
        {"Move", [](Transform& t, Probe&) { return Tweens::Move(t, kPoint, kHalfSecond); },
         [](const Transform& t, const Probe&) { return Gap(t.position(), kPoint); }},
        {"LocalMove", [](Transform& t, Probe&) { return Tweens::LocalMove(t, kPoint, kHalfSecond); },
         [](const Transform& t, const Probe&) { return Gap(t.localPosition(), kPoint); }},
        {"Jump", [](Transform& t, Probe&) { return Tweens::Jump(t, kPoint, 3.0f, 2, kHalfSecond); },
         [](const Transform& t, const Probe&) { return Gap(t.position(), kPoint); }},
        {"Rotate", [](Transform& t, Probe&) { return Tweens::Rotate(t, kTurn, kHalfSecond); },
         [](const Transform& t, const Probe&) { return Gap(t.rotation(), kTurn); }},
        {"LocalRotate", [](Transform& t, Probe&) { return Tweens::LocalRotate(t, kTurn, kHalfSecond); },
         [](const Transform& t, const Probe&) { return Gap(t.localRotation(), kTurn); }},
        {"Scale", [](Transform& t, Probe&) { return Tweens::Scale(t, {2.0f, 0.5f, 3.0f}, kHalfSecond); },
         [](const Transform& t, const Probe&) { return Gap(t.localScale(), {2.0f, 0.5f, 3.0f}); }},
        {"PunchScale", [](Transform& t, Probe&) { return Tweens::PunchScale(t, Vector3(0.2f), kHalfSecond, 10, 1.0f); },
         [](const Transform& t, const Probe&) { return Gap(t.localScale(), Vector3(1.0f)); }, false},
        {"Float", [](Transform& t, Probe& p) { return Tweens::ToFloat([&p] { return p.number; }, [&p](float v) { p.number = v; }, -3.0f, kHalfSecond, &t); },
         [](const Transform&, const Probe& p) { return std::abs(p.number + 3.0f); }},
        {"Vector", [](Transform& t, Probe& p) { return Tweens::ToVector3([&p] { return p.vector; }, [&p](Vector3 v) { p.vector = v; }, kPoint, kHalfSecond, &t); },
         [](const Transform&, const Probe& p) { return Gap(p.vector, kPoint); }},
        {"Colour", [](Transform& t, Probe& p) { return Tweens::ToColor([&p] { return p.colour; }, [&p](Color c) { p.colour = c; }, kFaded, kHalfSecond, &t); },
         [](const Transform&, const Probe& p) { return Gap(p.colour, kFaded); }},
    };
}

TEST_F(TweensTest, EveryKindReachesItsEndValueInItsDurationAndThenEnds)
{
    for (const KindCase& kind : KindCases()) {
        SCOPED_TRACE(kind.name);
        // Each kind starts from a new scene, so the end of one can't become the start of the next.
        // SetUp must come after the reset, as subject would otherwise point at an object of the
        // old scene.
        Engine::Reset();
        SetUp();
        Probe probe;
        Tween tween = kind.start(transform(), probe);
        // One frame short of the end, at 29 of 30: the tween must still be alive and have some way
        // to go. The next frame has to finish it, neither sooner nor later.
        Frames(kHalfSecondFrames - 1);
        EXPECT_TRUE(tween.IsActive());
        if (kind.movesBeforeTheEnd) {
            EXPECT_GT(kind.distanceFromEnd(transform(), probe), 1e-3f);
        }
        Frames(1);
        EXPECT_NEAR(kind.distanceFromEnd(transform(), probe), 0.0f, 1e-3f);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweensTest, EveryKindStandsStillAtTimeScaleZero)
{
    for (const KindCase& kind : KindCases()) {
        SCOPED_TRACE(kind.name);
        // The tween of the previous round is still active here and refers to a Probe that has
        // gone. The reset drops it without calling its setter, so no frame may run before this
        // line.
        Engine::Reset();
        SetUp();
        Probe probe;
        Frames(1);
        Time::SetTimeScale(0.0f);
        const Vector3 position = transform().position();
        const Quaternion rotation = transform().rotation();
        const Vector3 scale = transform().localScale();
        const float before = kind.distanceFromEnd(transform(), probe);
        Tween tween = kind.start(transform(), probe);
        // Three times the length of the tween, so any use of real time would have finished it.
        Frames(3 * kHalfSecondFrames);
        EXPECT_TRUE(tween.IsActive());
        // Compared exactly, without a tolerance: even a small rounding from turning world values
        // into local ones and back counts as movement.
        EXPECT_EQ(kind.distanceFromEnd(transform(), probe), before);
        EXPECT_EQ(transform().position(), position);
        EXPECT_EQ(transform().rotation(), rotation);
        EXPECT_EQ(transform().localScale(), scale);
    }
}

TEST_F(TweensTest, AJumpRisesByItsHeightMidwayAlongEachHop)
{
    transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Height 3, two hops, 1 s. Each hop covers 4 units in 30 frames, so at frame 15 x is 2 and y
    // is 1 + 3 = 4.
    Tweens::Jump(transform(), {8.0f, 1.0f, 0.0f}, 3.0f, 2, 1.0f);
    Frames(15); // the middle of the first of two hops
    EXPECT_NEAR(transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(transform().position().y, 4.0f, 1e-3f);
    Frames(15); // between the hops: back on the line
    EXPECT_NEAR(transform().position().y, 1.0f, 1e-3f);
}

TEST_F(TweensTest, ARotationTakesTheShorterWayRound)
{
    transform().SetRotation(Euler({0.0f, 0.0f, 0.0f}));
    Tweens::Rotate(transform(), Euler({0.0f, 270.0f, 0.0f}), 1.0f);
    Frames(30);
    // Half way between facing +Z and facing -X the short way is yaw -45, not +135.
    EXPECT_NEAR(Angle(transform().rotation(), Euler({0.0f, -45.0f, 0.0f})), 0.0f, 0.1f);
}

TEST_F(TweensTest, APunchSwingsBothWaysWhenElasticAndOnlyOutwardsWhenNot)
{
    for (const float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        // Both rounds share one subject, and the limits below are measured from scale 1.
        transform().SetLocalScale(Vector3(1.0f));
        Tweens::PunchScale(transform(), Vector3(0.5f), 1.0f, 4, elasticity);
        float lowest = 1.0f;
        float highest = 1.0f;
        // The extremes fall somewhere inside the second, so each frame is sampled rather than a
        // few chosen ones.
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            lowest = std::min(lowest, transform().localScale().x);
            highest = std::max(highest, transform().localScale().x);
        }
        EXPECT_GT(highest, 1.2f);
        if (elasticity > 0.0f) {
            EXPECT_LT(lowest, 0.9f);
        } else {
            // Without elasticity the scale may return to its start but must not drop below it.
            EXPECT_GE(lowest, 1.0f);
        }
        EXPECT_FLOAT_EQ(transform().localScale().x, 1.0f);
    }
}

// --- timing ---------------------------------------------------------------------------------------

TEST_F(TweensTest, ADelayedTweenStartsFromWhereverItsTargetIsWhenTheDelayEnds)
{
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The delay covers the first 30 frames. Until then the tween is active, so it can be killed or
    // waited for, but it isn't playing.
    Tween tween = Tweens::LocalMove(transform(), {10.0f, 0.0f, 0.0f}, 0.5f).SetDelay(0.5f);
    Frames(15);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    transform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    // The delay ends at frame 30 and the start is read then, so 15 frames later x is half way from
    // 4 to 10. A start read when the tween was made would give 5.
    Frames(15 + 15);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_NEAR(transform().localPosition().x, 7.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(transform().localPosition().x, 10.0f, 1e-4f);
}

TEST_F(TweensTest, ARealTimeTweenRunsWhileTheGameIsPaused)
{
    Time::SetTimeScale(0.0f);
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // SetUpdate(true) makes the tween run on unscaled time, so a time scale of 0 doesn't hold it.
    Tween tween = Tweens::LocalMove(transform(), {1.0f, 0.0f, 0.0f}, 0.5f).SetUpdate(true);
    Frames(kHalfSecondFrames);
    EXPECT_FLOAT_EQ(transform().localPosition().x, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweensTest, GameTimeTweensFollowTheTimeScale)
{
    Time::SetTimeScale(0.5f);
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Tweens::LocalMove(transform(), {1.0f, 0.0f, 0.0f}, 0.5f);
    // 30 frames at half speed are 0.25 s of game time, half of the tween's 0.5 s.
    Frames(kHalfSecondFrames);
    EXPECT_NEAR(transform().localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweensTest, LoopsRestartOrGoBackAndForthAndEndlessLoopsNeverComplete)
{
    struct LoopCase {
        int loops;
        LoopType type;
        float atHalfOfSecondLoop;
        // Read only for the cases that end after two loops; for the others its value plays no
        // part.
        float atEnd;
        bool endsAfterTwoLoops;
    };
    for (const LoopCase& loop : {LoopCase{2, LoopType::Restart, 5.0f, 10.0f, true}, LoopCase{2, LoopType::Yoyo, 5.0f, 0.0f, true},
                                 LoopCase{3, LoopType::Yoyo, 5.0f, 0.0f, false}, LoopCase{-1, LoopType::Restart, 5.0f, 0.0f, false}}) {
        SCOPED_TRACE(::testing::Message() << loop.loops << " loops, type " << static_cast<int>(loop.type));
        transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        int completions = 0;
        Tween tween = Tweens::LocalMove(transform(), {10.0f, 0.0f, 0.0f}, 0.5f).SetLoops(loop.loops, loop.type).OnComplete([&] { ++completions; });
        // 15 frames into the second loop. Restart is half way up and Yoyo half way down, both at
        // 5, so it is the end value, 10 against 0, that tells them apart.
        Frames(30 + 15);
        EXPECT_NEAR(transform().localPosition().x, loop.atHalfOfSecondLoop, 1e-3f);
        Frames(15);
        EXPECT_EQ(tween.IsActive(), !loop.endsAfterTwoLoops);
        // The action runs once when the last loop ends, not once for each loop.
        EXPECT_EQ(completions, loop.endsAfterTwoLoops ? 1 : 0);
        if (loop.endsAfterTwoLoops) {
            EXPECT_NEAR(transform().localPosition().x, loop.atEnd, 1e-4f);
        }
        // The longer cases are still running. They would go on moving the subject in the next
        // round and hold a reference to a counter that has gone out of scope.
        Tweens::KillAll();
        Frames(1);
    }
}

TEST_F(TweensTest, ATweenOfZeroDurationLandsOnItsEndInTheNextFrame)
{
    bool completed = false;
    Tweens::Scale(transform(), Vector3(3.0f), 0.0f).OnComplete([&] { completed = true; });
    // Even a tween without length needs a frame: the value and the completion arrive with the
    // update, not inside the call that makes it.
    Frames(1);
    EXPECT_EQ(transform().localScale(), Vector3(3.0f));
    EXPECT_TRUE(completed);
}

// --- eases --------------------------------------------------------------------------------------

TEST_F(TweensTest, TweensAreLinearWithoutAnySetUpAndTakeTheDefaultEaseWhenMade)
{
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Tweens::LocalMove(transform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    Frames(15);
    EXPECT_NEAR(transform().localPosition().x, 0.25f, 1e-4f);

    // The default is taken when a tween is made. The move above stays linear and reaches 0.5 at
    // frame 30, while the new tween is a quarter through and gives 0.25 squared, 0.0625.
    Tweens::SetDefaultEase(Ease::InQuad);
    Probe probe;
    probe.number = 0.0f;
    Tweens::ToFloat([&] { return probe.number; }, [&](float v) { probe.number = v; }, 1.0f, 1.0f);
    Frames(15);
    EXPECT_NEAR(transform().localPosition().x, 0.5f, 1e-4f); // made before the change: still linear
    EXPECT_NEAR(probe.number, 0.0625f, 1e-4f);

    // The default ease is shared by all tweens, so a reset has to restore it or it would leak into
    // later tests.
    Engine::Reset();
    EXPECT_EQ(Tweens::defaultEase(), Ease::Linear);
}

TEST_F(TweensTest, AnExplicitEaseShapesTheProgress)
{
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Tweens::LocalMove(transform(), {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::OutQuad);
    Frames(30);
    // Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(transform().localPosition().x, 0.75f, 1e-4f);
}

// --- kill and completion ------------------------------------------------------------------------

TEST_F(TweensTest, KillingATargetCancelsItsDelayedTweensWithoutCompletingThem)
{
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    bool completed = false;
    Tween move = Tweens::LocalMove(transform(), {10.0f, 0.0f, 0.0f}, 0.5f).SetDelay(0.5f).OnComplete([&] { completed = true; });
    Tween turn = Tweens::LocalRotate(transform(), Euler({0.0f, 90.0f, 0.0f}), 0.5f).SetDelay(0.25f);
    Frames(10);
    // After 10 frames both tweens are still in their delays, of 30 and 15 frames, and are counted
    // all the same.
    EXPECT_EQ(Tweens::Kill(transform()), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(turn.IsActive());
    Frames(120);
    // Neither tween has written anything, so the values can be compared exactly after far more
    // frames than both would have needed.
    EXPECT_EQ(transform().localPosition(), Vector3(0.0f));
    EXPECT_EQ(transform().localRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(completed);
}

TEST_F(TweensTest, KillingLeavesValuesWhereTheyAreAndSparesOtherTargets)
{
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    GameObject& other = GameObject::Create("Other");
    Tween move = Tweens::LocalMove(transform(), {10.0f, 0.0f, 0.0f}, 1.0f);
    Tween otherMove = Tweens::LocalMove(other.transform(), {10.0f, 0.0f, 0.0f}, 1.0f);
    Frames(30);
    Tweens::Kill(*subject); // the game object: its transform's tweens go too
    // Frame 90 in all: the other object's move was over at frame 60, and the killed one has had
    // time to show any further movement.
    Frames(60);
    EXPECT_NEAR(transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 10.0f);
    EXPECT_FALSE(otherMove.IsActive());
}

TEST_F(TweensTest, KillingOneHandleStopsOnlyThatTween)
{
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Tween move = Tweens::LocalMove(transform(), {10.0f, 0.0f, 0.0f}, 1.0f);
    Tween grow = Tweens::Scale(transform(), Vector3(2.0f), 1.0f);
    Frames(30);
    // Killing through the handle ends this one tween, whereas Tweens::Kill on the transform would
    // take the scaling with it.
    move.Kill();
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(grow.IsPlaying());
    Frames(30);
    EXPECT_NEAR(transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(transform().localScale().x, 2.0f);
    move.Kill(); // a dead handle is harmless
    // A default handle refers to no tween, and killing it does nothing.
    Tween().Kill();
}

TEST_F(TweensTest, AnAddedCompletionActionRunsAfterTheOriginalOne)
{
    std::vector<std::string> order;
    // The maker of the tween sets its own action and hands the tween to a caller, who adds one.
    auto grow = [&] { return Tweens::Scale(transform(), Vector3(2.0f), 0.5f).OnComplete([&] { order.push_back("shrink"); }); };
    Tween tween = grow();
    // OnComplete adds to the actions already there instead of replacing them, and they run in the
    // order they were added.
    tween.OnComplete([&] { order.push_back("show the boss"); });
    Frames(kHalfSecondFrames);
    EXPECT_EQ(order, (std::vector<std::string>{"shrink", "show the boss"}));
}

TEST_F(TweensTest, ACompletionActionMayStartTheNextTween)
{
    Tween second;
    // The action makes a tween while the engine is still finishing another. The new one must not
    // advance in that same frame: the scale is still 2 afterwards, and it takes a full 30 frames
    // more to reach 0.
    Tweens::Scale(transform(), Vector3(2.0f), 0.5f).OnComplete([&] { second = Tweens::Scale(transform(), Vector3(0.0f), 0.5f); });
    Frames(kHalfSecondFrames);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(transform().localScale().x, 2.0f);
    Frames(kHalfSecondFrames);
    EXPECT_FLOAT_EQ(transform().localScale().x, 0.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweensTest, AnExceptionInOneCompletionActionIsLoggedAndTheOthersStillRun)
{
    bool secondRan = false;
    // The exception is caught around each action and its text goes to the log, so it neither
    // leaves Frames nor skips the action added after it. 0.1 s is 6 frames, so 10 are enough.
    Tweens::Scale(transform(), Vector3(2.0f), 0.1f).OnComplete([] { throw std::runtime_error("broken action"); }).OnComplete([&] { secondRan = true; });
    Frames(10);
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(Log::Contains(LogType::Exception, "broken action"));
}

TEST_F(TweensTest, TwoTweensOnOnePropertyBothRunAndTheLaterOneIsAppliedLast)
{
    // Tweens update in the order they were made, and each reads its start on its first running
    // frame. So grow starts from 1, and vanish from what grow has just written.
    Tween grow = Tweens::Scale(transform(), Vector3(3.0f), 1.0f);
    Tween vanish = Tweens::Scale(transform(), Vector3(0.0f), 0.5f);
    Frames(15);
    EXPECT_TRUE(grow.IsPlaying());
    // The vanishing tween, half way from where it began: after the growing one's first frame.
    const float vanishStart = 1.0f + 2.0f / 60.0f;
    EXPECT_NEAR(transform().localScale().x, vanishStart * 0.5f, 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(transform().localScale().x, 0.0f);
    // Both write the same scale and neither cancels the other. Once vanish has ended, grow's own
    // value shows again.
    EXPECT_TRUE(grow.IsActive());
    Frames(15);
    EXPECT_NEAR(transform().localScale().x, 2.5f, 1e-4f); // alone again: from its own start 1 towards 3
}

// --- destroyed targets and resets ---------------------------------------------------------------

TEST_F(TweensTest, ATweenWhoseTargetIsDestroyedStopsSilentlyWithOneWarning)
{
    bool completed = false;
    Probe probe;
    Tween move = Tweens::Move(transform(), kPoint, 1.0f).OnComplete([&] { completed = true; });
    // Passing subject as the target ties this tween to the object's life, although the value it
    // writes lies outside the scene.
    Tween value = Tweens::ToFloat([&] { return probe.number; }, [&](float v) { probe.number = v; }, 5.0f, 1.0f, subject);
    Frames(10);
    Destroy(subject); // gone at the end of the next frame
    Frames(1);
    // Taken after the frame that removes the object. From here on the setter must not be called,
    // although the Probe itself still exists.
    const float valueAtDestruction = probe.number;
    Frames(120);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(probe.number, valueAtDestruction);
    int warnings = 0;
    // Counts warnings that name the object; a match adds 1, since the bool turns into an int. Over
    // 120 frames a warning repeated each frame would push the count far past 2.
    for (const Log::Entry& entry : Log::Recent())
        warnings += entry.type == LogType::Warning && entry.message.find("Subject") != std::string::npos;
    EXPECT_EQ(warnings, 2); // one for each tween, once
}

TEST_F(TweensTest, ATweenAskedForOnAnObjectBeingDestroyedIsNotMade)
{
    Destroy(subject);
    // Destruction is carried out at the end of a frame, so the transform can still be reached
    // here, but the request is refused: an error names the object and the returned handle is
    // inactive.
    Tween tween = Tweens::Scale(transform(), Vector3(2.0f), 0.5f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Subject'"));
    Frames(1);
}

TEST_F(TweensTest, AnEngineResetDropsEveryTweenWithoutCallingItsSetter)
{
    int calls = 0;
    float value = 0.0f;
    // No target is given, so no object's end can stop this tween; here the reset has to.
    Tweens::ToFloat([&] { return value; }, [&](float v) { value = v; ++calls; }, 1.0f, 1.0f);
    Frames(2);
    // The reset must not push the tween to its end value either, as that would call the setter
    // once more.
    const int callsBeforeReset = calls;
    Engine::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(10);
    EXPECT_EQ(calls, callsBeforeReset);
}

// --- waiting for a tween ------------------------------------------------------------------------

class TweenWaiter : public Behaviour {
public:
    // Has to be set before the sequence is started, because WaitForTheTween reads it when it
    // reaches the wait.
    Tween tween;
    // Stays at -1 until the sequence has resumed.
    std::int64_t resumedAtFrame = -1;

    Sequence WaitForTheTween()
    {
        co_await Wait::ForTween(tween);
        resumedAtFrame = Time::frameCount();
    }
};

TEST_F(TweensTest, ATimedSequenceWaitingForATweenResumesOnceItHasCompleted)
{
    TweenWaiter& waiter = subject->AddComponent<TweenWaiter>();
    waiter.tween = Tweens::Scale(transform(), Vector3(2.0f), 0.5f);
    waiter.StartSequence(waiter.WaitForTheTween());
    Frames(kHalfSecondFrames);
    // The tween ends in frame 30, but the waiting sequence notices only in the frame after it, 31.
    EXPECT_EQ(waiter.resumedAtFrame, -1);
    Frames(1);
    EXPECT_EQ(waiter.resumedAtFrame, kHalfSecondFrames + 1);
}

TEST_F(TweensTest, ATimedSequenceWaitingForAKilledTweenIsNotLeftHanging)
{
    TweenWaiter& waiter = subject->AddComponent<TweenWaiter>();
    waiter.tween = Tweens::Scale(transform(), Vector3(2.0f), 10.0f);
    waiter.StartSequence(waiter.WaitForTheTween());
    Frames(5);
    waiter.tween.Kill();
    Frames(1);
    // A wait ends when its tween is no longer active, whether it was completed or killed. The kill
    // comes after frame 5, so the sequence goes on in frame 6 instead of after 10 s.
    EXPECT_EQ(waiter.resumedAtFrame, 6);
}

} // namespace
} // namespace engine::testing
