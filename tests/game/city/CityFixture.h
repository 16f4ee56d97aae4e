/*
 * Prepares a city without a scene: it ends any earlier run, loads the shipped tuning and pins the
 * device clock, which tests can then move forward. Saved data must be in Prefs before NewCity is
 * called, because that call creates the city and loads it at once.
 */
#pragma once

#include <string>

#include "engine/clock/Clock.h"
#include "engine/clock/DateTime.h"
#include "engine/data/Content.h"
#include "game/GameFixture.h"
#include "game/city/CityProgress.h"
#include "game/city/CityStaticData.h"
#include "game/city/LaunchMetaWindow.h"

namespace game::testing {

// The shipped city tuning (spacing 4, size 5, first price 100, step 50), a fresh run and a
// device clock pinned to noon of a fixed day.
class CityFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        CityProgress::EndRun();
        LaunchMetaWindow::StartRun();
        staticData = engine::Content::Asset<CityStaticData>("data/city/CityStaticData.json");
        ASSERT_NE(staticData, nullptr);
        PinClock(*engine::DateTime::FromParts(2026, 6, 15, 12, 0, 0));
    }
    void TearDown() override
    {
        // An empty value lifts the pin, so the fixed day does not leak into tests that run later.
        engine::Clock::SetNowForTests(std::nullopt);
        CityProgress::EndRun();
        GameFixture::TearDown();
    }

    void PinClock(engine::DateTime now)
    {
        // Kept so that advancing starts from the pinned time and not from the real one; repeated
        // advances add up.
        clock = now;
        engine::Clock::SetNowForTests(now);
    }
    void AdvanceClockSeconds(std::int64_t seconds) { PinClock(clock.AddSeconds(seconds)); }

    CityProgress& NewCity()
    {
        CityProgress& city = CityProgress::Create(*staticData);
        city.LoadCityData();
        return city;
    }

    const CityStaticData* staticData = nullptr;
    engine::DateTime clock;
};

} // namespace game::testing
