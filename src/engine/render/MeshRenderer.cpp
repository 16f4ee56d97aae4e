/*
 * Turns a renderer's primitive or model into a list of meshes with matrices and material slots,
 * and measures the world box around them. parts() decides what is drawn, and bounds() is built on
 * the same list so the two agree. Bad model data is logged when the component wakes or the model
 * is set, while parts() applies the same slot fallback silently on each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

// A friend of MeshRenderer, so that registration can reach its private fields.
struct MeshRendererFields {
    static void Describe(TypeBuilder<MeshRenderer>& type)
    {
        type.Base<Renderer>().Field("mesh", &MeshRenderer::mesh_).Field("model", &MeshRenderer::model_);
    }
};

ENGINE_COMPONENT(MeshRenderer) { MeshRendererFields::Describe(type); }

void MeshRenderer::Awake()
{
    Renderer::Awake();
    CheckModel();
}

// Only reports. It compares each slot with what SlotFor makes of it, so the log matches what
// parts() will draw.
void MeshRenderer::CheckModel() const
{
    const Model* shape = model_.Get();
    if (shape == nullptr)
        return;
    if (shape->parts.empty())
        Log::Error("MeshRenderer on '{}': model '{}' has no parts; nothing is drawn", name(), shape->assetPath());
    for (std::size_t i = 0; i < shape->parts.size(); ++i) {
        const int slot = shape->parts[i].material;
        if (SlotFor(slot) != slot)
            Log::Error("MeshRenderer on '{}': part {} of model '{}' wants material slot {} of {}; drawing it with slot 0", name(), i,
                       shape->assetPath(), slot, materialCount());
    }
}

void MeshRenderer::SetMesh(PrimitiveShape shape) { mesh_ = shape; }

void MeshRenderer::SetModel(Model* model)
{
    // Clearing the model also clears the stored path.
    model_ = AssetRef<Model>{model, model != nullptr ? model->assetPath() : std::string()};
    CheckModel();
}

int MeshRenderer::SlotFor(int requested) const
{
    // A renderer without materials counts as having one slot, so slot 0 is not reported as
    // missing. With 3 materials, slots 3 and -1 both become 0.
    const int available = materialCount() > 0 ? materialCount() : 1;
    return requested >= 0 && requested < available ? requested : 0;
}

std::vector<MeshRenderer::DrawPart> MeshRenderer::parts() const
{
    const Model* shape = model_.Get();
    // Only a missing model falls back to the primitive; a model without parts gives an empty list.
    if (shape == nullptr)
        return {DrawPart{&Mesh::Primitive(mesh_), glm::mat4(1.0f), 0}};
    std::vector<DrawPart> drawn;
    drawn.reserve(shape->parts.size());
    for (const ModelPart& part : shape->parts)
        drawn.push_back(DrawPart{&Mesh::Primitive(part.shape), part.matrix(), SlotFor(part.material)});
    return drawn;
}

Bounds MeshRenderer::bounds() const
{
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const std::vector<DrawPart> drawn = parts();
    // Nothing drawn still has a place: a box of no size at the object's position.
    if (drawn.empty())
        return Bounds{transform().position(), transform().position()};
    // Reading right to left, the part is placed within the object first and the object in the
    // world second.
    Bounds world = drawn.front().mesh->bounds().Transformed(toWorld * drawn.front().localMatrix);
    for (const DrawPart& part : drawn)
        world.Encapsulate(part.mesh->bounds().Transformed(toWorld * part.localMatrix));
    return world;
}

} // namespace engine
