#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/Assets.h"
#include "engine/render/Mesh.h"

namespace engine {

// One primitive of a model, placed in the model's own space and drawn with the renderer's
// material slot `material`.
struct ModelPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int material = 0;

    [[nodiscard]] glm::mat4 matrix() const;
};

// A simple composite model from data: primitives put together (a barrel, a turret, a house).
//     {"asset": "Model", "parts": [{"shape": "Cylinder", "scale": [1, 0.6, 1], "material": 0}, ...]}
class Model final : public DataAsset {
public:
    std::vector<ModelPart> parts;

    [[nodiscard]] Bounds bounds() const;
};

} // namespace engine
