#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// Reads our mesh files: the OBJ text subset described in docs/rendering.md (v with an optional
// colour, vt, vn, f with any polygon size and negative indices, vm for the morph target). On
// bad input returns nothing and sets `error` to "<name>:<line>: <what was expected>".
std::optional<MeshData> ParseMeshText(std::string_view text, const std::string& name, std::string& error);
std::optional<MeshData> ReadMeshFile(const std::string& path, std::string& error);

// Loads a mesh file once and shares it; logs the error and returns null when it cannot be read.
std::shared_ptr<const Mesh> LoadMesh(const std::string& path);

}  // namespace engine
