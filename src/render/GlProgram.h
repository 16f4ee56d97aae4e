#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace render {

// A linked GLSL 330 core program. Compile and link errors are logged with the program's name
// and leave it invalid; drawing with an invalid program draws nothing.
class GlProgram {
public:
    GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    [[nodiscard]] bool valid() const { return id_ != 0; }
    void Use() const;
    // -1 (and every setter a no-op) for a uniform the program does not have.
    [[nodiscard]] int Location(const char* uniform) const;

    static void Set(int location, float value);
    static void Set(int location, int value);
    static void Set(int location, glm::vec2 value);
    static void Set(int location, glm::vec3 value);
    static void Set(int location, glm::vec4 value);
    static void Set(int location, const glm::mat4& value);
    static void Set(int location, const glm::mat3& value);

private:
    std::string name_;
    unsigned int id_ = 0;
};

} // namespace render
