/*
 * Drives the input state with pointer and wheel reports, runs frames and checks what the game
 * reads. Reports gather between frames and take effect when the next frame samples them, so the
 * tests report first, then call Frames, then look. A component records the touch flags from inside
 * Update, where game code would see them. Input is global state, so the fixture resets it on both
 * sides of a test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// Writes what the game sees of the touch in each Update: "B" began, "D" down, "E" ended.
class TouchWatcher : public Behaviour {
public:
    // One entry for each Update, with the flags at fixed positions: "BD-" is a touch that began
    // and is down.
    std::vector<std::string> seen;

protected:
    void Update() override
    {
        std::string flags;
        flags += Input::touchBegan() ? "B" : "-";
        flags += Input::touchDown() ? "D" : "-";
        flags += Input::touchEnded() ? "E" : "-";
        seen.push_back(flags);
    }
};

class InputTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Input::Reset();
    }
    void TearDown() override
    {
        Input::Reset();
        EngineFixture::TearDown();
    }
};

struct Report {
    bool down;
};
// The outer list has one element for each frame, holding the reports made before it, possibly
// none. The expected list has one string for each frame.
struct SequenceCase {
    const char* name;
    std::vector<std::vector<Report>> reportsBeforeEachFrame;
    std::vector<std::string> expected;
};

TEST_F(InputTest, TouchPhasesFollowTheReportsMadeBetweenFrames)
{
    // A press and release between two frames must still show as one frame with all three flags, or
    // a quick tap would be lost. The reverse, a release and a new press, also gives "BDE", but the
    // next frame then reads "-D-" because the pointer is still held.
    const SequenceCase cases[] = {
        {"press, hold, release", {{{true}}, {}, {}, {{false}}, {}}, {"BD-", "-D-", "-D-", "--E", "---"}},
        {"press and release between two frames", {{{true}, {false}}, {}}, {"BDE", "---"}},
        {"release and press again between two frames", {{{true}}, {{false}, {true}}, {}}, {"BD-", "BDE", "-D-"}},
        {"repeated reports while held change nothing", {{{true}}, {{true}, {true}}, {{false}}}, {"BD-", "-D-", "--E"}},
        {"hovering is not a touch", {{{false}}, {{false}}}, {"---", "---"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        GameObject& object = GameObject::Create("Watcher");
        TouchWatcher& watcher = object.AddComponent<TouchWatcher>();
        for (const auto& reports : c.reportsBeforeEachFrame) {
            for (const Report& report : reports)
                Input::SetPointer(report.down, {10, 10});
            Frames(1);
        }
        EXPECT_EQ(watcher.seen, c.expected);
        // Removed at once so that this watcher does not keep running through the frames of the
        // next case.
        DestroyImmediate(&object);
    }
}

TEST_F(InputTest, TheDeltaIsTheMovementSinceLastFrameAndZeroOnTheFirstFrameOfATouch)
{
    // The hover leaves a position behind. Measured from it, the first frame of the touch would
    // show a delta of (60, 60) instead of zero.
    Input::SetPointer(false, {40, 40}); // hovering first
    Frames(1);
    Input::SetPointer(true, {100, 100});
    Frames(1);
    EXPECT_EQ(Input::touchPosition(), glm::vec2(100, 100));
    EXPECT_EQ(Input::touchDelta(), glm::vec2(0, 0));

    // Two reports before one frame: the delta runs from the last sampled position to the latest
    // report, (130 - 100, 90 - 100) = (30, -10).
    Input::SetPointer(true, {110, 95});
    Input::SetPointer(true, {130, 90});
    Frames(1);
    EXPECT_EQ(Input::touchDelta(), glm::vec2(30, -10));
    Frames(1);
    EXPECT_EQ(Input::touchDelta(), glm::vec2(0, 0)) << "no report: the finger stood still";
    EXPECT_EQ(Input::touchCount(), 1);

    // The release comes with a jump of (70, 110). The position follows it, but the delta stays
    // zero because no touch is down.
    Input::SetPointer(false, {200, 200});
    Frames(1);
    EXPECT_EQ(Input::touchDelta(), glm::vec2(0, 0));
    EXPECT_EQ(Input::touchPosition(), glm::vec2(200, 200));
    EXPECT_FALSE(Input::anyTouch());
}

TEST_F(InputTest, WheelTurnsAddUpUntilTheNextFrameAndCountForThatFrameOnly)
{
    Input::AddWheel(1.0f);
    Input::AddWheel(2.0f);
    Input::AddWheel(-0.5f);
    EXPECT_EQ(Input::wheelDelta(), 0.0f) << "not before the frame samples it";
    Frames(1);
    EXPECT_FLOAT_EQ(Input::wheelDelta(), 2.5f);
    Frames(1);
    EXPECT_EQ(Input::wheelDelta(), 0.0f);

    Input::AddWheel(1.0f);
    Input::Reset();
    Frames(1);
    EXPECT_EQ(Input::wheelDelta(), 0.0f) << "a reset forgets a pending turn";
}

TEST_F(InputTest, ViewportFractionsComeFromTheCameraAndTheLowestFifthEndsAtPointTwo)
{
    Screen::SetSize(1080, 1920);
    const Camera& camera = GameObject::Create("Eye").AddComponent<Camera>();
    // 384 / 1920 is exactly one fifth, and 540 / 1080 is one half. The comparison with 20 is
    // strict, so this row is outside the lowest fifth, while 383 gives about 19.95 and is inside.
    Input::SetPointer(true, {540, 384});
    Frames(1);
    const glm::vec2 fraction = Input::touchViewportPosition(camera);
    EXPECT_NEAR(fraction.x, 0.5f, 1e-6f);
    EXPECT_FALSE(fraction.y * 100 < 20);

    Input::SetPointer(true, {540, 383});
    Frames(1);
    EXPECT_TRUE(Input::touchViewportPosition(camera).y * 100 < 20);
}

} // namespace
} // namespace engine::testing
