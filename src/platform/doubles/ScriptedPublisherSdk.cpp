/*
 * Plays the publisher SDK from the public script fields, sending its callbacks through the frame
 * queue. Readiness and cross-promotion each call their waiting listeners in one round, and a
 * listener added afterwards gets an answer of its own on the next frame. Delivering readiness also
 * starts cross-promotion when that is scripted to answer. Level reports are recorded at once, and
 * their callbacks are then answered, held or dropped.
 */
#include "platform/doubles/ScriptedPublisherSdk.h"

#include "engine/core/Log.h"

namespace platform {

namespace {

bool AnswersWithReadiness(ScriptedAnswer answer) { return answer == ScriptedAnswer::Succeed || answer == ScriptedAnswer::Twice; }

// Marks the listeners not yet called and hands them back for one round of calls.
template <typename ListenerList>
std::vector<OwnedCallback> TakeRound(ListenerList& listeners)
{
    // Marking before calling keeps a listener out of later rounds. The callbacks are copied out so
    // that a listener may add another during the round without disturbing the list being walked.
    std::vector<OwnedCallback> round;
    for (auto& listener : listeners) {
        if (!listener.called) {
            listener.called = true;
            round.push_back(listener.callback);
        }
    }
    return round;
}

void RunRound(const std::vector<OwnedCallback>& round, std::string_view where)
{
    for (const OwnedCallback& callback : round)
        callback.RunGuarded(where);
}

} // namespace

void ScriptedPublisherSdk::Initialize()
{
    // Counts repeated calls too, though only the first can schedule readiness.
    ++initializeCalls_;
    if (initialized_)
        return;
    initialized_ = true;
    // The mode and delay are read here, so set them before Initialize; a later change to
    // readyAfterFrames does not move the delivery.
    if (AnswersWithReadiness(readiness))
        queue_.Post(Delay::Frames(readyAfterFrames), [this] { DeliverReadiness(); });
}

// Does not look at `readiness` or require Initialize, so it works in any mode.
void ScriptedPublisherSdk::MakeReady()
{
    queue_.Post(Delay::NextFrame(), [this] { DeliverReadiness(); });
}

void ScriptedPublisherSdk::DeliverReadiness()
{
    // Set before the round so that listeners can already read remote values, and one added during
    // the round takes the late path in AddReadyListener.
    ready_ = true;
    const std::vector<OwnedCallback> round = TakeRound(readyListeners_);
    RunRound(round, "a publisher readiness listener");
    // Repeats exactly the callbacks of this round, held by value. Listeners added in between are
    // not in it; AddReadyListener answers them twice by itself.
    if (readiness == ScriptedAnswer::Twice)
        queue_.Post(Delay::NextFrame(), [round] { RunRound(round, "a publisher readiness listener"); });
    // Runs in the same frame, after the first round of readiness listeners.
    if (AnswersWithReadiness(crossPromo))
        DeliverCrossPromo();
}

void ScriptedPublisherSdk::AddReadyListener(Callback listener, const engine::Object* owner)
{
    // A late listener starts out marked as called, so a further MakeReady does not call it again;
    // its answer is posted below.
    readyListeners_.push_back({OwnedCallback(std::move(listener), owner), ready_});
    if (ready_)
        Answer(readyListeners_.back().callback, 1, readiness == ScriptedAnswer::Twice);
}

void ScriptedPublisherSdk::MakeCrossPromoReady()
{
    queue_.Post(Delay::NextFrame(), [this] { DeliverCrossPromo(); });
}

void ScriptedPublisherSdk::DeliverCrossPromo()
{
    crossPromoReady_ = true;
    const std::vector<OwnedCallback> round = TakeRound(crossPromoListeners_);
    RunRound(round, "a cross-promotion listener");
    if (crossPromo == ScriptedAnswer::Twice)
        queue_.Post(Delay::NextFrame(), [round] { RunRound(round, "a cross-promotion listener"); });
}

void ScriptedPublisherSdk::AddCrossPromoReadyListener(Callback listener, const engine::Object* owner)
{
    // The same late path as for readiness, but it follows the cross-promotion flag and mode.
    crossPromoListeners_.push_back({OwnedCallback(std::move(listener), owner), crossPromoReady_});
    if (crossPromoReady_)
        Answer(crossPromoListeners_.back().callback, 1, crossPromo == ScriptedAnswer::Twice);
}

std::int32_t ScriptedPublisherSdk::GetRemoteInt(std::string_view key, std::int32_t defaultValue) const
{
    // The default also stands in when ready but `values` has no number for the key.
    return ready_ ? values.Int(key).value_or(defaultValue) : defaultValue;
}

float ScriptedPublisherSdk::GetRemoteFloat(std::string_view key, float defaultValue) const
{
    return ready_ ? values.Float(key).value_or(defaultValue) : defaultValue;
}

void ScriptedPublisherSdk::LevelStarted(std::int32_t shownLevel)
{
    reports_.push_back({LevelReport::Kind::Started, shownLevel, {}});
}

void ScriptedPublisherSdk::LevelCompleted(std::int64_t shownLevel, Callback onDone, std::string_view levelName, const engine::Object* owner)
{
    ReportLevelEnd({LevelReport::Kind::Completed, shownLevel, std::string(levelName)}, OwnedCallback(std::move(onDone), owner));
}

void ScriptedPublisherSdk::LevelFailed(std::int64_t shownLevel, Callback onDone, std::string_view levelName, const engine::Object* owner)
{
    ReportLevelEnd({LevelReport::Kind::Failed, shownLevel, std::string(levelName)}, OwnedCallback(std::move(onDone), owner));
}

void ScriptedPublisherSdk::ReportLevelEnd(LevelReport report, OwnedCallback onDone)
{
    // Recorded first, so the report shows up in levelReports whatever happens to the callback.
    reports_.push_back(std::move(report));
    switch (levelReportAnswer) {
    case ScriptedAnswer::Succeed: Answer(onDone, reportAfterFrames, false); break;
    case ScriptedAnswer::Twice: Answer(onDone, reportAfterFrames, true); break;
    case ScriptedAnswer::Manual: heldReports_.push_back(std::move(onDone)); break;
    // The callback goes out of scope here uncalled, and PendingReportCount does not include it.
    case ScriptedAnswer::Fail:
    case ScriptedAnswer::Never: break;
    }
}

void ScriptedPublisherSdk::AnswerReport(std::size_t index)
{
    if (index >= heldReports_.size()) {
        engine::Log::Error("ScriptedPublisherSdk: no held level report {} (holding {})", index, heldReports_.size());
        return;
    }
    // Copied before the erase destroys the element. Later reports move down: with three held,
    // answering index 0 makes the former 1 the new 0.
    const OwnedCallback onDone = heldReports_[index];
    heldReports_.erase(heldReports_.begin() + static_cast<std::ptrdiff_t>(index));
    Answer(onDone, 1, false);
}

void ScriptedPublisherSdk::Answer(const OwnedCallback& callback, int frames, bool twice)
{
    // The callback is captured by value, so the caller's list may grow or shrink meanwhile. With
    // frames 1 and `twice` it runs on frames 1 and 2.
    queue_.Post(Delay::Frames(frames), [callback] { callback.RunGuarded("a publisher callback"); });
    if (twice)
        queue_.Post(Delay::Frames(frames + 1), [callback] { callback.RunGuarded("a publisher callback"); });
}

} // namespace platform
