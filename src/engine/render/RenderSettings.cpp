/*
 * Describes the scene's look settings to the type registry and finds the component that holds
 * them. Current() relies on Find() and creates a component only when the search fails, so later
 * calls in that scene can find the one it made.
 */
#include "engine/render/RenderSettings.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

struct RenderSettingsFields {
    static void Describe(TypeBuilder<RenderSettings>& type)
    {
        type.Field("fog", &RenderSettings::fog_)
            .Field("fogColor", &RenderSettings::fogColor_)
            .Field("fogDensity", &RenderSettings::fogDensity_)
            .Field("skybox", &RenderSettings::skybox_)
            .Field("ambientSkyColor", &RenderSettings::ambientSkyColor_)
            .Field("ambientGroundColor", &RenderSettings::ambientGroundColor_);
    }
};

ENGINE_COMPONENT(RenderSettings) { RenderSettingsFields::Describe(type); }

RenderSettings* RenderSettings::Find()
{
    // The first match in root order wins, so a second settings component further on is ignored.
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (RenderSettings* found = root->GetComponentInChildren<RenderSettings>())
            return found;
    return nullptr;
}

RenderSettings& RenderSettings::Current()
{
    if (RenderSettings* found = Find())
        return *found;
    return GameObject::Create("RenderSettings").AddComponent<RenderSettings>();
}

void RenderSettings::SetSkybox(Material* material)
{
    // The reference keeps the asset path beside the pointer; the test is there because null has no
    // path to read.
    skybox_ = AssetRef<Material>{material, material != nullptr ? material->assetPath() : std::string()};
}

} // namespace engine
