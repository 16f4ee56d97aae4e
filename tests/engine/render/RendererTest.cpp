/*
 * Checks how mesh renderers hold and draw their materials. The fixture loads two renderers that
 * name the same material in slot 0, so a change made through one can be compared with the shared
 * asset and with the other renderer. Asking for a renderer's own material puts an instance into
 * its slot, while a colour override changes the drawn colour and leaves the slots alone. The last
 * two tests load scenes of their own and look their renderers up again by name.
 */
#include <gtest/gtest.h>

#include "RenderTestData.h"
#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

class RendererTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Must come before the scene load, because the material paths in the scene are relative to
        // this root.
        Content::SetRoot(RenderTestContent());
        AddScene("Props", R"({"objects": [
            {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "materials": ["materials/Toon.json", "materials/Stone.json"]}]},
            {"name": "B", "components": [{"type": "MeshRenderer", "materials": ["materials/Toon.json"]}]}
        ]})");
        EXPECT_TRUE(SceneManager::LoadSceneNow("Props"));
        a = Find("A");
        b = Find("B");
    }

    // Returns the first renderer whose name matches, or null. Without the inactive-included
    // argument the search covers active objects only, so a hidden renderer would come back as null
    // too.
    static MeshRenderer* Find(const std::string& name)
    {
        for (MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>())
            if (renderer->name() == name)
                return renderer;
        return nullptr;
    }

    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

TEST_F(RendererTest, RenderersNamingTheSameMaterialShareOneAsset)
{
    // Stops the test here if the fixture's scene did not give both renderers, before the pointers
    // are used.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Addresses are compared, not contents, so two equal copies of the material would fail.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial(), Content::Asset<Material>("materials/Toon.json"));
    ASSERT_EQ(a->materialCount(), 2);
    EXPECT_EQ(a->sharedMaterials()[1]->shader(), "Standard");
}

TEST_F(RendererTest, ARenderersOwnMaterialIsACopyThatChangesOnlyThatRenderer)
{
    // Taken before material() is called: afterwards slot 0 holds the instance, and
    // sharedMaterial() no longer leads to the asset.
    Material* asset = a->sharedMaterial();
    Material& own = a->material();

    EXPECT_NE(&own, asset);
    EXPECT_EQ(&a->material(), &own) << "asked again, the same instance";
    EXPECT_EQ(a->sharedMaterial(), &own) << "the renderer now draws its instance";
    EXPECT_EQ(own.shader(), "Toon");
    EXPECT_EQ(own.GetColor("_SColor"), asset->GetColor("_SColor"));

    // One colour and one texture change on the instance; the asset must keep both of its values,
    // and B, which still points at the asset, must not notice.
    own.SetColor(Color::red);
    own.SetMainTexture("");
    EXPECT_EQ(asset->color(), (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_TRUE(asset->hasMainTexture());
    EXPECT_EQ(b->sharedMaterial(), asset);
    EXPECT_EQ(&a->DrawMaterial(0), &own);
}

TEST_F(RendererTest, MaterialsGivesOneInstancePerSlotAndSettingASharedMaterialDropsTheInstance)
{
    // One call makes an instance for both slots, so neither pointer may be the cached asset.
    const std::vector<Material*> instances = a->materials();
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_NE(instances[0], Content::Asset<Material>("materials/Toon.json"));
    EXPECT_NE(instances[1], Content::Asset<Material>("materials/Stone.json"));
    for (Material* instance : instances)
        instance->SetColor("_HColor", Color::white);
    EXPECT_EQ(Content::Asset<Material>("materials/Toon.json")->GetColor("_HColor"), (Color{0.9f, 0.9f, 0.9f, 1}));

    Material* stone = Content::Asset<Material>("materials/Stone.json");
    // Replaces slot 0 alone. The instance in slot 1 stays in use, so its pointer must still be the
    // one returned above.
    a->SetSharedMaterial(stone);
    EXPECT_EQ(a->sharedMaterial(), stone);
    EXPECT_EQ(a->sharedMaterials()[1], instances[1]) << "only slot 0 changed";

    // B starts with one slot; assigning a list of two also changes the slot count, and the same
    // asset may fill several slots.
    b->SetSharedMaterials({stone, stone});
    EXPECT_EQ(b->materialCount(), 2);
    EXPECT_EQ(b->sharedMaterials()[1], stone);
}

TEST_F(RendererTest, ACopiedRendererSharesTheOriginalsSharedMaterialNotItsInstance)
{
    // Gives A an instance before it is copied. The copy must still get the asset, so the renderer
    // has to remember which asset its instance came from.
    a->material().SetColor(Color::blue);
    GameObject& copy = Instantiate(a->gameObject());
    auto* copied = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sharedMaterial(), Content::Asset<Material>("materials/Toon.json"));
    EXPECT_EQ(copied->mesh(), PrimitiveShape::Sphere);
}

TEST_F(RendererTest, AColourOverrideChangesOnlyItsOwnRendererWithoutACopyAndIsNotInstantiated)
{
    Material* toon = Content::Asset<Material>("materials/Toon.json");
    // Kept by value, so that a change to the asset itself would show in the comparison below.
    const Color toonColor = toon->color();
    // The override sits on the renderer and not in a material, so one red covers both slots of A
    // while the asset and B keep their colour.
    ColorOverride& tint = a->OverrideColors();
    tint.Replace(Color::red);
    tint.hideMainTexture = true;

    EXPECT_EQ(a->DrawColor(0), Color::red);
    EXPECT_EQ(a->DrawColor(1), Color::red) << "every slot";
    EXPECT_EQ(a->sharedMaterial(), toon) << "no instance was made";
    EXPECT_EQ(toon->color(), toonColor);
    EXPECT_TRUE(toon->hasMainTexture());
    EXPECT_EQ(b->colorOverride(), nullptr);
    EXPECT_EQ(b->DrawColor(0), toonColor);

    // The override is still set on A at this point, so a null on the copy shows it was left
    // behind.
    GameObject& copy = Instantiate(a->gameObject());
    EXPECT_EQ(copy.GetComponent<MeshRenderer>()->colorOverride(), nullptr);

    // With the override gone the drawn colour comes from the slot's material again; nothing in the
    // material had to be restored.
    a->ClearColorOverride();
    EXPECT_EQ(a->DrawColor(0), toonColor);
}

TEST_F(RendererTest, NamedPropertiesAreReadAddedAndChangedByName)
{
    Material& m = *Content::Asset<Material>("materials/Toon.json");
    EXPECT_EQ(m.GetColor("_HColor"), (Color{0.9f, 0.9f, 0.9f, 1}));
    EXPECT_EQ(m.GetTexture("_EmissionMap"), "textures/Glow.png");
    EXPECT_EQ(m.mainTexture(), "textures/Skin.png");
    // A colour the material does not have reads as clear instead of failing, so HasProperty is the
    // way to tell a missing colour from one set to clear.
    EXPECT_FALSE(m.HasProperty("_OutlineColor"));
    EXPECT_EQ(m.GetColor("_OutlineColor"), Color::clear);

    // Edits go to a clone, because the asset is shared through Content. Setting a colour that is
    // missing adds it, and the clone's name gets a suffix that marks it as an instance.
    auto own = m.Clone();
    own->SetColor("_OutlineColor", Color::black);
    own->SetTexture("_EmissionMap", "");
    own->SetColor(Color::green);
    EXPECT_TRUE(own->HasProperty("_OutlineColor"));
    EXPECT_EQ(own->GetTexture("_EmissionMap"), "");
    EXPECT_EQ(own->color(), Color::green);
    EXPECT_EQ(own->name(), "materials/Toon.json (Instance)");
}

TEST_F(RendererTest, AMaterialWithoutAShaderOrAnEmptySlotIsLoggedAndDrawnWithAFallback)
{
    // Drops earlier messages, so the checks below can only be met by this scene's load.
    Log::ClearRecent();
    // Three cases: a material file without a shader, a slot that holds null, and a renderer with
    // no slots. Only the first two are logged as errors.
    AddScene("Broken", R"({"objects": [
        {"name": "Shaderless", "components": [{"type": "MeshRenderer", "materials": ["materials/NoShader.json"]}]},
        {"name": "Empty", "components": [{"type": "MeshRenderer", "materials": [null]}]},
        {"name": "Bare", "components": [{"type": "MeshRenderer"}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Broken"));

    EXPECT_TRUE(Log::Contains(LogType::Error, "'Shaderless'"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "materials/NoShader.json"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Empty'"));
    EXPECT_FALSE(Log::Contains(LogType::Error, "'Bare'")) << "no slots is not an error";
    EXPECT_EQ(Find("Shaderless")->DrawMaterial(0).shaderOrFallback(), Material::kFallbackShader);
    // The null slot and the missing slot both draw the one default material, compared by address.
    // The shaderless material is different: only its shader name falls back.
    EXPECT_EQ(&Find("Empty")->DrawMaterial(0), &Material::Default());
    EXPECT_EQ(&Find("Bare")->DrawMaterial(0), &Material::Default());
}

TEST_F(RendererTest, AModelDrawsItsPartsWithTheirSlotsAndABadSlotFallsBackToTheFirst)
{
    Log::ClearRecent();
    AddScene("Barrels", R"({"objects": [
        {"name": "Barrel", "position": [10, 0, 0], "components": [{"type": "MeshRenderer", "model": "models/Barrel.json",
                                                                   "materials": ["materials/Stone.json", "materials/Toon.json"]}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Barrels"));
    MeshRenderer* barrel = Find("Barrel");
    ASSERT_NE(barrel, nullptr);

    const auto parts = barrel->parts();
    ASSERT_EQ(parts.size(), 3u);
    // Meshes are compared by address, so a part that names a primitive must use the shared
    // primitive mesh and not build its own.
    EXPECT_EQ(parts[0].mesh, &Mesh::Primitive(PrimitiveShape::Cylinder));
    EXPECT_EQ(parts[1].materialSlot, 1);
    // The renderer has two materials, so valid slots are 0 and 1. The part that asks for slot 7 is
    // logged and drawn with slot 0.
    EXPECT_EQ(parts[2].materialSlot, 0);
    EXPECT_TRUE(Log::Contains(LogType::Error, "slot 7"));

    // Bounds are in world space and cover every part: the object stands at x = 10, which is where
    // the centre must be.
    const Bounds bounds = barrel->bounds();
    EXPECT_NEAR(bounds.min.y, -2.5f, 1e-4f); // the sphere hangs lowest
    EXPECT_NEAR(bounds.max.y, 1.5f, 1e-4f);  // the box sits on top
    EXPECT_NEAR(bounds.center().x, 10.0f, 1e-4f);
}

} // namespace
} // namespace engine::testing
