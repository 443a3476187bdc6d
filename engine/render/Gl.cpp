/*
 * Defines the table of GL function pointers and fills it by asking SDL for each name. The pointers
 * are null until Load runs with a context current, so Load must succeed before the renderer calls
 * through them. The rest tells what kind of context is in use and lets a caller note the current
 * window and context, then put them back.
 */
#include "engine/render/Gl.h"

#include <SDL2/SDL_video.h>

#include <cstring>

#include "engine/platform/Platform.h"

namespace engine::gl {

#define CABYARD_GL_DEFINE(name) decltype(&::gl##name) name = nullptr;
CABYARD_GL_FUNCTIONS(CABYARD_GL_DEFINE)
#undef CABYARD_GL_DEFINE

namespace {
bool loaded = false;
bool es = false;
}  // namespace

bool Load(std::string& missing) {
#define CABYARD_GL_LOAD(name)                                                          \
    name = reinterpret_cast<decltype(&::gl##name)>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                                       \
        missing = "gl" #name;                                                          \
        return false;                                                                  \
    }
    CABYARD_GL_FUNCTIONS(CABYARD_GL_LOAD)
#undef CABYARD_GL_LOAD
    const char* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    // This must follow the table fill, since GetString is itself a loaded pointer. ES version
    // strings begin with these 9 characters.
    es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    loaded = true;
    return true;
}

bool Loaded() {
    return loaded;
}

bool IsEs() {
    return es;
}

bool IsSoftware() {
    const std::string hidden = platform::HiddenRendererName();
    // A non-empty hidden name wins; before Load, GetString is null and the answer is false.
    const char* renderer = !hidden.empty() ? hidden.c_str()
                           : GetString     ? reinterpret_cast<const char*>(GetString(GL_RENDERER))
                                           : nullptr;
    if (!renderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (std::strstr(renderer, name)) return true;
    }
    return false;
}

void* CurrentContext() {
    return SDL_GL_GetCurrentContext();
}

ContextBinding CurrentBinding() {
    return {SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext()};
}

void Restore(const ContextBinding& binding) {
    // A binding taken with no context current restores nothing.
    if (binding.context && SDL_GL_GetCurrentContext() != binding.context) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(binding.window), binding.context);
    }
}

}  // namespace engine::gl
