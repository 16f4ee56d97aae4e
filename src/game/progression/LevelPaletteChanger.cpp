/*
 * Moves a stored palette index forward as levels start and dresses the scene in the palette it
 * names. Start reports faulty settings, then UpdatePaletteProgress stores the new count and index,
 * and ChangeLevelPalette reads the index back, gathers the scene's objects and applies
 * surroundings and materials. The two steps meet only in the stored index, so the update has to
 * come first for a new palette to show in the same start.
 */
#include "game/progression/LevelPaletteChanger.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/Saturation.h"

namespace game {

ENGINE_COMPONENT(LevelPaletteChanger)
{
    type.Field("changePaletteLevelStep", &LevelPaletteChanger::changePaletteLevelStep).Field("palettes", &LevelPaletteChanger::palettes);
}

namespace {

void AddChildren(const engine::GameObject& root, std::vector<engine::Ref<engine::GameObject>>& list)
{
    const engine::Transform& parent = root.transform();
    for (int i = 0; i < parent.childCount(); ++i)
        list.emplace_back(&parent.GetChild(i)->gameObject());
}

} // namespace

void LevelPaletteChanger::Start()
{
    if (palettes.empty()) {
        engine::Log::Error("LevelPaletteChanger '{}': palettes is empty; the level keeps the look of its scene", gameObject().name());
        // Returns before anything is stored, so the count and the index keep their values.
        return;
    }
    // Only logged, because the update copes with it: the raised count is at least 1 and so reaches
    // a step of 0 or less every time.
    if (changePaletteLevelStep < 1)
        engine::Log::Error("LevelPaletteChanger '{}': changePaletteLevelStep is {}; the palette changes at every start", gameObject().name(),
                           changePaletteLevelStep);
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        // A reference without a palette is reported but keeps its place in the list, so the
        // indexes of the others do not shift.
        if (const LevelPalette* palette = palettes[i].Get())
            palette->Check();
        else
            engine::Log::Error("LevelPaletteChanger '{}': palettes[{}] names no palette; its turn leaves the scene's look", gameObject().name(), i);
    }
    UpdatePaletteProgress();
    ChangeLevelPalette();
}

std::optional<std::size_t> LevelPaletteChanger::CurrentPaletteIndex() const
{
    const int stored = PreferenceKeys::Read(GameConstants::PrefsCurrentPaletteIndex);
    const std::optional<std::size_t> index = WrappedIndex(stored, palettes.size());
    // The update writes the wrapped index back, so during Start a stray value is warned about once
    // and the second read finds it in range.
    if (index && !IndexInRange(stored, palettes.size()))
        engine::Log::Warning("\"{}\" holds {}, outside the {} palettes of '{}'; playing palette {}", GameConstants::PrefsCurrentPaletteIndex, stored,
                             palettes.size(), gameObject().name(), *index);
    return index;
}

void LevelPaletteChanger::UpdatePaletteProgress()
{
    const std::optional<std::size_t> current = CurrentPaletteIndex();
    if (!current)
        return;
    // A negative count (an edited store) counts as none yet.
    int progress = SaturateToInt32(static_cast<std::int64_t>(std::max(0, PreferenceKeys::Read(GameConstants::PrefsNextPaletteProgress))) + 1);
    std::size_t index = *current;
    // With a step of 3, a stored count of 0 and index 0, the first two starts store 1 and 2 and
    // play palette 0; the third reaches 3, moves to palette 1 and stores 0. After the last palette
    // the index returns to 0.
    if (progress >= changePaletteLevelStep) {
        index = index + 1 == palettes.size() ? 0 : index + 1;
        progress = 0;
    }
    engine::Prefs::SetInt(GameConstants::PrefsNextPaletteProgress, progress);
    engine::Prefs::SetInt(GameConstants::PrefsCurrentPaletteIndex, static_cast<int>(index));
    engine::Log::Info("update palette indexes. progress == {0}. palette index == {1}", progress, index);
}

void LevelPaletteChanger::ChangeLevelPalette()
{
    // Gathered before the palette is looked up, so the three lists are fresh even when no palette
    // is applied.
    CacheObjects();
    const std::optional<std::size_t> index = CurrentPaletteIndex();
    const LevelPalette* palette = index ? palettes[*index].Get() : nullptr;
    if (palette == nullptr)
        return;
    ApplySurroundings(*palette);
    ApplyMaterials(*palette);
}

void LevelPaletteChanger::ApplySurroundings(const LevelPalette& palette) const
{
    engine::RenderSettings& surroundings = engine::RenderSettings::Current();
    surroundings.SetFogColor(palette.fogColor);
    // Unlike the colours, which are set each time, a palette without a sky leaves the skybox of
    // the scene in place.
    if (palette.sky)
        surroundings.SetSkybox(palette.sky.Get());
    surroundings.SetAmbientSkyColor(palette.ambientSkyColor);
    surroundings.SetAmbientGroundColor(palette.ambientGroundColor);
}

void LevelPaletteChanger::ApplyMaterials(const LevelPalette& palette) const
{
    const std::vector<engine::Material*> wallMaterials = palette.WallMaterials();
    // The test keeps the random index away from an empty list. Every wall draws for itself, so
    // walls of one level can differ.
    if (!wallMaterials.empty())
        for (const engine::Ref<engine::GameObject>& wall : walls)
            if (engine::Renderer* renderer = wall ? wall->GetComponent<engine::Renderer>() : nullptr)
                renderer->SetSharedMaterial(wallMaterials[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(wallMaterials.size())))]);

    const std::vector<engine::Material*> cubeMaterials = palette.CubeMaterials();
    if (!cubeMaterials.empty())
        for (const engine::Ref<engine::GameObject>& cube : cubes) {
            // The child count is tested first because GetChild(0) below needs a child. The
            // renderer sits on that child, not on the cube object, and takes the whole material
            // list at once, where a wall takes a single one.
            if (!cube || cube->transform().childCount() == 0)
                continue;
            if (engine::Renderer* renderer = cube->transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>())
                renderer->SetSharedMaterials(cubeMaterials);
        }

    if (engine::Material* groundMaterial = palette.ground.Get())
        for (const engine::Ref<engine::GameObject>& ground : grounds)
            if (engine::Renderer* renderer = ground ? ground->GetComponent<engine::Renderer>() : nullptr)
                renderer->SetSharedMaterial(groundMaterial);
}

// Clearing first keeps a repeated call from listing objects twice. The name parts match anywhere
// in a root's name, with case, and the tests are independent: the children of a root named
// "GroundCubes" land in both cubes and grounds. Only direct children are taken.
void LevelPaletteChanger::CacheObjects()
{
    walls.clear();
    cubes.clear();
    grounds.clear();
    for (const engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        const std::string& name = root->name();
        if (name.find("Decor") != std::string::npos)
            AddChildren(*root, walls);
        if (name.find("Cubes") != std::string::npos)
            AddChildren(*root, cubes);
        if (name.find("Ground") != std::string::npos)
            AddChildren(*root, grounds);
    }
}

} // namespace game
