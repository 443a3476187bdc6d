// Linked into every test program: the environment every test runs in, whether ctest or a
// developer starts the program: no display, no sound device, the shipped assets, a throwaway
// home for anything that would otherwise land in the player's data folder.
#include <cstdlib>
#include <string>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("CABYARD_DATA", CABYARD_TEST_SOURCE_DIR "/assets", 0);
        setenv("CABYARD_BINARY_DIR", CABYARD_TEST_BINARY_DIR, 0);
        setenv("XDG_DATA_HOME", CABYARD_TEST_BINARY_DIR "/test-home", 1);
        // The software rasteriser otherwise starts a pool of worker threads and a shader-cache
        // thread in every test program; our test frames are tiny, and one thread draws them as
        // fast without the threads to start, stop and stop again for the leak check.
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    }
};

const TestEnvironment environment;

}  // namespace

// The sanitizer follows each dynamic TLS block the loader hands out, for the leak checker to
// scan. The graphics driver's libraries are loaded and unloaded, and that record can be left with
// a block that is no longer there; the leak checker then faults in its own thread at exit
// ("Tracer caught signal 11"), after the test has passed. Not following those blocks, the
// checker still scans every thread's static TLS and the loader's own allocations.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Leaks inside the system's graphics, audio and desktop libraries are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX\n"
           "leak:libEGL\n"
           "leak:libGL\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libdbus\n"
           "leak:libSDL2\n"
           "leak:libfontconfig\n"
           "leak:libX11\n"
           "leak:libxcb\n";
}
