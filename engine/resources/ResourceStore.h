#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Trackable.h"
#include "engine/log/Log.h"
#include "engine/prefab/FieldTable.h"

namespace engine {

class ComponentFactory;
class LayerTable;
class Prefab;

// Named assets from the data folder, loaded on first use and kept:
//   prefabs   "garage"        → <data>/prefabs/garage.json
//   JSON data "levels"        → <data>/levels.json, "vehicles/taxi" → <data>/vehicles/taxi.json
// A load that fails logs its errors (each naming the file and the place in it) and yields null;
// nothing here throws or crashes on bad input.
class ResourceStore final : public Trackable {
public:
    ResourceStore(const ComponentFactory& factory, const LayerTable& layers,
                  std::filesystem::path dataFolder);
    ~ResourceStore() override;
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    // Switches folders and forgets everything loaded.
    void SetDataFolder(std::filesystem::path folder);

    // Whether a prefab of that name exists (a file, or a source added below); loads nothing.
    bool HasPrefab(std::string_view name) const;
    const Prefab* GetPrefab(std::string_view name);
    // Loads and keeps a prefab ahead of its first use, logging nothing: a prefab that does not load
    // is reported when it is asked for.
    void PreloadPrefab(std::string_view name);
    // A prefab loaded already, or null; reads nothing and says nothing.
    const Prefab* LoadedPrefab(std::string_view name) const;
    // The errors of the last failed load, as logged.
    const std::vector<std::string>& LastErrors() const { return _lastErrors; }
    // Prefab text held in memory under a name, taking precedence over files (tests, generated
    // content). Errors name it "<name>.json".
    void AddPrefabSource(std::string name, std::string jsonText);

    const nlohmann::json* GetJson(std::string_view name);
    // Reads a JSON data file into a record that describes its fields (see FieldTable).
    template <DescribedRecord R>
    bool LoadRecord(std::string_view name, R& out);

    // For the prefab loader: a template nested in the one being read. Failures (missing, a cycle,
    // broken) are reported through `reader`.
    const Prefab* GetNestedPrefab(std::string_view name, FieldReader& reader);
    const ComponentFactory& Factory() const { return _factory; }
    const LayerTable& Layers() const { return _layers; }

private:
    std::string PrefabLabel(std::string_view name) const;
    std::string DataLabel(std::string_view name) const;
    std::optional<std::string> ReadPrefabText(std::string_view name, std::string& error) const;
    void Report(std::vector<std::string> errors);

    const ComponentFactory& _factory;
    const LayerTable& _layers;
    std::filesystem::path _dataFolder;
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> _prefabs;
    std::map<std::string, std::string, std::less<>> _prefabSources;
    std::map<std::string, nlohmann::json, std::less<>> _json;
    std::vector<std::string> _loading;  // prefab names being read, outermost first
    std::vector<std::string> _lastErrors;
    bool _quiet = false;  // while preloading
};

template <DescribedRecord R>
bool ResourceStore::LoadRecord(std::string_view name, R& out) {
    const nlohmann::json* data = GetJson(name);
    if (!data) return false;
    FieldReader reader(DataLabel(name), this);
    R record{};
    if (!ReadRecord(*data, reader, record)) {
        Report(reader.Errors());
        return false;
    }
    out = std::move(record);
    return true;
}

}  // namespace engine
