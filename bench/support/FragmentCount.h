#pragma once

#include <SDL.h>

#include <cstdint>

namespace bench {

// Counts the fragments that pass the depth test between Begin and End, in every pass drawn
// (the shadow map's too), with an occlusion query of the current context: an estimate of the
// fragment work a frame gives the rasteriser. Desktop GL only (OpenGL ES has no such count);
// Ok() is false where the driver lacks it. Counting can slow the drawing it counts: keep it out
// of timed frames.
class FragmentCount {
public:
    FragmentCount() {
        _gen = reinterpret_cast<void (*)(int, unsigned*)>(SDL_GL_GetProcAddress("glGenQueries"));
        _delete = reinterpret_cast<void (*)(int, const unsigned*)>(SDL_GL_GetProcAddress("glDeleteQueries"));
        _begin = reinterpret_cast<void (*)(unsigned, unsigned)>(SDL_GL_GetProcAddress("glBeginQuery"));
        _end = reinterpret_cast<void (*)(unsigned)>(SDL_GL_GetProcAddress("glEndQuery"));
        _result = reinterpret_cast<void (*)(unsigned, unsigned, unsigned*)>(
            SDL_GL_GetProcAddress("glGetQueryObjectuiv"));
        if (Ok()) _gen(1, &_query);
    }
    ~FragmentCount() {
        if (Ok() && _query) _delete(1, &_query);
    }
    FragmentCount(const FragmentCount&) = delete;
    FragmentCount& operator=(const FragmentCount&) = delete;

    bool Ok() const { return _gen && _delete && _begin && _end && _result; }
    void Begin() { _begin(kSamplesPassed, _query); }
    // Waits for the count.
    uint64_t End() {
        _end(kSamplesPassed);
        unsigned count = 0;
        _result(_query, kQueryResult, &count);
        return count;
    }

private:
    static constexpr unsigned kSamplesPassed = 0x8914;
    static constexpr unsigned kQueryResult = 0x8866;
    unsigned _query = 0;
    void (*_gen)(int, unsigned*) = nullptr;
    void (*_delete)(int, const unsigned*) = nullptr;
    void (*_begin)(unsigned, unsigned) = nullptr;
    void (*_end)(unsigned) = nullptr;
    void (*_result)(unsigned, unsigned, unsigned*) = nullptr;
};

}  // namespace bench
