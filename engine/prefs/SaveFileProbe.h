#pragma once

#include <cstddef>
#include <filesystem>

namespace engine {

struct SaveProbeResult {
    bool persistent = false;  // the store ended with a file it can write
    bool movedAside = false;  // the file was found damaged and set aside
    std::size_t entries = 0;  // entries read from it
};

// Treats `path` as the game treats its save at start-up: opens it (setting it aside and starting fresh
// when it cannot serve), reads every entry, writes one in a frame's batch and closes. For feeding whole
// files to the store, as a fuzz target does.
SaveProbeResult OpenFileAsSave(const std::filesystem::path& path);

}  // namespace engine
