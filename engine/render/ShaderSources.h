#pragma once

namespace engine::shaders {

// Bodies without the version line (see ShaderPrefix).
extern const char* const litVertex;
extern const char* const litFragment;
extern const char* const shadowVertex;
extern const char* const shadowFragment;
extern const char* const spriteVertex;
extern const char* const spriteFragment;

}  // namespace engine::shaders
