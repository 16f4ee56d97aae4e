/*
 * Builds an OpenGL program from a vertex and a fragment source and sets its uniforms. The
 * constructor compiles both stages, links them and stores the id only when everything succeeded;
 * failures are logged under the program's name and leave no program behind. Callers look up
 * locations once there is a program, then call Use before Set, because Set writes to whichever
 * program is current.
 */
#include "render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace render {

namespace {

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // An object without a log reports length 0; one character is still allocated so the buffer is
    // never empty.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(const std::string& name, GLenum stage, std::string_view source)
{
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    // A string_view need not end in a zero, so GL gets the length explicitly.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::Log::Error("Shader '{}' ({} stage) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                           InfoLog(shader, false));
        glDeleteShader(shader);
        // GL never gives 0 to a real shader, so the constructor can take it as failure.
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource) : name_(std::move(name))
{
    const GLuint vertex = Compile(name_, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so errors in both show up in one run.
    if (vertex != 0 && fragment != 0) {
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE)
            id_ = program;
        else {
            engine::Log::Error("Shader '{}' does not link: {}", name_, InfoLog(program, true));
            glDeleteProgram(program);
        }
    }
    // The linked program keeps its code; GL holds a deleted shader until the program it is
    // attached to goes.
    if (vertex != 0)
        glDeleteShader(vertex);
    if (fragment != 0)
        glDeleteShader(fragment);
}

GlProgram::~GlProgram()
{
    if (id_ != 0)
        glDeleteProgram(id_);
}

void GlProgram::Use() const { glUseProgram(id_); }

// GL ignores values set at location -1, so a missing uniform needs no check by the caller.
int GlProgram::Location(const char* uniform) const { return id_ == 0 ? -1 : glGetUniformLocation(id_, uniform); }

void GlProgram::Set(int location, float value) { glUniform1f(location, value); }
void GlProgram::Set(int location, int value) { glUniform1i(location, value); }
void GlProgram::Set(int location, glm::vec2 value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, glm::vec3 value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, glm::vec4 value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
// GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
void GlProgram::Set(int location, const glm::mat4& value) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value)); }
void GlProgram::Set(int location, const glm::mat3& value) { glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value)); }

} // namespace render
