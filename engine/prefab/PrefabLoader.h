#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class FieldReader;
class Prefab;
class ResourceStore;

// Turns a prefab file's JSON into a checked Prefab; errors go to `reader` and give null.
// Nested templates come from `store`. The format is described in docs/prefabs.md.
std::unique_ptr<Prefab> ReadPrefab(const nlohmann::json& root, std::string name, FieldReader& reader,
                                   ResourceStore& store);

}  // namespace engine
