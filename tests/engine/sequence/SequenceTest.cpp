/*
 * Steps coroutines hosted by a Behaviour through the engine frame by frame and checks when they
 * resume, end or are dropped. A coroutine writes notes to its host as it goes, Frames moves the
 * engine on, and the test then compares the notes or asks the scheduler for its counts. SetUp
 * spends frame 1 on starting the host, so a sequence that a test starts straight away stamps its
 * first note with frame 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "engine/sequence/SequenceScheduler.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// Hosts sequences and notes the frame at which each one resumed.
class Host : public Behaviour {
public:
    std::vector<std::string> notes;
    // A stamp such as "next@2" lets one comparison check both the order of the steps and their
    // frames.
    void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

class Sequences : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        host = &GameObject::Create("Host").AddComponent<Host>();
        Frames(1); // frame 1: started
    }
    Host* host = nullptr;
};

// Taking `wait` by value copies it into the coroutine frame, where it outlives the caller's
// temporary. `host` is only a reference, so the host has to live as long as the sequence does.
Sequence WaitThenNote(Host& host, std::function<Sequence(Host&)> wait)
{
    host.Note("begin");
    co_await wait(host);
    host.Note("end");
}

struct WaitCase {
    const char* name;
    float timeScale;
    std::function<Sequence(Host&)> wait;
    int framesToRun;
    bool expectEnded;
};

// Wrapping each wait in a Sequence gives them one type, so the case table can hold them all behind
// the same function signature.
Sequence GameSeconds(float s) { co_await Wait::Seconds(s); }
Sequence RealSeconds(float s) { co_await Wait::RealSeconds(s); }
Sequence OneFrame() { co_await Wait::NextFrame(); }
// A step needs 0.02 s of game time: two frames at scale 1 give 0.033 s and reach it, while 60
// frames at 0.001 give only 0.001 s.
Sequence OneStep() { co_await Wait::PhysicsStep(); }

TEST_F(Sequences, EveryKindOfWaitHonoursTheTimeScale)
{
    // One second of waiting is 60 frames of 1/60 s; physics steps are 0.02 s of game time.
    const std::vector<WaitCase> cases = {
        {"game seconds at scale 1", 1.0f, [](Host&) { return GameSeconds(1.0f); }, 60, true},
        {"game seconds at scale 1, a frame short", 1.0f, [](Host&) { return GameSeconds(1.0f); }, 59, false},
        {"game seconds crawl at 0.001", 0.001f, [](Host&) { return GameSeconds(1.0f); }, 120, false},
        {"game seconds stand still at 0", 0.0f, [](Host&) { return GameSeconds(0.5f); }, 600, false},
        {"zero game seconds at 0 still resume next frame", 0.0f, [](Host&) { return GameSeconds(0.0f); }, 1, true},
        {"real seconds ignore scale 0", 0.0f, [](Host&) { return RealSeconds(1.0f); }, 60, true},
        {"real seconds ignore scale 0.001", 0.001f, [](Host&) { return RealSeconds(0.5f); }, 30, true},
        {"next frame at scale 0", 0.0f, [](Host&) { return OneFrame(); }, 1, true},
        {"physics step at scale 1", 1.0f, [](Host&) { return OneStep(); }, 2, true},
        {"physics step never at scale 0", 0.0f, [](Host&) { return OneStep(); }, 600, false},
        {"physics step at 0.001 takes 20 game-time ms", 0.001f, [](Host&) { return OneStep(); }, 60, false},
    };
    for (const WaitCase& c : cases) {
        Engine::Reset();
        host = &GameObject::Create("Host").AddComponent<Host>();
        Frames(1);
        // Set after the host's start frame and before the sequence starts, so the scale covers the
        // whole wait.
        Time::SetTimeScale(c.timeScale);
        host->StartSequence(WaitThenNote(*host, c.wait));
        Frames(c.framesToRun);
        // "begin" is noted at once and "end" after the wait, so two notes mean the wait is over
        // and one means it is still pending.
        const bool ended = host->notes.size() == 2;
        EXPECT_EQ(ended, c.expectEnded) << c.name;
    }
}

Sequence NotesEachPhase(Host& host)
{
    host.Note("start");
    co_await Wait::NextFrame();
    host.Note("next");
    co_await Wait::EndOfFrame();
    host.Note("end-of-frame");
    // With three notes this stays false, which leaves the sequence suspended when the test ends.
    co_await Wait::Until([&host] { return host.notes.size() > 100; });
}

TEST_F(Sequences, ASequenceRunsAtOnceUpToItsFirstWaitAndResumesAtTheRightFrames)
{
    host->StartSequence(NotesEachPhase(*host));
    ASSERT_EQ(host->notes.size(), 1u) << "the first step runs inside StartSequence";
    EXPECT_EQ(host->notes[0], "start@1");
    Frames(1);
    // Both notes carry frame 2: an end-of-frame wait begun during a frame resumes later in that
    // same frame.
    EXPECT_EQ(host->notes, (std::vector<std::string>{"start@1", "next@2", "end-of-frame@2"}));
}

Sequence Forever(Host& host)
{
    while (true) {
        host.Note("tick");
        co_await Wait::NextFrame();
    }
}

TEST_F(Sequences, SequencesAreDroppedWithTheirHostAndStoppedByHandle)
{
    host->StartSequence(Forever(*host));
    Frames(2);
    // One tick comes from StartSequence itself and one from each of the two frames.
    EXPECT_EQ(host->notes.size(), 3u);

    host->gameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(host->notes.size(), 3u) << "deactivating the object drops its sequences";
    host->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(host->notes.size(), 3u) << "and they do not come back";

    const SequenceHandle handle = host->StartSequence(Forever(*host));
    Frames(1);
    host->StopSequence(handle);
    host->StopSequence(handle); // harmless twice
    host->StopSequence({});
    const std::size_t before = host->notes.size();
    Frames(2);
    EXPECT_EQ(host->notes.size(), before);

    // After the Destroy the check asks the scheduler and no longer reads `host`.
    host->StartSequence(Forever(*host));
    Destroy(&host->gameObject());
    Frames(2);
    EXPECT_EQ(SequenceScheduler::Instance().RunningCount(), 0u);
}

TEST_F(Sequences, StartingOnAnInactiveHostStartsNothingAndSaysSo)
{
    host->gameObject().SetActive(false);
    const SequenceHandle handle = host->StartSequence(Forever(*host));
    EXPECT_TRUE(handle.empty());
    EXPECT_TRUE(host->notes.empty());
    EXPECT_TRUE(Log::Contains(LogType::Error, "inactive"));
}

Sequence Inner(Host& host)
{
    host.Note("inner");
    co_await Wait::NextFrame();
    host.Note("inner done");
}

Sequence Outer(Host& host)
{
    // Inner starts inside this await, and Outer goes on in the frame in which Inner ends, without
    // losing one: both "done" notes say @2.
    co_await Inner(host);
    host.Note("outer done");
}

Sequence Throws(Host& host)
{
    host.Note("before");
    co_await Wait::NextFrame();
    // Thrown after a wait, so it leaves from a resume during Frames and not from StartSequence.
    throw std::runtime_error("sequence broke");
}

TEST_F(Sequences, ASequenceCanAwaitAnotherAndAnExceptionEndsOnlyItsOwnChain)
{
    host->StartSequence(Outer(*host));
    host->StartSequence(Throws(*host));
    Frames(1);
    EXPECT_EQ(host->notes, (std::vector<std::string>{"inner@1", "before@1", "inner done@2", "outer done@2"}));
    EXPECT_TRUE(Log::Contains(LogType::Exception, "sequence broke"));
    EXPECT_EQ(SequenceScheduler::Instance().RunningCount(), 0u);
}

Sequence NeverTrue(Host& host)
{
    host.Note("waiting");
    co_await Wait::Until([] { return false; });
    host.Note("never");
}

TEST_F(Sequences, ASequenceStartedAfterOthersEndedKeepsNothingOfThem)
{
    // Ended sequences leave their bookkeeping and frames to later ones: none of their waits,
    // hosts or counts may carry over.
    Host& other = GameObject::Create("Other").AddComponent<Host>();
    Frames(1);
    // Each round ends one sequence by its handle and the other through StopAllSequences, so both
    // ways of ending leave something to reuse.
    for (int round = 0; round < 3; ++round) {
        const SequenceHandle waiting = host->StartSequence(NeverTrue(*host));
        host->StartSequence(Forever(*host));
        host->StopSequence(waiting);
        host->StopAllSequences();
        Frames(1);
    }
    host->notes.clear();

    other.StartSequence(WaitThenNote(other, [](Host&) { return OneFrame(); }));
    other.StartSequence(Forever(other));
    host->StopAllSequences();
    Frames(2);
    // SetUp, the extra frame and three rounds add up to frame 5, where both sequences begin.
    EXPECT_EQ(other.notes, (std::vector<std::string>{"begin@5", "tick@5", "end@6", "tick@6", "tick@7"}));
    EXPECT_TRUE(host->notes.empty());
    EXPECT_EQ(SequenceScheduler::Instance().CountFor(*host), 0);
    // WaitThenNote has ended by now and Forever still runs.
    EXPECT_EQ(SequenceScheduler::Instance().CountFor(other), 1);

    Destroy(&host->gameObject());
    Frames(1);
    EXPECT_EQ(other.notes.back(), "tick@8") << "the end of one host stops none of another's";
}

class ManualOperation : public AsyncOperation {
public:
    bool done = false;
    bool isDone() const override { return done; }
};

Sequence AwaitOperation(Host& host, std::shared_ptr<AsyncOperation> operation)
{
    co_await Wait::For(operation);
    host.Note("operation done");
}

TEST_F(Sequences, AReusableWaitAndAnAsyncOperationCanBeAwaited)
{
    auto operation = std::make_shared<ManualOperation>();
    host->StartSequence(AwaitOperation(*host, operation));
    // These frames lead to frame 4 with the operation pending; the wait notices `done` in the next
    // one, hence "@5".
    Frames(3);
    EXPECT_TRUE(host->notes.empty());
    operation->done = true;
    Frames(1);
    EXPECT_EQ(host->notes, (std::vector<std::string>{"operation done@5"}));

    // Static storage lets the lambda below use the wait without capturing it, and keeps it alive
    // across the suspensions.
    static const Wait::Seconds tenth(0.1f);
    auto twice = [](Host& h) -> Sequence {
        co_await tenth;
        h.Note("first");
        co_await tenth;
        h.Note("second");
    };
    host->notes.clear();
    host->StartSequence(twice(*host));
    // Each 0.1 s wait takes 6 frames of 1/60 s, so 12 frames suffice only if the shared wait
    // counts afresh the second time.
    Frames(12);
    EXPECT_EQ(host->notes.size(), 2u);
}

} // namespace
} // namespace engine::testing
