#pragma once

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/city/BuildButton.h"
#include "game/city/BuildingButton.h"
#include "game/city/BuildingWindow.h"
#include "game/city/City.h"
#include "game/city/CityCell.h"
#include "game/city/CityFixture.h"
#include "game/city/MiningStatusBar.h"
#include "game/city/MiningStatusBarsHolder.h"
#include "game/progression/PlayerWallet.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {

// The shipped city scene on a fresh store.
class CitySceneFixture : public CityFixture {
protected:
    void SetUp() override
    {
        CityFixture::SetUp();
        // The boot scene leaves a publisher behind; the city's language setup asks it.
        platform::Services::Install<platform::ScriptedPublisherSdk>();
    }

    void LoadCity(int money)
    {
        // Paid before the scene's hub exists, so the wallet's change is told to no one.
        PlayerWallet::IncreaseCurrency(Currency::Money, money);
        engine::Log::ClearRecent();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MetaGame"));
        Frames(2);
        city = engine::FindObjectOfType<City>();
        window = engine::FindObjectOfType<BuildingWindow>();
        ASSERT_NE(city, nullptr);
        ASSERT_NE(window, nullptr);
    }

    [[nodiscard]] CityCell* FreeCell() const
    {
        for (const engine::Ref<CityCell>& cell : city->Cells())
            if (cell && !cell->HasBuilding())
                return cell.Get();
        return nullptr;
    }

    // A finger on the free cell for one frame, as a player taps it.
    void TapFreeCell()
    {
        CityCell* cell = FreeCell();
        ASSERT_NE(cell, nullptr);
        const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(cell->transform().position());
        engine::Input::SetPointer(true, glm::vec2(screen));
        Frames(1);
        engine::Input::SetPointer(false, glm::vec2(screen));
        Frames(1);
    }

    void ChooseType(std::size_t index) { window->_buildingButtons[index]->_button->Press(); }
    [[nodiscard]] BuildButton& Build() const { return *window->_buildButton.Get(); }

    void BuyFirstType()
    {
        TapFreeCell();
        ChooseType(0);
        Build()._button->Press();
        Frames(1);
    }

    [[nodiscard]] std::vector<MiningStatusBar*> Bars() const
    {
        std::vector<MiningStatusBar*> bars;
        for (const auto& bar : engine::FindObjectOfType<MiningStatusBarsHolder>()->StatusBars())
            if (bar)
                bars.push_back(bar.Get());
        return bars;
    }

    City* city = nullptr;
    BuildingWindow* window = nullptr;
};

} // namespace game::testing
