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

// The leak checker reads every thread's dynamic TLS blocks as roots. After the graphics driver's
// libraries have been loaded and unloaded, one of those entries can be left pointing at nothing,
// and the checker then faults in its own thread at exit ("Tracer caught signal 11"), after the
// test has passed. Without TLS roots it cannot fault there, and it misses no leak: fewer roots
// can only make it report more, never less. What it then reports of the dynamic loader's own
// bookkeeping is suppressed below.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }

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
           "leak:libxcb\n"
           "leak:add_to_global_resize\n"
           "leak:_dl_map_object_deps\n"
           "leak:_dl_new_object\n"
           "leak:dl_open_worker\n"
           "leak:_dlerror_run\n"
           "leak:_dl_exception_create\n";
}
