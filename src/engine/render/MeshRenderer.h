#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Assets.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh at its object's transform: one procedural primitive, or a composite model from
// data when one is set (the model then takes the place of the primitive).
//     {"type": "MeshRenderer", "mesh": "Sphere", "materials": ["materials/Enemy.json"]}
//     {"type": "MeshRenderer", "model": "models/Barrel.json", "materials": [...]}
class MeshRenderer final : public Renderer {
public:
    struct DrawPart {
        const Mesh* mesh;
        glm::mat4 localMatrix; // within the object
        int materialSlot;
    };

    [[nodiscard]] PrimitiveShape mesh() const { return mesh_; }
    void SetMesh(PrimitiveShape shape);
    [[nodiscard]] const Model* model() const { return model_.Get(); }
    // nullptr goes back to the primitive. The model must outlive the renderer (assets do).
    void SetModel(Model* model);

    // What to draw, in order. A model part whose material slot does not exist draws slot 0.
    [[nodiscard]] std::vector<DrawPart> parts() const;
    // The world-space box around everything drawn.
    [[nodiscard]] Bounds bounds() const;

protected:
    void Awake() override;

private:
    friend struct MeshRendererFields;

    [[nodiscard]] int SlotFor(int requested) const;
    void CheckModel() const;

    PrimitiveShape mesh_ = PrimitiveShape::Box;
    AssetRef<Model> model_;
};

} // namespace engine
