/*
 * Picks the data folder from the first source that gives one; only the search around the program's
 * own folder checks that the folder exists.
 */
#include "engine/resources/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path FindDataFolder(std::string_view chosen) {
    if (!chosen.empty()) return std::filesystem::path(chosen);
    // A variable set to nothing counts as unset.
    if (const char* fromEnvironment = std::getenv("CABYARD_DATA"); fromEnvironment && *fromEnvironment) {
        return std::filesystem::path(fromEnvironment);
    }
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path folder = program.parent_path();
        // For /g/build/bin/game this tries /g/build/bin/assets, /g/build/assets, /g/assets and
        // /assets.
        for (int up = 0; up <= 3 && !folder.empty(); ++up) {
            std::filesystem::path candidate = folder / "assets";
            if (std::filesystem::is_directory(candidate, error)) return candidate;
            folder = folder.parent_path();
        }
    }
    return std::filesystem::path("assets");
}

}  // namespace engine
