/*
 * Checks that a scene file can create the view by its type name and that the view follows its
 * object's active state.
 */
#include "platform/publisher/CrossPromoView.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class CrossPromoViewTest : public engine::testing::EngineFixture {};

TEST_F(CrossPromoViewTest, ASceneCarriesTheViewAndItIsShownExactlyWhileItsObjectIsActive)
{
    AddScene("Level", R"({"objects": [{"name": "CrossPromo", "active": false, "components": [{"type": "CrossPromoView"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    // The object is loaded inactive, so the search has to include inactive objects to find the
    // view.
    CrossPromoView* view = engine::FindObjectOfType<CrossPromoView>(/*includeInactive=*/true);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsShown());
    view->gameObject().SetActive(true);
    EXPECT_TRUE(view->IsShown());
}

} // namespace
} // namespace platform
