#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/platform/Platform.h"

namespace engine::platform {
namespace {

// Mounted by the page (web/page.js) before main() runs, and filled from the browser's storage.
constexpr const char* kSaveFolder = "/save";

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

std::function<std::string(const std::string&)>& DriverHandler() {
    static std::function<std::string(const std::string&)> handler;
    return handler;
}

// Sizes and modification times of the folder's files: any write changes one of them.
uint64_t FolderFingerprint() {
    uint64_t sum = 1469598103934665603ull;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kSaveFolder, error)) {
        const auto size = entry.file_size(error);
        const auto time = entry.last_write_time(error).time_since_epoch().count();
        for (uint64_t part :
             {uint64_t(size), uint64_t(time), uint64_t(std::hash<std::string>{}(entry.path().string()))})
            sum = (sum ^ part) * 1099511628211ull;
    }
    return sum;
}

void OneFrame() {
    static bool shown = false;
    const bool more = Frame()();
    if (!shown) {
        shown = true;
        // The page takes its loading screen away and notes the time.
        // clang-format off
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
        // clang-format on
    }
    FlushSaveIfChanged();
    if (!more) emscripten_cancel_main_loop();
}

}  // namespace

bool InBrowser() {
    return true;
}

bool HasWorkerThreads() {
    // The page is built without threads (they would need cross-origin isolation of the host).
    return false;
}

std::string HiddenRendererName() {
    // The context's own name for its driver, where the browser shows it (Chromium does).
    // JavaScript, which the C++ formatter would break ("!==" split in two).
    // clang-format off
    char* name = reinterpret_cast<char*>(EM_ASM_INT({
        var gl = typeof GLctx !== 'undefined' ? GLctx : null;
        var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
        return info ? allocateUTF8(String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL))) : 0;
    }));
    // clang-format on
    if (!name) return {};
    std::string text(name);
    std::free(name);
    return text;
}

void RunFrames(const std::function<bool()>& frame) {
    Frame() = frame;
    // 0: at the browser's own display rate; true: the caller's stack stays as it is.
    emscripten_set_main_loop(OneFrame, 0, true);
}

std::filesystem::path PersistentSaveFolder() {
    return kSaveFolder;
}

void FlushSaveIfChanged() {
    static uint64_t written = FolderFingerprint();
    const uint64_t now = FolderFingerprint();
    if (now == written) return;
    written = now;
    // clang-format off
    EM_ASM({ if (Module.cabyardFlushSave) Module.cabyardFlushSave(); });
    // clang-format on
}

void ServeDriverCommands(std::function<std::string(const std::string&)> handler) {
    DriverHandler() = std::move(handler);
}

}  // namespace engine::platform

// The page's entry point for driver commands: one JSON line in, the reply out (valid until the
// next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* cabyard_drive(const char* line) {
    static std::string reply;
    auto& handler = engine::platform::DriverHandler();
    reply = handler ? handler(line ? line : "")
                    : std::string(R"({"ok":false,"error":"the game is still starting"})");
    return reply.c_str();
}
#endif
