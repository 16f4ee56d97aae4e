/*
 * Checks how an enemy's health colours what its renderers draw. MakeVisual hangs a body with one
 * renderer under a given enemy, points an EnemyHealthVisual at both and leaves the renderer in a
 * field through which the tests read draw colours. One test defeats an enemy and inspects the
 * colour override; the other hurts enemies part way and steps the visual by hand. The enemies
 * share one material, so a tint written into it would show on its neighbours.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/EnemyHealthVisual.h"

namespace game::testing {
namespace {

class HealthVisual : public EnemyFixture {
protected:
    // A visual over one renderer with two material slots of one textured, shaded material.
    EnemyHealthVisual& MakeVisual(EnemyHealth& health)
    {
        shared.SetColor({0.2f, 0.4f, 0.6f, 1});
        shared.SetMainTexture("textures/Skin.png");
        shared.SetColor(EnemyHealthVisual::HighlightColor, {0.5f, 0.5f, 0.5f, 1});
        shared.SetColor(EnemyHealthVisual::ShadowColor, {0.1f, 0.1f, 0.1f, 1});
        engine::GameObject& body = engine::GameObject::Create("Body", &health.transform());
        renderer = &body.AddComponent<engine::MeshRenderer>();
        // Two slots let the tests read DrawColor(0) and DrawColor(1), so a tint that reaches only
        // one of them is noticed.
        renderer->SetSharedMaterials({&shared, &shared});
        EnemyHealthVisual& visual = health.gameObject().AddComponent<EnemyHealthVisual>();
        visual.health = &health;
        visual.defeatedColor = {0.3f, 0.3f, 0.3f, 1};
        visual.renderers = {renderer};
        // The ranges overlap on purpose. Of 100 health, 30 left lies in the first band alone and
        // leans to red, while 10 left lies in both and takes the later entry, blue.
        visual.percentToColor = {{{0, 50}, {1, 0, 0, 1}}, {{0, 20}, {0, 0, 1, 1}}};
        Frames(1);
        return visual;
    }

    engine::Material shared{"Standard"};
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(HealthVisual, DefeatTintsWhatItsRenderersDrawAndNeitherTheSharedMaterialNorAnotherEnemy)
{
    EnemyHealth& defeated = MakeEnemy(10);
    MakeVisual(defeated);
    // The next MakeVisual call overwrites the renderer field, so the first enemy's renderer has to
    // be kept here.
    engine::MeshRenderer* tinted = renderer;
    EnemyHealth& standing = MakeEnemy(10, {4, 1, 0});
    MakeVisual(standing);
    engine::MeshRenderer* other = renderer;

    defeated.TakeDamage(10);

    const engine::Color grey{0.3f, 0.3f, 0.3f, 1};
    const engine::ColorOverride* tint = tinted->colorOverride();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tinted->DrawColor(0), grey);
    EXPECT_EQ(tinted->DrawColor(1), grey);
    EXPECT_EQ(tint->shadow, grey);
    EXPECT_EQ(tint->highlight, engine::Color::white);
    EXPECT_TRUE(tint->hideMainTexture);
    EXPECT_EQ(tinted->sharedMaterial(), &shared) << "no copy of the material";
    EXPECT_TRUE(shared.hasMainTexture());
    EXPECT_EQ(shared.color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(other->colorOverride(), nullptr);
    EXPECT_EQ(other->DrawColor(0), shared.color());
}

struct BandCase {
    const char* name;
    float damage;
    engine::Color towards; // white: no change
};

TEST_F(HealthVisual, UpdateVisualLeansTowardsTheLastBandHoldingTheHealthStrictly)
{
    const BandCase cases[] = {
        {"in no band", 30, engine::Color::white},
        {"on a band's bound", 50, engine::Color::white},
        {"in the first band only", 70, {1, 0, 0, 1}},
        {"in both bands: the last wins", 90, {0, 0, 1, 1}},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyHealth& health = MakeEnemy(100);
        EnemyHealthVisual& visual = MakeVisual(health);
        health.TakeDamage(c.damage);
        // Read after the damage, so that a colour change made by the hit itself is not counted as
        // part of the blend step.
        const engine::Color before = renderer->DrawColor(0);
        visual.UpdateVisual(); // a frame of 1/60 s moves a third of the way
        const engine::Color after = renderer->DrawColor(1);
        if (c.towards == engine::Color::white) {
            EXPECT_EQ(after, before);
        } else {
            // If before.r is the material's 0.2 and the band is red, one step gives 0.2 + 0.8 / 3,
            // about 0.467.
            EXPECT_NEAR(after.r, before.r + (c.towards.r - before.r) / 3.0f, 1e-4f);
            EXPECT_NEAR(after.b, before.b + (c.towards.b - before.b) / 3.0f, 1e-4f);
        }
        // Removed at once so that the next case starts without this enemy. The renderer field must
        // not be read again until MakeVisual refills it.
        engine::DestroyImmediate(&health.gameObject());
    }
}

} // namespace
} // namespace game::testing
