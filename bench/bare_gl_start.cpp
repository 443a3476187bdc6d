// The floor of the game's cold start: a plain SDL2 + OpenGL program that opens a window of the
// game's size with the same context settings, compiles and links the same three shader programs,
// draws once with each (a software driver builds a program's code at its first draw) and presents
// that first frame, then quits. None of our code but the shaders' text is in it. bench/program-timings
// times it against the game's own start to its first drawn frame.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/render/ShaderSources.h"

namespace {

constexpr unsigned kVertexShader = 0x8B31;
constexpr unsigned kFragmentShader = 0x8B30;
constexpr unsigned kTriangles = 0x0004;
constexpr unsigned kColorBufferBit = 0x00004000;
constexpr unsigned kDepthBufferBit = 0x00000100;

template <typename F>
F Load(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

}  // namespace

int main(int, char**) {
    // Initialise: video, a hidden window and a 3.3 core context as the game asks for them.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_gl_start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 975,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_gl_start: %s\n", SDL_GetError());
        return 1;
    }
    auto createShader = Load<unsigned (*)(unsigned)>("glCreateShader");
    auto shaderSource = Load<void (*)(unsigned, int, const char* const*, const int*)>("glShaderSource");
    auto compileShader = Load<void (*)(unsigned)>("glCompileShader");
    auto createProgram = Load<unsigned (*)()>("glCreateProgram");
    auto attachShader = Load<void (*)(unsigned, unsigned)>("glAttachShader");
    auto linkProgram = Load<void (*)(unsigned)>("glLinkProgram");
    auto useProgram = Load<void (*)(unsigned)>("glUseProgram");
    auto genVertexArrays = Load<void (*)(int, unsigned*)>("glGenVertexArrays");
    auto bindVertexArray = Load<void (*)(unsigned)>("glBindVertexArray");
    auto drawArrays = Load<void (*)(unsigned, int, int)>("glDrawArrays");
    auto clearColor = Load<void (*)(float, float, float, float)>("glClearColor");
    auto clear = Load<void (*)(unsigned)>("glClear");
    auto finish = Load<void (*)()>("glFinish");

    // The first frame: the three programs built and used once, then shown.
    unsigned array = 0;
    genVertexArrays(1, &array);
    bindVertexArray(array);
    clearColor(0.62f, 0.78f, 0.93f, 1.0f);
    clear(kColorBufferBit | kDepthBufferBit);
    const char* const pairs[3][2] = {{engine::shaders::litVertex, engine::shaders::litFragment},
                                     {engine::shaders::shadowVertex, engine::shaders::shadowFragment},
                                     {engine::shaders::spriteVertex, engine::shaders::spriteFragment}};
    for (const auto& pair : pairs) {
        const unsigned program = createProgram();
        for (int stage = 0; stage < 2; ++stage) {
            const std::string source = std::string("#version 330 core\n") + pair[stage];
            const char* text = source.c_str();
            const unsigned shader = createShader(stage == 0 ? kVertexShader : kFragmentShader);
            shaderSource(shader, 1, &text, nullptr);
            compileShader(shader);
            attachShader(program, shader);
        }
        linkProgram(program);
        useProgram(program);
        drawArrays(kTriangles, 0, 3);
    }
    SDL_GL_SwapWindow(window);
    finish();

    // Shut down.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
