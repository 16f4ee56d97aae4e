#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"
#include "game/GameTypes.h"

namespace game {

class Observer;

// Tells the outside services how the level goes: the publisher SDK gets level started,
// completed and failed reports, the analytics SDK gets design events for the scene start, the
// guns and skins the player reaches and the two attack modes. One per level scene.
//
// A finished level holds the game paused until the publisher SDK answers its report. The
// answer is trusted once: a second or late answer does nothing, and when none comes within
// `reportWatchdogSeconds` of real time the game is resumed anyway, so the level-end windows
// never wait on a stopped clock.
class AnalyticsEventSender : public engine::Behaviour {
public:
    static constexpr float kDefaultWatchdogSeconds = 5.0f;

    // Data
    float reportWatchdogSeconds = kDefaultWatchdogSeconds;

    // "{level}_{scene}", or "{level}.5_Bonus{scene}" on a bonus level; made when enabled.
    [[nodiscard]] const std::string& CurrentLevelName() const { return currentLevelName_; }
    // The finished level's report still holds the game paused.
    [[nodiscard]] bool IsWaitingForReport() const { return reportPending_; }

    [[nodiscard]] static std::string MakeLevelName(int shownLevel, bool onBonusLevel, const std::string& sceneName);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SendLevelStarted();
    void SendLevelFailed();
    void SendLevelCompleted();
    void SendStartElement();
    void SendFullProgressGun(GunType gun);
    void SendUnlockedGun(GunType gun);
    void SendSelectedGun(GunType gun);
    void SendUnlockedSkin(HandsSkin skin);
    void SendSelectedSkin(HandsSkin skin);
    void SendHoldAttack();
    void SendTapAttack();

    enum class LevelEnd { Completed, Failed };
    void ReportLevelEnd(LevelEnd end);
    void ResumeAfterReport();
    [[nodiscard]] float WatchdogSeconds() const;
    engine::Sequence ReportWatchdog(std::uint64_t report, float seconds);

    engine::Ref<Observer> hub_;
    std::int32_t shownLevel_ = 0;
    std::string currentLevelName_;
    std::string sceneName_;
    bool reportPending_ = false;
    // Numbers the reports, so an answer or a watchdog of an earlier report finds nothing to do.
    std::uint64_t reportSerial_ = 0;
    engine::SequenceHandle watchdog_;
};

} // namespace game
