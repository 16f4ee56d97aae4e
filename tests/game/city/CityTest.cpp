/*
 * Plays the shipped city scene from outside, through taps, button presses, wheel turns and a clock
 * moved by hand, and checks what the city, its window, the wallet and the prefs hold afterwards.
 * The usual path loads the city with a sum of money, taps the free cell, chooses a type and
 * presses the build button; BuyFirstType packs the last three together. Money and the saved city
 * outlast a scene load, so a test that loads twice depends on what it clears in between. Taps,
 * wheel turns and the status bars need frames to pass before their effect can be checked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/records/JsonRecords.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/city/BuildButton.h"
#include "game/city/BuildingButton.h"
#include "game/city/BuildingWindow.h"
#include "game/city/City.h"
#include "game/city/CityCell.h"
#include "game/city/CitySceneFixture.h"
#include "game/city/Elemental.h"
#include "game/city/ElementalSpawner.h"
#include "game/city/MetaGameCamera.h"
#include "game/city/MiningBuilding.h"
#include "game/city/MiningStatusBar.h"
#include "game/city/MiningStatusBarsHolder.h"
#include "game/progression/PlayerWallet.h"

namespace game::testing {
namespace {

class CityTest : public CitySceneFixture {};

TEST_F(CityTest, TheFirstVisitShowsOneFreeCellWithItsBuildSign)
{
    LoadCity(100);
    ASSERT_EQ(city->Cells().size(), 1u);
    const CityCell* cell = city->Cells()[0].Get();
    EXPECT_EQ(cell->Status(), CellStatus::Free);
    EXPECT_TRUE(cell->_buildSign->activeSelf());
    EXPECT_TRUE(cell->_attentionSign->activeSelf()) << "money enough for the first building";
    EXPECT_FALSE(window->_buildingButtonsContainer->activeSelf());
}

// LoadCity clears the log just before it loads the scene, so the entries judged here come from the
// load, the purchase and the 120 frames after it, not from the setup.
TEST_F(CityTest, TheShippedCityLoadsAndStandsWithoutAnErrorOrWarning)
{
    LoadCity(1000);
    BuyFirstType();
    Frames(120);
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_TRUE(entry.type != engine::LogType::Error && entry.type != engine::LogType::Warning) << entry.message;
}

// The first building costs 100, so 340 leaves 240, and the next price rises to 150. The purchase
// also opens a second cell, four units along x, while the status bar and the elemental belong to
// the built cell alone.
TEST_F(CityTest, BuyingTheFreeCellForMoneyBuildsSavesAndGrowsTheCity)
{
    LoadCity(340);
    BuyFirstType();

    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 240);
    ASSERT_EQ(city->Cells().size(), 2u) << "the built cell and the next free one";
    EXPECT_TRUE(city->Cells()[0]->HasBuilding());
    ASSERT_NE(city->Cells()[0]->Building(), nullptr);
    EXPECT_EQ(city->Cells()[0]->Building()->Data().buildingName, "GoldMine");
    EXPECT_EQ(FreeCell()->transform().localPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(Bars().size(), 1u);
    EXPECT_EQ(engine::FindObjectOfType<ElementalSpawner>()->CurrentElementalsCount(), 1);
    EXPECT_EQ(city->Progress()->NextBuildingPrice(), 150);
    EXPECT_FALSE(Build().gameObject().activeSelf());

    // Reads the stored text back through the record type, so the check covers what a later start
    // would find. The record holds four cells although its current size is 2: cells not yet shown
    // are stored too.
    const auto saved = engine::JsonRecords::Read<CityData>(engine::Prefs::GetString(CityProgress::PrefsPlayerCityProgress));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value().currentSize, 2);
    EXPECT_EQ(saved.value().cellsData.size(), 4u);
    EXPECT_EQ(saved.value().cellsData[0].buildingData.buildingName, "GoldMine");
}

TEST_F(CityTest, ARestartShowsTheSameCity)
{
    LoadCity(340);
    BuyFirstType();
    const std::string saved = engine::Prefs::GetString(CityProgress::PrefsPlayerCityProgress);

    // Ending the run drops the city held in memory, so the second load has to rebuild it from the
    // prefs. The texts are then compared whole: loading a saved city must not change what is
    // stored.
    CityProgress::EndRun();
    LoadCity(0);

    ASSERT_EQ(city->Cells().size(), 2u);
    ASSERT_NE(city->Cells()[0]->Building(), nullptr);
    EXPECT_EQ(city->Cells()[0]->Building()->Data().buildingName, "GoldMine");
    EXPECT_EQ(engine::Prefs::GetString(CityProgress::PrefsPlayerCityProgress), saved);
}

TEST_F(CityTest, TheBuildButtonAsksForCoinsWithThePriceAndForAVideoWithOneCoinLess)
{
    for (const auto& [money, video] : std::vector<std::pair<int, bool>>{{100, false}, {99, true}}) {
        SCOPED_TRACE(money);
        // Both steps give the second row a fresh start. Money left from the first row would make
        // 100 + 99 = 199, enough for the price of 100, and no video would be offered.
        engine::Prefs::DeleteAll();
        CityProgress::EndRun();
        LoadCity(money);
        TapFreeCell();
        ChooseType(0);
        EXPECT_EQ(Build().OffersVideo(), video);
        EXPECT_EQ(Build()._freeText->activeSelf(), video);
        EXPECT_EQ(Build()._costText->gameObject().activeSelf(), !video);
    }
}

// A chosen type stands on the cell as a preview before anything is paid, which is why no money is
// needed here.
TEST_F(CityTest, AnotherTypeReplacesThePreviewAndBackTakesItAway)
{
    LoadCity(0);
    TapFreeCell();
    // Kept from before the first choice, so that the checks after the back button look at the very
    // cell that carried the previews.
    CityCell* cell = FreeCell();
    ASSERT_EQ(window->LastSelectedCell(), cell);
    ChooseType(0);
    ChooseType(2);
    ASSERT_NE(cell->Building(), nullptr);
    EXPECT_EQ(cell->Building()->gameObject().name(), "MageCastle");
    // Counts active buildings only, so a replaced preview may be hidden or destroyed, but must not
    // stand beside the new one.
    int shownBuildings = 0;
    for (const MiningBuilding* building : engine::FindObjectsOfType<MiningBuilding>())
        shownBuildings += building->gameObject().activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shownBuildings, 1);

    window->_backButton->Press();
    EXPECT_EQ(cell->Building(), nullptr);
    EXPECT_EQ(cell->Status(), CellStatus::Free);
    EXPECT_FALSE(cell->HasBuilding());
    EXPECT_FALSE(window->_buildingButtonsContainer->activeSelf());
    EXPECT_EQ(window->LastSelectedCell(), nullptr);
}

TEST_F(CityTest, ATouchHeldLongerThanHalfASecondSelectsNothing)
{
    LoadCity(0);
    const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(FreeCell()->transform().position());
    engine::Input::SetPointer(true, glm::vec2(screen));
    // TapFreeCell holds the pointer down for one frame; this holds it for 40, about 0.67 s at
    // sixty frames a second. The release then comes too late to count as a tap.
    Frames(40);
    engine::Input::SetPointer(false, glm::vec2(screen));
    Frames(1);
    EXPECT_EQ(window->LastSelectedCell(), nullptr);
}

// The whole 100 goes into the building, so later sums are collections alone: 50 after the first,
// 100 after the second.
TEST_F(CityTest, ABuildingPaysOncePerPeriodOfTheClock)
{
    LoadCity(100);
    BuyFirstType();
    MiningStatusBar* bar = Bars().at(0);
    EXPECT_FALSE(bar->IsButtonShown());

    AdvanceClockSeconds(150);
    // The bar refreshes once in this many frames, so without them it would still show the state
    // from before the clock moved. Here 150 s of 300 s fill half of it.
    Frames(MiningStatusBar::UpdateStatusFramePeriod);
    EXPECT_FLOAT_EQ(bar->_miningProgressImage->fillAmount(), 0.5f);
    AdvanceClockSeconds(149);
    Frames(MiningStatusBar::UpdateStatusFramePeriod);
    EXPECT_FALSE(bar->IsButtonShown()) << "299 s of a 5-minute period";
    AdvanceClockSeconds(1);
    Frames(MiningStatusBar::UpdateStatusFramePeriod);
    ASSERT_TRUE(bar->IsButtonShown());

    bar->_getCoinsButton->Press();
    // Collects again straight after the button did. The first collection starts a new period, so
    // this one must add nothing.
    bar->GetCoins();
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 50) << "the price paid, one collection of 50";
    EXPECT_FALSE(bar->IsButtonShown());

    // A day holds 288 periods of 300 s, yet the balance may rise by a single 50, because time
    // beyond one period is not saved up.
    AdvanceClockSeconds(24 * 3600);
    Frames(MiningStatusBar::UpdateStatusFramePeriod);
    bar->GetCoins();
    bar->GetCoins();
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 100) << "a day away pays one period";
    Frames(120);
    int flyingCoins = 0;
    for (const engine::Image* image : engine::FindObjectsOfType<engine::Image>())
        flyingCoins += image->gameObject().name() == "CoinUI" && image->gameObject().activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(flyingCoins, 0) << "the one coin of a collection lands and goes back to its pool";
}

// The start of a period lies in the future once the clock goes back. Elapsed time must then read 0
// rather than a negative number, and the wait must start again from the earlier clock.
TEST_F(CityTest, AClockSetBackWaitsNoLongerThanOnePeriod)
{
    LoadCity(100);
    BuyFirstType();
    MiningStatusBar* bar = Bars().at(0);
    AdvanceClockSeconds(300);
    // Collects with no frame in between: the payout goes by the clock and does not wait for the
    // bar to refresh.
    bar->GetCoins();
    ASSERT_EQ(PlayerWallet::GetCurrency(Currency::Money), 50);

    AdvanceClockSeconds(-365 * 24 * 3600);
    EXPECT_EQ(bar->Building()->MiningSecondsElapsed(), 0);
    EXPECT_FALSE(bar->Building()->GetCoins());
    // The clock is still almost a year behind the last collection, so a payment here shows that
    // the period was counted from the set-back time.
    AdvanceClockSeconds(300);
    EXPECT_TRUE(bar->Building()->GetCoins());
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 100);
}

TEST_F(CityTest, ElementalsWalkToPointsOfTheGroundAroundTheirBuilding)
{
    LoadCity(1000);
    BuyFirstType();
    const MiningBuilding* building = city->Cells()[0]->Building();
    ASSERT_NE(building, nullptr);
    const engine::GameObject* elemental = building->Elemental();
    ASSERT_NE(elemental, nullptr);
    const auto* walker = elemental->GetComponent<Elemental>();
    ASSERT_NE(walker, nullptr);

    int arrivals = 0;
    glm::vec3 target = walker->RandomPlace();
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        // An arrival counts once per target, although the walker may stay within the distance for
        // several frames. The first target equals the starting value and is left out, so two
        // arrivals mean two further targets reached.
        if (glm::distance(elemental->transform().position(), walker->RandomPlace()) <= Elemental::kArrivalDistance && walker->RandomPlace() != target) {
            ++arrivals;
            target = walker->RandomPlace();
        }
        // Measured in x and z alone, since the limit is a distance over the ground. It is checked
        // in each frame, so a target that lasts only briefly is covered too.
        const glm::vec3 fromHome = walker->RandomPlace() - walker->Home();
        ASSERT_LE(glm::length(glm::vec2(fromHome.x, fromHome.z)), Elemental::kMaxWalkDistance + 0.01f);
    }
    EXPECT_GE(arrivals, 2);
}

TEST_F(CityTest, TheCameraDrawsBackAsTheCityGrowsAndKeepsItsTargetOverTheCells)
{
    LoadCity(100000);
    const MetaGameCamera* camera = engine::FindObjectOfType<MetaGameCamera>();
    ASSERT_NE(camera, nullptr);
    // Height runs in a straight line from the smallest city's placement at 0 to the grown city's
    // at 1. One shown cell gives 1/9 of the way, nine or more give the whole.
    const auto heightAt = [&](float t) { return glm::mix(camera->_minPosition.position.y, camera->_maxPosition.position.y, t); };
    EXPECT_FLOAT_EQ(camera->CurrentPosition().y, heightAt(1.0f / 9.0f)) << "one shown cell";

    for (int i = 0; i < 9; ++i)
        BuyFirstType();
    ASSERT_GE(city->Cells().size(), 9u);
    EXPECT_FLOAT_EQ(camera->CurrentPosition().y, heightAt(1.0f));
    Frames(30);
    float minX = 1e9f, maxX = -1e9f;
    for (const engine::Ref<CityCell>& cell : city->Cells()) {
        minX = std::min(minX, cell->transform().position().x);
        maxX = std::max(maxX, cell->transform().position().x);
    }
    // The camera's range may be no wider than the spread of the cells, and its target must lie
    // within that range. The small slack absorbs float rounding.
    EXPECT_LE(camera->XRange().y - camera->XRange().x, maxX - minX + 1e-3f);
    EXPECT_GE(camera->CurrentPosition().x, camera->XRange().x - 1e-3f);
    EXPECT_LE(camera->CurrentPosition().x, camera->XRange().y + 1e-3f);
}

// Turns are given in notches: negative ones draw the camera back, positive ones bring it closer.
// In the last row 30 notches stop at share 0 and one notch back gives exactly one step, so turns
// past the limit must not be stored up.
TEST_F(CityTest, TheWheelZoomsTheCameraBetweenTheSmallestAndTheGrownPlacement)
{
    struct Case {
        const char* name;
        std::vector<float> turnsInFrames;
        float expectedShare; // of the way from the smallest city's placement to the grown city's
    };
    constexpr float oneCell = 1.0f / MetaGameCamera::kCellsForGrownCity;
    const Case cases[] = {
        {"no turn keeps the placement the cells give", {}, oneCell},
        {"towards the user draws back", {-1.0f, -2.0f}, oneCell + 3.0f * MetaGameCamera::kZoomPerNotch},
        {"far away stops at the smallest city's placement", {5.0f, 5.0f}, 0.0f},
        {"far towards stops at the grown city's placement", {-30.0f}, 1.0f},
        {"turning back after the limit counts from the limit", {30.0f, -1.0f}, MetaGameCamera::kZoomPerNotch},
    };
    for (const Case& c : cases) {
        LoadCity(0);
        MetaGameCamera* camera = engine::FindObjectOfType<MetaGameCamera>();
        ASSERT_NE(camera, nullptr) << c.name;
        for (float notches : c.turnsInFrames) {
            engine::Input::AddWheel(notches);
            Frames(1);
        }
        // The camera glides to its zoomed placement, so its transform is compared only after it
        // has had time to settle.
        Frames(180);
        // CurrentPosition is the placement the cells give, without the zoom, and so already lies
        // at the share of one cell. Only the difference is added: nothing for the first row, minus
        // one cell's share for a row that ends at 0.
        const glm::vec3 expected = camera->CurrentPosition() + (camera->_maxPosition.position - camera->_minPosition.position) * (c.expectedShare - oneCell);
        EXPECT_NEAR(camera->transform().position().y, expected.y, 0.01f) << c.name;
        EXPECT_NEAR(camera->transform().position().z, expected.z, 0.01f) << c.name;
    }
}

// Buildings are made directly, past cells and wallet, so the limit is reached without buying. The
// city is loaded empty, so no elemental is taken before the loop.
TEST_F(CityTest, TheFiftyFirstBuildingOfACitySceneGetsNoElemental)
{
    LoadCity(0);
    ElementalSpawner* spawner = engine::FindObjectOfType<ElementalSpawner>();
    std::vector<MiningBuilding*> buildings;
    for (int i = 0; i < ElementalSpawner::MaxElementalsCount + 1; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Building");
        MiningBuilding& building = object.AddComponent<MiningBuilding>();
        // Spreads the buildings over a grid five wide with four units between them: building 7
        // stands at x 8, z 4.
        building.Initialize(CityCellData{glm::vec3(static_cast<float>(i % 5) * 4.0f, 0.0f, static_cast<float>(i / 5) * 4.0f),
                                         {"GoldMine", 50, 5, "Sprite", ""}});
        buildings.push_back(&building);
    }
    EXPECT_EQ(spawner->CurrentElementalsCount(), ElementalSpawner::MaxElementalsCount);
    EXPECT_EQ(buildings.back()->Elemental(), nullptr);
    // Stops before the last building, which is the one that must go without.
    for (std::size_t i = 0; i + 1 < buildings.size(); ++i)
        EXPECT_NE(buildings[i]->Elemental(), nullptr) << i;
}

} // namespace
} // namespace game::testing
