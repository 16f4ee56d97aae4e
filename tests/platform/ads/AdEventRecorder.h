/*
 * Turns the callbacks of an ad mediation object into text lines that a test can compare with an
 * expected list. The constructor subscribes a lambda to each event it covers, and the lambda
 * formats the payload and passes it to Note, which stores the text together with the current frame
 * number.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "platform/ads/IAdMediation.h"

namespace platform::testing {

// Subscribes to every event of an ad mediation SDK and writes "event(payload)" lines, with the
// frame of delivery kept alongside.
class AdEventRecorder {
public:
    // The lambdas capture this, so the recorder has to outlive any event that ads may still raise.
    explicit AdEventRecorder(IAdMediation& ads)
    {
        ads.rewardedVideoAvailabilityChanged.Add([this](bool available) { Note(available ? "rewardedVideoAvailabilityChanged(true)" : "rewardedVideoAvailabilityChanged(false)"); });
        // Of an error only the code is kept: code 1005 becomes "rewardedVideoShowFailed(1005)".
        ads.rewardedVideoShowFailed.Add([this](const AdError& e) { Note("rewardedVideoShowFailed(" + std::to_string(e.code) + ")"); });
        ads.rewardedVideoOpened.Add([this] { Note("rewardedVideoOpened"); });
        ads.rewardedVideoClosed.Add([this] { Note("rewardedVideoClosed"); });
        ads.rewardedVideoRewarded.Add([this](const std::string& placement) { Note("rewardedVideoRewarded(" + placement + ")"); });
        ads.bannerLoaded.Add([this] { Note("bannerLoaded"); });
        ads.bannerLoadFailed.Add([this](const AdError& e) { Note("bannerLoadFailed(" + std::to_string(e.code) + ")"); });
        ads.interstitialReady.Add([this] { Note("interstitialReady"); });
        ads.interstitialLoadFailed.Add([this](const AdError& e) { Note("interstitialLoadFailed(" + std::to_string(e.code) + ")"); });
        ads.interstitialShowFailed.Add([this](const AdError& e) { Note("interstitialShowFailed(" + std::to_string(e.code) + ")"); });
        ads.interstitialOpened.Add([this] { Note("interstitialOpened"); });
        ads.interstitialClosed.Add([this] { Note("interstitialClosed"); });
    }

    std::vector<std::string> events;
    // frames[i] belongs to events[i]. The two grow and are cleared together, and a test that
    // empties one by hand must empty the other.
    std::vector<std::int64_t> frames;

    void Clear()
    {
        events.clear();
        frames.clear();
    }

private:
    void Note(std::string event)
    {
        events.push_back(std::move(event));
        frames.push_back(engine::Time::frameCount());
    }
};

} // namespace platform::testing
