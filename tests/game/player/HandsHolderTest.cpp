/*
 * Checks how the player's hands pick a skin, attach to the held gun, move between rest and attack,
 * and take on the gun's element. The stored skin number is read as the rig loads; later changes
 * arrive as hub events for skin or gun. Hands and effects are re-parented as a result, so most
 * checks look at transform parents, local positions and active flags. Attack movement is driven by
 * calling AnimateAttack frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "game/frame/AnimatorHashes.h"
#include "game/player/HandsEffectsHolder.h"
#include "game/player/PlayerRig.h"
#include "game/player/SkinnedHands.h"

namespace game::testing {
namespace {

class Hands : public PlayerScene {
protected:
    void LoadRig()
    {
        Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{0, 0, 4}}}});
        // Gives the starting gun time to finish rising, so positions measured afterwards are not
        // still changing with it.
        Frames(15);
    }
    // The rig's skins: Standard first, then Beast.
    [[nodiscard]] SkinnedHands& Skin(HandsSkin skin) const { return *hands->hands.at(skin == HandsSkin::Standard ? 0 : 1).Get(); }
    // Compared through the shared material, so the tests see which material the part refers to
    // without creating a copy.
    [[nodiscard]] static engine::Renderer& Part(SkinnedHands& skin, const char* name)
    {
        return *skin.transform().Find(name)->GetComponent<engine::MeshRenderer>();
    }
    [[nodiscard]] static engine::GameObject& Glow(RecordingGun& gun) { return *gun.GetComponent<HandsEffectsHolder>()->effects[0].Get(); }
    [[nodiscard]] static engine::Animator& Controller(SkinnedHands& skin) { return *skin.hands[0].Get(); }
};

// Covers no stored value, the two skins the rig has, and numbers that match neither, including a
// negative one. The latter must fall back to Standard instead of leaving the player without hands.
TEST_F(Hands, TheStoredSkinIsShownAndAnyOtherNumberShowsStandard)
{
    struct Case {
        std::optional<int> stored;
        const char* shown;
    };
    for (const Case& c : {Case{std::nullopt, "StandardHands"}, Case{1, "BeastHands"}, Case{0, "StandardHands"}, Case{9, "StandardHands"},
                          Case{42, "StandardHands"}, Case{-3, "StandardHands"}, Case{5, "StandardHands"}}) {
        // Clears the previous row's number; the row without one depends on the key being absent.
        engine::Prefs::DeleteAll();
        if (c.stored)
            engine::Prefs::SetInt("LastSelectedHandSkin", *c.stored);
        LoadRig();
        ASSERT_NE(hands->currentHands(), nullptr);
        EXPECT_EQ(hands->currentHands()->gameObject().name(), c.shown) << c.stored.value_or(-100);
        // The right current skin is not enough: another skin left active would be drawn over it,
        // so active objects are counted too.
        int shownCount = 0;
        for (const auto& skin : hands->hands)
            shownCount += skin->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(shownCount, 1) << "exactly one skin is shown";
    }
}

TEST_F(Hands, ANewSkinIsShownOnTheHeldGunAtRest)
{
    LoadRig();
    SkinnedHands& standard = Skin(HandsSkin::Standard);
    SkinnedHands& beast = Skin(HandsSkin::Beast);
    RecordingGun& fire = GunOf(GunType::FireGun);
    EXPECT_EQ(standard.transform().parent(), &fire.transform());

    hub->OnChangeHandSkin.Raise(HandsSkin::Beast);
    // No frame runs between the event and these checks, so the exchange of skins and parents has
    // to be immediate. The move to the resting place is what takes time.
    EXPECT_FALSE(standard.gameObject().activeSelf());
    EXPECT_TRUE(beast.gameObject().activeSelf());
    EXPECT_EQ(hands->currentHands(), &beast);
    EXPECT_EQ(beast.transform().parent(), &fire.transform()) << "the holder re-attaches the new hands";
    // The glow belongs to the gun but hangs on the hands while the gun is held, so it must leave
    // the old skin together with the parent change.
    EXPECT_EQ(Glow(fire).transform().parent(), &beast.transform().Find("Place")->gameObject().transform());
    Frames(40);
    // Local positions can be compared because the hands and IdlePlace are both children of the
    // gun.
    const glm::vec3 idle = fire.transform().Find("IdlePlace")->localPosition();
    EXPECT_LT(glm::length(beast.transform().localPosition() - idle), 1e-4f);
}

TEST_F(Hands, AttackingMovesTheHandsToTheActionPlaceAndASkinChangeBringsThemBackToRest)
{
    LoadRig();
    RecordingGun& fire = GunOf(GunType::FireGun);
    SkinnedHands& standard = Skin(HandsSkin::Standard);
    const glm::vec3 action = fire.transform().Find("ActionPlace")->position();
    const float before = glm::length(standard.transform().position() - action);
    hands->AnimateAttack();
    // A single call already moves the hands, before a frame has run.
    EXPECT_LT(glm::length(standard.transform().position() - action), before);
    EXPECT_FLOAT_EQ(Controller(standard).GetFloat(AnimatorHashes::GeneralHandsPose), 1.0f);
    // AnimateAttack is repeated on each frame, since one call makes one step towards the action
    // place.
    for (int frame = 0; frame < 90; ++frame) {
        hands->AnimateAttack();
        Frames(1);
    }
    EXPECT_LT(glm::length(standard.transform().position() - action), 1e-3f) << "the idle move does not pull them back";

    hub->OnChangeHandSkin.Raise(HandsSkin::Beast);
    SkinnedHands& beast = Skin(HandsSkin::Beast);
    // The old hands were left in the attack pose, with the value at 1; it must not be handed on to
    // the new ones.
    EXPECT_FLOAT_EQ(Controller(beast).GetFloat(AnimatorHashes::GeneralHandsPose), 0.0f) << "the new hands start at rest";
    Frames(40);
    const glm::vec3 idle = fire.transform().Find("IdlePlace")->position();
    EXPECT_LT(glm::length(beast.transform().position() - idle), 1e-3f);
    // Measured again from the new hands at rest, so the next step is compared with their own
    // starting distance.
    const float fromAction = glm::length(beast.transform().position() - action);
    hands->AnimateAttack();
    EXPECT_LT(glm::length(beast.transform().position() - action), fromAction) << "the next attack frame reaches out again";
}

TEST_F(Hands, AShotFiresTheTapTriggerOnEveryController)
{
    LoadRig();
    SkinnedHands& standard = Skin(HandsSkin::Standard);
    hands->AnimateShot();
    Frames(2);
    const engine::Animator& controller = Controller(standard);
    // Two frames after the trigger the controller may still be blending, in which case Tap is the
    // next state and not yet the current one.
    EXPECT_TRUE(controller.GetCurrentAnimatorStateInfo(0).IsName("Tap") || controller.GetNextAnimatorStateInfo(0).IsName("Tap"));
}

TEST_F(Hands, SwitchingElementsMovesTheEffectsAndRecoloursTheHands)
{
    LoadRig();
    RecordingGun& fire = GunOf(GunType::FireGun);
    RecordingGun& ice = GunOf(GunType::IceGun);
    SkinnedHands& standard = Skin(HandsSkin::Standard);
    engine::Material gloveLeather("Standard");
    // The texture makes the glove the special case: untextured parts can swap their material, but
    // doing that here would lose the leather.
    gloveLeather.SetMainTexture("leather");
    Part(standard, "Glove").SetSharedMaterial(&gloveLeather);
    hub->OnChangeHandSkin.Raise(HandsSkin::Standard); // re-attach, so the glove takes the fire colour

    hub->OnChangeGun.Raise(GunType::IceGun);
    Frames(15);
    const engine::Material& icePower = *ice.GetComponent<HandsEffectsHolder>()->powerMaterial.Get();
    EXPECT_EQ(Glow(fire).transform().parent(), &fire.transform()) << "the fire effect goes back under its gun";
    // An effect that returns to its gun is also switched off, so the two elements do not glow
    // together.
    EXPECT_FALSE(Glow(fire).activeSelf());
    EXPECT_EQ(Glow(ice).transform().parent(), &standard.transform().Find("Place")->gameObject().transform());
    EXPECT_TRUE(Glow(ice).activeSelf());
    EXPECT_EQ(Glow(ice).transform().localPosition(), glm::vec3(0.0f));

    // Compares addresses: the palm must refer to the element's material itself, not to a
    // lookalike.
    EXPECT_EQ(Part(standard, "Palm").sharedMaterial(), &icePower) << "a part without texture takes the element's material";
    const engine::Material& glove = *Part(standard, "Glove").sharedMaterial();
    EXPECT_EQ(glove.mainTexture(), "leather") << "a textured part keeps its texture";
    EXPECT_EQ(glove.color(), icePower.color()) << "and takes the element's colour";
    // The leather material could be shared by other renderers, so tinting it in place would
    // recolour those too. White shows that it was left alone.
    EXPECT_EQ(gloveLeather.color(), engine::Color::white) << "on its own copy of the material";
}

} // namespace
} // namespace game::testing
