/*
 * Checks the table that gives each currency its icon. Load builds a scene from a list of records
 * and returns the table, and the tests ask it for icons and search the error log. The first record
 * of a currency wins, and a currency without a record is logged and gets an empty icon name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/GameFixture.h"
#include "game/ui/CurrencyIcons.h"

namespace game::testing {
namespace {

class CurrencyIconsTest : public GameFixture {
protected:
    // `icons` is the inside of a JSON array, with records separated by commas. The load is checked
    // with EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value. The
    // result belongs to the scene and is good until another one loads.
    CurrencyIcons& Load(const std::string& icons)
    {
        AddScene("Icons", R"({"objects": [{"name": "Icons", "components": [{"type": "CurrencyIcons", "icons": [)" + icons + "]}]}]}");
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Icons"));
        return *CurrencyIcons::Instance();
    }
    [[nodiscard]] static bool Logged(const std::string& part)
    {
        const auto& recent = engine::Log::Recent();
        // Looks at errors only; a warning with the same text would not count.
        return std::any_of(recent.begin(), recent.end(), [&](const engine::Log::Entry& e) {
            return e.type == engine::LogType::Error && e.message.find(part) != std::string::npos;
        });
    }
};

TEST_F(CurrencyIconsTest, EachCurrencyGetsTheIconOfItsFirstRecord)
{
    // Money is listed twice, as "coin" and later as "second coin". The first has to win, and the
    // repeat is not an error.
    const CurrencyIcons& icons = Load(R"({"currency": "Key", "icon": "key"}, {"currency": "Money", "icon": "coin"},
                                         {"currency": "Candy", "icon": "candy"}, {"currency": "Money", "icon": "second coin"})");
    EXPECT_EQ(icons.Get(Currency::Money), "coin");
    EXPECT_EQ(icons.Get(Currency::Candy), "candy");
    EXPECT_EQ(icons.Get(Currency::Key), "key");
    EXPECT_FALSE(Logged("CurrencyIcons"));
}

TEST_F(CurrencyIconsTest, ATableWithoutACurrencyIsLoggedByNameAndThatCurrencyGetsNoPicture)
{
    const CurrencyIcons& icons = Load(R"({"currency": "Money", "icon": "coin"})");
    EXPECT_TRUE(Logged("of Candy"));
    EXPECT_TRUE(Logged("of Key"));
    EXPECT_EQ(icons.Get(Currency::Candy), "");
    EXPECT_EQ(icons.Get(Currency::Money), "coin");
}

} // namespace
} // namespace game::testing
