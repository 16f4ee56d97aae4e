/*
 * Checks that choosing a character moves it onto the place and moves the other aside, and that
 * unknown text moves neither. The fixture loads a small stage and takes both animators from the
 * controller's own references. Each test calls Choose, waits for the movement to end and compares
 * positions.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/player/ChooseController.h"

namespace game::testing {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Place", "id": "place", "position": [0, 0, 3], "rotation": [0, 180, 0]},
  {"name": "Male", "id": "male", "position": [-2, 0, 0], "components": [{"type": "Animator", "controller": "prefabs/player/HostageAnimator.json"}],
   "children": [{"name": "Body"}]},
  {"name": "Female", "id": "female", "position": [2, 0, 0], "components": [{"type": "Animator", "controller": "prefabs/player/HostageAnimator.json"}],
   "children": [{"name": "Body"}]},
  {"name": "Stage", "components": [{"type": "ChooseController", "choosePlace": {"ref": "place"}, "male": {"ref": "male"}, "female": {"ref": "female"}}]}
]})";

class Choice : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Stage", kScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Stage"));
        Frames(1);
        stage = engine::FindObjectOfType<ChooseController>();
        male = stage->male.Get();
        female = stage->female.Get();
    }
    ChooseController* stage = nullptr;
    engine::Animator* male = nullptr;
    engine::Animator* female = nullptr;
};

TEST_F(Choice, TheChosenCharacterStepsOntoThePlaceAndTheOtherStepsAside)
{
    struct Case {
        const char* character;
        glm::vec3 male;
        glm::vec3 female;
    };
    // The character not chosen moves 3 units outward along x: the female from 2 to 5, the male
    // from -2 to -5.
    for (const Case& c : {Case{"Male", {0, 0, 3}, {5, 0, 0}}, Case{"Female", {-5, 0, 0}, {0, 0, 3}}}) {
        // Loads the stage anew, so the second case starts from the initial positions and the
        // pointers refer to the new objects.
        SetUp();
        stage->Choose(c.character);
        // 62 frames are slightly more than a second at 60 frames a second.
        Frames(62);
        EXPECT_LT(glm::length(male->transform().position() - c.male), 1e-3f) << c.character;
        EXPECT_LT(glm::length(female->transform().position() - c.female), 1e-3f) << c.character;
    }
}

TEST_F(Choice, AnyOtherTextDoesNothing)
{
    // The first two differ from the accepted names only in case, so the match must be
    // case-sensitive.
    for (const char* text : {"male", "FEMALE", "", "Other"}) {
        stage->Choose(text);
        // Waits as long as a real choice takes, so a movement that started late or ran slowly
        // would show.
        Frames(62);
        EXPECT_EQ(male->transform().position(), glm::vec3(-2, 0, 0)) << text;
        EXPECT_EQ(female->transform().position(), glm::vec3(2, 0, 0)) << text;
    }
}

} // namespace
} // namespace game::testing
