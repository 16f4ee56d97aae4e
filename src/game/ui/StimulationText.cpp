/*
 * Counts enemies defeated in quick succession and pops up a praise when the streak reaches a new
 * grade. A defeat event runs CountDefeat, which extends or restarts the streak, then
 * CheckThresholds, which decides whether the grade changed, then SetTextAndPlay, which shows label
 * and animation and starts HideLater. isInsanePlaying links the last two: it is set with an Insane
 * praise, blocks others meanwhile, and is released by HideLater.
 */
#include "game/ui/StimulationText.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_RECORD(StimulAnimations)
{
    type.Field("GoodAnimStateClip", &StimulAnimations::GoodAnimStateClip)
        .Field("PerfectAnimStateClip", &StimulAnimations::PerfectAnimStateClip)
        .Field("InsaneAnimStateClip", &StimulAnimations::InsaneAnimStateClip);
}

ENGINE_COMPONENT(StimulationText)
{
    type.Field("animations", &StimulationText::animations)
        .Field("UIanimator", &StimulationText::UIanimator)
        .Field("text", &StimulationText::text)
        .Field("goodStreak", &StimulationText::goodStreak)
        .Field("perfectStreak", &StimulationText::perfectStreak)
        .Field("insaneStreak", &StimulationText::insaneStreak)
        .Field("streakSeconds", &StimulationText::streakSeconds)
        .Field("showSeconds", &StimulationText::showSeconds);
}

namespace {

const char* PraiseKey(StimulType type)
{
    switch (type) {
    case StimulType::Good: return "Praise.Good";
    case StimulType::Perfect: return "Praise.Perfect";
    case StimulType::Insane: return "Praise.Insane";
    case StimulType::None: break;
    }
    return "";
}

} // namespace

void StimulationText::Awake()
{
    // References set in the data win; the component's own object and its children are searched
    // just for those left empty.
    if (!UIanimator)
        UIanimator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!text)
        text = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>());
    // The dictionary is not a registered field, so it is built here from the three names that are.
    animations.stateDictionary = {{StimulType::Good, animations.GoodAnimStateClip},
                                  {StimulType::Perfect, animations.PerfectAnimStateClip},
                                  {StimulType::Insane, animations.InsaneAnimStateClip}};
    // With 2/6/5, for example, a streak of 5 is already Insane, so Perfect would not be reached.
    if (!(goodStreak <= perfectStreak && perfectStreak <= insaneStreak)) {
        engine::Log::Warning("StimulationText on '{}': the streaks {}/{}/{} do not rise; praises may be skipped", gameObject().name(), goodStreak,
                             perfectStreak, insaneStreak);
    }
    if (engine::Text* label = text.Get())
        label->gameObject().SetActive(false);
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnEnemyDefeated.Add(this, &StimulationText::CountDefeat);
}

void StimulationText::OnDestroy()
{
    if (Observer* hub = hub_.Get())
        hub->OnEnemyDefeated.Remove(this, &StimulationText::CountDefeat);
}

StimulType StimulationText::PraiseForStreak(int defeats) const
{
    // The highest threshold is tested first, since a streak of 5 also passes the lower ones.
    if (defeats >= insaneStreak)
        return StimulType::Insane;
    if (defeats >= perfectStreak)
        return StimulType::Perfect;
    if (defeats >= goodStreak)
        return StimulType::Good;
    return StimulType::None;
}

void StimulationText::CountDefeat()
{
    const double now = engine::Time::time();
    // The gap is measured from the previous defeat, not from the start of the streak: at 1.5
    // seconds, defeats at 0, 1 and 2 make a streak of 3. A longer gap starts again at 1, and the
    // far negative initial time does the same for the first defeat.
    streak_ = now - lastDefeatTime_ <= streakSeconds ? streak_ + 1 : 1;
    lastDefeatTime_ = now;
    CheckThresholds();
}

// A praise pops up when the streak reaches a threshold, not on every defeat after it.
void StimulationText::CheckThresholds()
{
    const StimulType praise = PraiseForStreak(streak_);
    // Comparing with the streak one shorter finds the moment a grade is reached. With 2/3/5,
    // streaks 2, 3 and 5 pop up; 4 is Perfect just as 3 was, and stays silent.
    if (praise != StimulType::None && praise != PraiseForStreak(streak_ - 1))
        SetTextAndPlay(praise);
}

void StimulationText::SetTextAndPlay(StimulType textTypeToSet)
{
    if (isInsanePlaying)
        return;
    if (textTypeToSet == StimulType::None) {
        engine::Log::Error("StimulationText on '{}': None is no praise to play", gameObject().name());
        return;
    }
    nextStimul = static_cast<int>(textTypeToSet);
    if (engine::Text* label = text.Get()) {
        label->gameObject().SetActive(true);
        label->SetText(engine::Localization::Get(PraiseKey(textTypeToSet)));
    }
    const std::string& state = animations.stateDictionary[textTypeToSet];
    // An empty state name skips the animation, while the text still shows.
    if (engine::Animator* animator = UIanimator.Get(); animator != nullptr && !state.empty())
        animator->CrossFade(state, 0.0f);
    isInsanePlaying = textTypeToSet == StimulType::Insane;
    // The hide of the previous praise must be cancelled, or it would cut this one short.
    StopSequence(hiding_);
    hiding_ = StartSequence(HideLater());
}

engine::Sequence StimulationText::HideLater()
{
    co_await engine::Wait::Seconds(showSeconds);
    isInsanePlaying = false;
    if (engine::Text* label = text.Get())
        label->gameObject().SetActive(false);
}

} // namespace game
