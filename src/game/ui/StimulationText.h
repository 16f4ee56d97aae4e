#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class Text;
} // namespace engine

namespace game {

class Observer;

enum class StimulType { None = 0, Good = 1, Perfect = 2, Insane = 3 };

// The animation states that show each praise, by state name.
struct StimulAnimations {
    std::string GoodAnimStateClip;
    std::string PerfectAnimStateClip;
    std::string InsaneAnimStateClip;
    std::map<StimulType, std::string> stateDictionary;
};

// A short praise that pops up over the fight: "Good", "Perfect" or "Insane". Enemies defeated in
// quick succession earn it: each defeat within streakSeconds of the one before lengthens the
// streak, and the streak's length picks the praise by the three thresholds. An Insane praise is
// not cut short by another one while it plays.
class StimulationText : public engine::Behaviour {
public:
    StimulAnimations animations;
    engine::Ref<engine::Animator> UIanimator;
    engine::Ref<engine::Text> text;
    int nextStimul = 0;
    bool isInsanePlaying = false;

    // Defeats in a streak that earn each praise; a streak shorter than goodStreak earns none.
    int goodStreak = 2;
    int perfectStreak = 3;
    int insaneStreak = 5;
    float streakSeconds = 1.5f;
    // How long a praise stays on screen, seconds of game time.
    float showSeconds = 1.0f;

    // The praise a streak of `defeats` earns by these thresholds; None below the first.
    [[nodiscard]] StimulType PraiseForStreak(int defeats) const;
    // Ignored while Insane plays; None has no state and is refused (logged).
    void SetTextAndPlay(StimulType textTypeToSet);
    [[nodiscard]] int Streak() const { return streak_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CountDefeat();
    void CheckThresholds();
    engine::Sequence HideLater();

    engine::Ref<Observer> hub_;
    engine::SequenceHandle hiding_;
    int streak_ = 0;
    double lastDefeatTime_ = -1.0e9;
};

} // namespace game
