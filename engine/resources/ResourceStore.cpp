/*
 * Loads prefabs and JSON data by name and keeps the results, so a second request returns the same
 * object without reading again. GetPrefab takes its text from a source added in memory or else
 * from a file, parses it and hands it to ReadPrefab along with the store itself. Templates inside
 * a prefab are fetched through GetNestedPrefab, which comes back to GetPrefab, with _loading as
 * the stack of names in progress. Failures go through Report and are not cached, so the next
 * request tries again.
 */
#include "engine/resources/ResourceStore.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/json/JsonText.h"
#include "engine/prefab/Prefab.h"
#include "engine/prefab/PrefabLoader.h"

namespace engine {

ResourceStore::ResourceStore(const ComponentFactory& factory, const LayerTable& layers,
                             std::filesystem::path dataFolder)
    : _factory(factory), _layers(layers), _dataFolder(std::move(dataFolder)) {}

ResourceStore::~ResourceStore() {
    Expire();
}

// Sources added in memory survive the change, but what was loaded from them is dropped too.
// Pointers from GetJson must not be used after this.
void ResourceStore::SetDataFolder(std::filesystem::path folder) {
    _dataFolder = std::move(folder);
    _prefabs.clear();
    _json.clear();
}

std::string ResourceStore::PrefabLabel(std::string_view name) const {
    if (_prefabSources.contains(name)) return std::string(name) + ".json";
    return (_dataFolder.filename() / "prefabs" / (std::string(name) + ".json")).generic_string();
}

std::string ResourceStore::DataLabel(std::string_view name) const {
    return (_dataFolder.filename() / (std::string(name) + ".json")).generic_string();
}

bool ResourceStore::HasPrefab(std::string_view name) const {
    // Without this, an empty name would look for a file called just ".json".
    if (name.empty()) return false;
    if (_prefabs.contains(name) || _prefabSources.contains(name)) return true;
    std::error_code error;
    return std::filesystem::is_regular_file(_dataFolder / "prefabs" / (std::string(name) + ".json"), error);
}

void ResourceStore::AddPrefabSource(std::string name, std::string jsonText) {
    // Drops the loaded prefab so that the next GetPrefab reads the new text. It must come first,
    // as the next line moves `name` away.
    _prefabs.erase(name);
    _prefabSources[std::move(name)] = std::move(jsonText);
}

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is not a failure here: it gives an empty string, which is left to the parser.
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

std::optional<std::string> ResourceStore::ReadPrefabText(std::string_view name, std::string& error) const {
    // A source in memory wins over a file of the same name.
    if (auto source = _prefabSources.find(name); source != _prefabSources.end()) return source->second;
    auto text = ReadFile(_dataFolder / "prefabs" / (std::string(name) + ".json"));
    if (!text) error = PrefabLabel(name) + ": cannot be read";
    return text;
}

void ResourceStore::Report(std::vector<std::string> errors) {
    if (_quiet) return;
    for (const auto& error : errors) Log::Error(error);
    // Moved only after the loop has logged them. Each report replaces the last, so when a nested
    // template fails, the outer prefab's errors are the ones left here.
    _lastErrors = std::move(errors);
}

void ResourceStore::PreloadPrefab(std::string_view name) {
    // Skipped while another prefab is loading, since the quiet flag would also silence that one's
    // errors. A failed preload leaves no trace, so a later GetPrefab tries again and reports the
    // reason.
    if (_quiet || _prefabs.contains(name) || !_loading.empty()) return;
    _quiet = true;
    GetPrefab(name);
    _quiet = false;
}

const Prefab* ResourceStore::LoadedPrefab(std::string_view name) const {
    const auto found = _prefabs.find(name);
    return found == _prefabs.end() ? nullptr : found->second.get();
}

const Prefab* ResourceStore::GetPrefab(std::string_view name) {
    if (auto found = _prefabs.find(name); found != _prefabs.end()) return found->second.get();
    if (!HasPrefab(name)) {
        Report({"No prefab named \"" + std::string(name) + "\" in " +
                (_dataFolder / "prefabs").generic_string()});
        return nullptr;
    }
    std::string error;
    auto text = ReadPrefabText(name, error);
    if (!text) {
        Report({error});
        return nullptr;
    }
    std::string label = PrefabLabel(name);
    auto json = ParseJsonText(*text, label, error);
    if (!json) {
        Report({error});
        return nullptr;
    }
    // On the stack only while ReadPrefab runs, which is when nested templates are asked for.
    _loading.emplace_back(name);
    FieldReader reader(label, this);
    std::unique_ptr<Prefab> prefab = ReadPrefab(*json, std::string(name), reader, *this);
    _loading.pop_back();
    if (!prefab) {
        Report(reader.Errors());
        return nullptr;
    }
    const Prefab* loaded = prefab.get();
    _prefabs.emplace(std::string(name), std::move(prefab));
    return loaded;
}

const Prefab* ResourceStore::GetNestedPrefab(std::string_view name, FieldReader& reader) {
    if (!HasPrefab(name)) {
        reader.Fail("missing template \"" + std::string(name) + "\"");
        return nullptr;
    }
    // A prefab enters _prefabs only once it is complete, so without this check a template that
    // contains itself would recurse without end. If C holds A, A holds B and B holds A, the stack
    // is C, A, B and the message reads "A → B → A", leaving out C, which is not part of the cycle.
    if (std::find(_loading.begin(), _loading.end(), name) != _loading.end()) {
        std::string chain;
        auto first = std::find(_loading.begin(), _loading.end(), name);
        for (auto it = first; it != _loading.end(); ++it) chain += *it + " → ";
        reader.Fail("cycle of templates: " + chain + std::string(name));
        return nullptr;
    }
    const Prefab* nested = GetPrefab(name);
    if (!nested)
        reader.Fail("template \"" + std::string(name) + "\" could not be loaded (see the errors above)");
    return nested;
}

const nlohmann::json* ResourceStore::GetJson(std::string_view name) {
    if (auto found = _json.find(name); found != _json.end()) return &found->second;
    std::string label = DataLabel(name);
    auto text = ReadFile(_dataFolder / (std::string(name) + ".json"));
    if (!text) {
        Report({label + ": cannot be read"});
        return nullptr;
    }
    std::string error;
    auto json = ParseJsonText(*text, label, error);
    if (!json) {
        Report({error});
        return nullptr;
    }
    // The pointer is to the cached entry, which the store owns.
    return &_json.emplace(std::string(name), std::move(*json)).first->second;
}

}  // namespace engine
