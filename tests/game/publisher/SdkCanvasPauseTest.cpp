/*
 * Pauses the game on behalf of two objects and checks that the canvas above the SdkCanvasPause
 * component has no raycaster until both have resumed. A pause belongs to the object that announced
 * it, so ending one leaves the other in force.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Canvas.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/publisher/SdkCanvasPause.h"

namespace game::testing {
namespace {

constexpr const char* kLevel = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"}],
   "children": [{"name": "Guard", "components": [{"type": "SdkCanvasPause"}]}]}]})";

class CanvasPause : public GameFixture {};

TEST_F(CanvasPause, TheCanvasIgnoresTouchesUntilTheLastAnnouncedPauseEnds)
{
    AddScene("Level", kLevel);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    Frames(1);
    Observer* hub = Observer::Instance();
    const engine::Canvas* canvas = engine::FindObjectOfType<engine::Canvas>();
    // Without a raycaster at the start, finding none during the pause would prove nothing.
    ASSERT_NE(canvas->raycaster(), nullptr);

    engine::GameObject& ad = engine::GameObject::Create("Ad");
    engine::GameObject& report = engine::GameObject::Create("Report");
    hub->PauseGame(report);
    EXPECT_EQ(canvas->raycaster(), nullptr);
    hub->PauseGame(ad);
    // The report paused first and also resumes first, so pauses may overlap and need not end in
    // reverse order.
    hub->ResumeGame(report);
    EXPECT_EQ(canvas->raycaster(), nullptr) << "the ad is still open";
    hub->ResumeGame(ad);
    EXPECT_NE(canvas->raycaster(), nullptr);
}

} // namespace
} // namespace game::testing
