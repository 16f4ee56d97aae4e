#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace render {

// What every pass of one camera's picture shares.
struct ViewSetup {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.0f; // 0: no fog

    [[nodiscard]] static ViewSetup Of(const engine::Camera& camera);
};

} // namespace render
