/*
 * Registers models and their parts as data, places each part with a matrix, and measures the box
 * around all parts in model space.
 */
#include "engine/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_RECORD(ModelPart)
{
    type.Field("shape", &ModelPart::shape)
        .Field("position", &ModelPart::position)
        .Field("rotation", &ModelPart::rotation)
        .Field("scale", &ModelPart::scale)
        .Field("material", &ModelPart::material);
}
ENGINE_ASSET(Model) { type.Field("parts", &Model::parts); }

glm::mat4 ModelPart::matrix() const
{
    // Applies right to left: scale, then rotation, then translation, so scaling follows the part's
    // own axes and does not stretch its position.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

Bounds Model::bounds() const
{
    if (parts.empty())
        return {};
    // Starts from the first part so that the origin is not included by accident.
    Bounds total = Mesh::Primitive(parts.front().shape).bounds().Transformed(parts.front().matrix());
    for (const ModelPart& part : parts)
        total.Encapsulate(Mesh::Primitive(part.shape).bounds().Transformed(part.matrix()));
    return total;
}

} // namespace engine
