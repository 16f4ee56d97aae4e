#pragma once

#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "support/EngineFixture.h"

namespace game::testing {

// A clean engine, an empty preference store and a seeded random generator per test.
class GameFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Prefs::DeleteAll();
        engine::Random::InitState(12345);
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        engine::Prefs::DeleteAll();
    }
};

} // namespace game::testing
