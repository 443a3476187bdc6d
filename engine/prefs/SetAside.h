#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct SetAsideResult {
    std::filesystem::path aside;          // where the file now is; empty when it did not move
    std::vector<std::string> companions;  // the companion suffixes moved along with it, such as "-wal"
    std::string error;                    // why something could not be moved; empty on success
};

// Moves a damaged save file out of the way without deleting or overwriting anything: `<path>` becomes
// `<path>.corrupt-<UTC stamp>` (with `-2`, `-3`, ... when that name is taken), and its SQLite companion
// files (`-wal`, `-shm`, `-journal`) follow under the new name, so the moved file still opens whole.
SetAsideResult SetAside(const std::filesystem::path& path, std::chrono::system_clock::time_point now);

// A compact UTC time fit for file names: "20240131T235959Z".
std::string UtcStamp(std::chrono::system_clock::time_point time);

}  // namespace engine
