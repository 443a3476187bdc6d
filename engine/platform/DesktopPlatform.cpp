/*
 * Desktop versions of the platform calls: RunFrames blocks in a plain loop until the frame
 * function returns false, and the browser services are empty or do nothing.
 */
#ifndef __EMSCRIPTEN__
#include "engine/platform/Platform.h"

namespace engine::platform {

bool InBrowser() {
    return false;
}

bool HasWorkerThreads() {
    return true;
}

std::string HiddenRendererName() {
    return {};
}

void RunFrames(const std::function<bool()>& frame) {
    while (frame()) {
    }
}

std::filesystem::path PersistentSaveFolder() {
    return {};
}

void FlushSaveIfChanged() {}

void ServeDriverCommands(std::function<std::string(const std::string&)>) {}

}  // namespace engine::platform
#endif
