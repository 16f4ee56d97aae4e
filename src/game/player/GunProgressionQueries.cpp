/*
 * Forwards the two questions to callbacks kept in one shared static, and answers with the default
 * for a callback that is empty.
 */
#include "game/player/GunProgressionQueries.h"

namespace game {

namespace {

struct Answers {
    GunProgressionQueries::FirstStepGunQuery firstStepGun;
    GunProgressionQueries::UsableQuery isUsable;
};

Answers& Installed()
{
    static Answers answers;
    return answers;
}

} // namespace

GunType GunProgressionQueries::FirstStepGun()
{
    const Answers& answers = Installed();
    return answers.firstStepGun ? answers.firstStepGun() : GunType::FireGun;
}

bool GunProgressionQueries::IsUsable(GunType gunType)
{
    const Answers& answers = Installed();
    return !answers.isUsable || answers.isUsable(gunType);
}

void GunProgressionQueries::Install(FirstStepGunQuery firstStepGun, UsableQuery isUsable)
{
    // Both answers are replaced together; an empty function brings back the default for its
    // question alone.
    Installed() = Answers{std::move(firstStepGun), std::move(isUsable)};
}

void GunProgressionQueries::Reset() { Installed() = Answers{}; }

} // namespace game
