/*
 * Builds a scratch copy of the game's data folder that a fuzz target can overwrite run after run
 * while the shipped assets stay untouched. Files that are only read are symlinks into the assets;
 * whatever a target replaces is a real file or sits in a real directory. Construction lays the
 * folder out, Write swaps in the fuzzed bytes, and destruction removes the whole tree.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"

namespace fuzzing {

// A data folder like the shipped one (its prefabs, layers and cars linked in), where a target
// writes the file it fuzzes.
class DataFolder {
public:
    explicit DataFolder(std::string_view target) : _path(ScratchFolder(target) / "data") {
        const auto assets = AssetsFolder();
        std::filesystem::create_directories(_path / "vehicles");
        std::filesystem::create_directory_symlink(assets / "prefabs", _path / "prefabs");
        std::filesystem::create_symlink(assets / "layers.json", _path / "layers.json");
        // A real copy, because Write truncates in place and through a link would overwrite the
        // shipped list.
        std::filesystem::copy_file(assets / "levels.json", _path / "levels.json");
        for (const auto& car : std::filesystem::directory_iterator(assets / "vehicles"))
            std::filesystem::create_symlink(car.path(), _path / "vehicles" / car.path().filename());
    }
    ~DataFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path.parent_path(), ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    void Write(const std::filesystem::path& relative, std::string_view text) const {
        std::ofstream out(_path / relative, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) Fail("could not write " + (_path / relative).string());
    }

private:
    std::filesystem::path _path;
};

}  // namespace fuzzing
