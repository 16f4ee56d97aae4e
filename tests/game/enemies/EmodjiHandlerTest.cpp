/*
 * Builds an enemy with an emoji handler and five child objects, then checks which of them are
 * active after SetEmodji() and while the event is off. The children are wired to the handler by
 * their place in the faces list.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/enemies/EmodjiHandler.h"

namespace game::testing {
namespace {

class Emoji : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::GameObject& enemy = engine::GameObject::Create("Enemy");
        // Kept inactive until the fields below are set, so the handler starts with its faces in
        // place.
        enemy.SetActive(false);
        handler = &enemy.AddComponent<EmodjiHandler>();
        // The order of the names matters: the assignments below and the tests go by index.
        for (const char* name : {"Angry", "Damaged", "Defeated", "Valentined", "Rim"})
            faces.push_back(&engine::GameObject::Create(name, &enemy.transform()));
        handler->angry = faces[0];
        handler->damaged = faces[1];
        handler->defeated = faces[2];
        handler->_valentined = faces[3];
        handler->_valentineRim = faces[4];
        enemy.SetActive(true);
        Frames(1);
    }
    EmodjiHandler* handler = nullptr;
    std::vector<engine::GameObject*> faces;
};

TEST_F(Emoji, ExactlyTheChosenEmojiShows)
{
    handler->SetEmodji(Emodji::Valentined);
    // The rim at index 4 is left out, as it isn't one of the four emojis to choose from.
    EXPECT_EQ(std::vector<bool>({faces[0]->activeSelf(), faces[1]->activeSelf(), faces[2]->activeSelf(), faces[3]->activeSelf()}),
              std::vector<bool>({false, false, false, true}));
    handler->SetEmodji(Emodji::Damaged);
    EXPECT_EQ(std::vector<bool>({faces[0]->activeSelf(), faces[1]->activeSelf(), faces[2]->activeSelf(), faces[3]->activeSelf()}),
              std::vector<bool>({false, true, false, false}));
}

TEST_F(Emoji, TheValentineDecorationIsHiddenWhileTheEventIsOff) { EXPECT_FALSE(faces[4]->activeSelf()); }

} // namespace
} // namespace game::testing
