#pragma once

// OpenGL through our own function table, filled from SDL_GL_GetProcAddress once a context is
// current. Call gl::Clear(...) and so on; never the system's gl* symbols, which are not linked.
// Only the renderer's sources include this.

#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL_opengl.h>

#include <string>

// Every function the renderer uses: X(name without the gl prefix).
// clang-format off
#define CABYARD_GL_FUNCTIONS(X)                                                                          \
    X(ActiveTexture) X(AttachShader) X(BindBuffer) X(BindFramebuffer) X(BindRenderbuffer)                \
    X(BindTexture) X(BindVertexArray) X(BlendFunc) X(BlendFuncSeparate) X(BlitFramebuffer) X(BufferData) \
    X(BufferSubData) X(CheckFramebufferStatus) X(Clear) X(ClearColor) X(ColorMask) X(CompileShader)      \
    X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers) X(DeleteFramebuffers)                  \
    X(DeleteProgram) X(DeleteRenderbuffers) X(DeleteShader) X(DeleteTextures) X(DeleteVertexArrays)      \
    X(DepthFunc) X(DepthMask) X(Disable) X(DisableVertexAttribArray) X(DrawArrays) X(DrawBuffers) X(DrawElements)       \
    X(Enable) X(EnableVertexAttribArray) X(Finish) X(FramebufferRenderbuffer) X(FramebufferTexture2D) X(FrontFace)               \
    X(GenBuffers) X(GenFramebuffers) X(GenRenderbuffers) X(GenTextures) X(GenVertexArrays) X(GetError)   \
    X(GetIntegerv) X(GetProgramInfoLog) X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv) X(GetString) \
    X(GetUniformLocation) X(LinkProgram) X(PixelStorei) X(ReadBuffer) X(ReadPixels) X(RenderbufferStorage) X(RenderbufferStorageMultisample)            \
    X(Scissor) X(ShaderSource) X(TexImage2D) X(TexParameteri) X(TexSubImage2D) X(Uniform1f)              \
    X(Uniform1i) X(Uniform2f) X(Uniform3f) X(Uniform4f) X(UniformMatrix3fv) X(UniformMatrix4fv)          \
    X(UseProgram) X(VertexAttrib4f) X(VertexAttribPointer) X(Viewport) X(BindAttribLocation)
// clang-format on

namespace engine::gl {

#define CABYARD_GL_DECLARE(name) extern decltype(&::gl##name) name;
CABYARD_GL_FUNCTIONS(CABYARD_GL_DECLARE)
#undef CABYARD_GL_DECLARE

// Fills the table from the current context; false with the first missing function's name.
bool Load(std::string& missing);
bool Loaded();
// True when the current context is OpenGL ES (shaders then take the ES prefix).
bool IsEs();
// True when the current context draws on the CPU (a software rasteriser, as on machines with no
// graphics hardware), where every pixel of work counts.
bool IsSoftware();

// The context current on this thread (null when none): GPU objects belong to the context that
// made them, and must be deleted there or not at all.
void* CurrentContext();

// Which window and context are current, to put them back after drawing with another one.
struct ContextBinding {
    void* window = nullptr;
    void* context = nullptr;
};
ContextBinding CurrentBinding();
void Restore(const ContextBinding& binding);

}  // namespace engine::gl
