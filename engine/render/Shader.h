#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The first lines of every shader: desktop GLSL 3.30 or GLSL ES 3.00, so one source serves both.
std::string ShaderPrefix(bool es);

// A linked GPU program. Needs the context current from creation to destruction.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the compiler's log (naming the shader) on failure.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, bool es,
               std::string& error);
    uint32_t Handle() const { return _program; }
    int Uniform(const char* name) const;
    // Forgets the program without deleting it: its context is gone or not current.
    void Abandon() { _program = 0; }

private:
    uint32_t _program = 0;
};

}  // namespace engine
