/*
 * Puts the version prefix in front of two shader bodies, compiles them and links them into one GL
 * program. Build() calls Compile() for each stage and deletes what it has made when a later step
 * fails, handing the driver's log back in the error.
 */
#include "engine/render/Shader.h"

#include <vector>

#include "engine/render/Gl.h"

namespace engine {

std::string ShaderPrefix(bool es) {
    // Both dialects accept precision qualifiers; only ES needs defaults for floats and for the
    // shadow sampler, which has none of its own.
    return es ? "#version 300 es\n"
                "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

namespace {

// Returns 0 on failure, with the driver's log in `log` and the shader object already deleted, so
// the caller has nothing to free.
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
    const GLuint shader = gl::CreateShader(stage);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL counts the terminating zero in the length. A driver without a log may report 0, and
        // one zeroed byte then still reads as an empty string.
        std::vector<char> buffer(size_t(length > 1 ? length : 1), '\0');
        gl::GetShaderInfoLog(shader, length, nullptr, buffer.data());
        log = buffer.data();
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program) gl::DeleteProgram(_program);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                          bool es, std::string& error) {
    // GLSL allows only blank space and comments before #version, so the prefix must come ahead of
    // the body.
    const std::string prefix = ShaderPrefix(es);
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, prefix + std::string(vertexBody), log);
    if (!vertex) {
        error = "shader " + std::string(name) + " (vertex): " + log;
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, prefix + std::string(fragmentBody), log);
    if (!fragment) {
        gl::DeleteShader(vertex);
        error = "shader " + std::string(name) + " (fragment): " + log;
        return false;
    }
    _program = gl::CreateProgram();
    gl::AttachShader(_program, vertex);
    gl::AttachShader(_program, fragment);
    gl::LinkProgram(_program);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = 0;
    gl::GetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl::GetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(size_t(length > 1 ? length : 1), '\0');
        gl::GetProgramInfoLog(_program, length, nullptr, buffer.data());
        error = "shader " + std::string(name) + " (link): " + buffer.data();
        gl::DeleteProgram(_program);
        // Zeroed so the destructor does not delete the same program again.
        _program = 0;
        return false;
    }
    return true;
}

int ShaderProgram::Uniform(const char* name) const {
    // GL gives -1 for a name the linked program does not use, and setting a uniform at -1 is
    // silently ignored.
    return gl::GetUniformLocation(_program, name);
}

}  // namespace engine
