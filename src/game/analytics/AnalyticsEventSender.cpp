/*
 * Turns the hub's events in one scene into analytics design events and publisher level reports.
 * OnEnable fixes the scene name, shown level and level name that later reports use, then
 * subscribes; OnDisable undoes the subscriptions. The end of a level pauses the game and goes out
 * with a callback, and ResumeAfterReport gives the pause back on the publisher's answer, the
 * watchdog's timeout or the disabling of the component. reportPending_ lets only the first of
 * these act, and reportSerial_ ties an answer or a watchdog to its own report.
 */
#include "game/analytics/AnalyticsEventSender.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/GamePause.h"
#include "game/frame/Observer.h"
#include "game/player/GunsHolder.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/PlayerProgress.h"
#include "game/remote/RemoteGameFlowConfig.h"
#include "platform/Services.h"

namespace game {

ENGINE_COMPONENT(AnalyticsEventSender) { type.Field("reportWatchdogSeconds", &AnalyticsEventSender::reportWatchdogSeconds); }

namespace {

void Design(const std::string& eventName) { platform::Services::Analytics().DesignEvent(eventName); }

// The event name ends in the enum member's registered name, so changing that name changes the
// event that analytics receives.
template <typename E>
std::string Named(std::string_view prefix, E value)
{
    return fmt::format("{}{}", prefix, engine::EnumName(value));
}

} // namespace

// Shown level 7 in a scene named Arena gives "7_Arena". On a bonus level it gives
// "7.5_BonusArena", a number between levels 7 and 8.
std::string AnalyticsEventSender::MakeLevelName(int shownLevel, bool onBonusLevel, const std::string& sceneName)
{
    if (onBonusLevel)
        return fmt::format("{0}.5_Bonus{1}", shownLevel, sceneName);
    return fmt::format("{0}_{1}", shownLevel, sceneName);
}

void AnalyticsEventSender::OnEnable()
{
    sceneName_ = engine::SceneManager::GetActiveScene().name();
    Design("StartScene_" + sceneName_);
    // The level's number is the one shown while it is played: a win advances the shown number
    // before the report goes out, and the report must name the level that was won.
    shownLevel_ = PlayerProgress::CurrentUILevel();
    // A bonus level gets the bonus form only while the remote config also says IsBonusViaRV;
    // otherwise it is named like an ordinary level.
    currentLevelName_ = MakeLevelName(shownLevel_, BonusLevelLoader::IsOnBonusLevel() && RemoteGameFlowConfig::IsBonusViaRV(), sceneName_);

    Observer* hub = Observer::Instance();
    // Kept so that OnDisable and the level-end reports work with the same hub that was subscribed
    // to here.
    hub_ = hub;
    if (hub == nullptr)
        return;
    // The level-started report goes out before the Start_Element event.
    hub->OnStartGame.Add(this, &AnalyticsEventSender::SendLevelStarted);
    hub->OnLoseLevel.Add(this, &AnalyticsEventSender::SendLevelFailed);
    hub->OnWinLevel.Add(this, &AnalyticsEventSender::SendLevelCompleted);
    hub->OnStartGame.Add(this, &AnalyticsEventSender::SendStartElement);
    hub->OnFullProgressGun.Add(this, &AnalyticsEventSender::SendFullProgressGun);
    hub->OnPlayerUnlockedGun.Add(this, &AnalyticsEventSender::SendUnlockedGun);
    hub->OnPlayerSelectedGun.Add(this, &AnalyticsEventSender::SendSelectedGun);
    hub->OnPlayerUnlockedHandsSkin.Add(this, &AnalyticsEventSender::SendUnlockedSkin);
    hub->OnPlayerSelectedHandsSkin.Add(this, &AnalyticsEventSender::SendSelectedSkin);
    hub->OnHoldAttack.Add(this, &AnalyticsEventSender::SendHoldAttack);
    hub->OnTapAttack.Add(this, &AnalyticsEventSender::SendTapAttack);
}

void AnalyticsEventSender::OnDisable()
{
    // A report still unanswered when the level goes must not hold the next scene still.
    ResumeAfterReport();
    // The release above stands before this test because a pause still held must be given back even
    // when the hub has already gone.
    Observer* hub = hub_.Get();
    if (hub == nullptr)
        return;
    hub->OnTapAttack.Remove(this, &AnalyticsEventSender::SendTapAttack);
    hub->OnHoldAttack.Remove(this, &AnalyticsEventSender::SendHoldAttack);
    hub->OnPlayerSelectedHandsSkin.Remove(this, &AnalyticsEventSender::SendSelectedSkin);
    hub->OnPlayerUnlockedHandsSkin.Remove(this, &AnalyticsEventSender::SendUnlockedSkin);
    hub->OnPlayerSelectedGun.Remove(this, &AnalyticsEventSender::SendSelectedGun);
    hub->OnPlayerUnlockedGun.Remove(this, &AnalyticsEventSender::SendUnlockedGun);
    hub->OnFullProgressGun.Remove(this, &AnalyticsEventSender::SendFullProgressGun);
    hub->OnStartGame.Remove(this, &AnalyticsEventSender::SendStartElement);
    hub->OnWinLevel.Remove(this, &AnalyticsEventSender::SendLevelCompleted);
    hub->OnLoseLevel.Remove(this, &AnalyticsEventSender::SendLevelFailed);
    hub->OnStartGame.Remove(this, &AnalyticsEventSender::SendLevelStarted);
}

// --- Design events -----------------------------------------------------------------------------

void AnalyticsEventSender::SendStartElement() { Design(Named("Start_Element_", GunsHolder::LastSelectedGun())); }
void AnalyticsEventSender::SendFullProgressGun(GunType gun) { Design(Named("FullProgress_Element_", gun)); }
void AnalyticsEventSender::SendUnlockedGun(GunType gun) { Design(Named("Unlocked_Element_", gun)); }
void AnalyticsEventSender::SendSelectedGun(GunType gun) { Design(Named("Selected_Element_", gun)); }
void AnalyticsEventSender::SendUnlockedSkin(HandsSkin skin) { Design(Named("Unlocked_Skin_", skin)); }
void AnalyticsEventSender::SendSelectedSkin(HandsSkin skin) { Design(Named("Selected_Skin_", skin)); }
void AnalyticsEventSender::SendHoldAttack() { Design("HoldAttackUsed_" + sceneName_); }
void AnalyticsEventSender::SendTapAttack() { Design("TapAttackUsed_" + sceneName_); }

// --- Level reports -----------------------------------------------------------------------------

void AnalyticsEventSender::SendLevelStarted() { platform::Services::Publisher().LevelStarted(shownLevel_); }

void AnalyticsEventSender::SendLevelFailed() { ReportLevelEnd(LevelEnd::Failed); }

void AnalyticsEventSender::SendLevelCompleted() { ReportLevelEnd(LevelEnd::Completed); }

void AnalyticsEventSender::ReportLevelEnd(LevelEnd end)
{
    Observer* hub = hub_.Get();
    if (hub == nullptr)
        return;
    // The pause, the pending flag, the serial and the watchdog are all in place before the
    // publisher is called, so an answer that came back inside the call would already find
    // everything it needs to resume the game.
    hub->PauseGame(*this);
    reportPending_ = true;
    // If report 1 is still open when report 2 starts, the serial becomes 2. A late answer to
    // report 1 then compares 1 with 2 and leaves the pause of report 2 alone.
    const std::uint64_t report = ++reportSerial_;
    StopSequence(watchdog_);
    watchdog_ = StartSequence(ReportWatchdog(report, WatchdogSeconds()));

    auto onDone = [this, report] {
        if (report == reportSerial_)
            ResumeAfterReport();
    };
    const std::int64_t shownLevel = shownLevel_;
    if (end == LevelEnd::Completed)
        platform::Services::Publisher().LevelCompleted(shownLevel, onDone, currentLevelName_, this);
    else
        platform::Services::Publisher().LevelFailed(shownLevel, onDone, currentLevelName_, this);
}

void AnalyticsEventSender::ResumeAfterReport()
{
    // Whichever of the answer and the watchdog comes second ends here, as does a disable with no
    // report open. Without the flag they would ask for the release of a pause that is no longer
    // held.
    if (!reportPending_)
        return;
    reportPending_ = false;
    StopSequence(watchdog_);
    watchdog_ = {};
    // With no hub left to ask, the release goes straight to GamePause, naming this object as the
    // holder just as the hub calls do.
    if (Observer* hub = hub_.Get())
        hub->ResumeGame(*this);
    else
        GamePause::Release(*this, PauseKind::Pause);
}

// NaN, infinity, zero and negative values all fall back to the default. An infinite wait would
// leave the game paused for as long as the publisher did not answer.
float AnalyticsEventSender::WatchdogSeconds() const
{
    if (std::isfinite(reportWatchdogSeconds) && reportWatchdogSeconds > 0)
        return reportWatchdogSeconds;
    engine::Log::Warning("AnalyticsEventSender on '{}': reportWatchdogSeconds = {} is not a positive time; waiting {} s", gameObject().name(), reportWatchdogSeconds, kDefaultWatchdogSeconds);
    return kDefaultWatchdogSeconds;
}

engine::Sequence AnalyticsEventSender::ReportWatchdog(std::uint64_t report, float seconds)
{
    // Counted in real time because the game is paused during this wait.
    co_await engine::Wait::RealSeconds(seconds);
    // A watchdog whose report was answered or replaced in the meantime must neither log a missing
    // answer nor end the pause of a newer report.
    if (report != reportSerial_ || !reportPending_)
        co_return;
    engine::Log::Warning("AnalyticsEventSender on '{}': the publisher SDK has not answered the report of {} within {} s; the game goes on", gameObject().name(), currentLevelName_, seconds);
    watchdog_ = {}; // this sequence ends here; nothing is left to stop
    ResumeAfterReport();
}

} // namespace game
