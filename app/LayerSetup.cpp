/*
 * Reads a JSON file of layer names and non-colliding pairs into a layer table. The work is done on
 * a copy that replaces the caller's table only after the last check, so each early return leaves
 * the original alone. Names are applied before pairs, because pairs refer to layers by name.
 * Errors carry the place in the file as a JSON pointer.
 */
#include "app/LayerSetup.h"

#include <fstream>
#include <sstream>

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/scene/LayerTable.h"

namespace app {
namespace {

// Logs and returns false in one step, so that each check can end with a single return.
bool Fail(const std::filesystem::path& file, const std::string& where, const std::string& what) {
    engine::Log::Error(file.string() + ": " + where + ": " + what);
    return false;
}

}  // namespace

bool LoadLayerTable(const std::filesystem::path& file, engine::LayerTable& layers) {
    std::ifstream in(file);
    if (!in) return Fail(file, "/", "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto json = engine::ParseJsonText(text.str(), file.string(), error);
    if (!json) {
        engine::Log::Error(error);
        return false;
    }
    if (!json->is_object()) return Fail(file, "/", "expected an object with \"layers\" and \"noCollision\"");

    // Check everything first so a broken file changes nothing.
    engine::LayerTable updated = layers;
    if (auto named = json->find("layers"); named != json->end()) {
        if (!named->is_object()) return Fail(file, "/layers", "expected an object from index to name");
        for (const auto& [key, value] : named->items()) {
            std::string where = "/layers" + engine::JsonPointerStep(key);
            int index = -1;
            try {
                // stoi stops quietly at the first character that is not a digit, so the count of
                // characters used is compared with the key's length: "3x" reads 3 but uses 1 of 2
                // characters and is refused.
                size_t used = 0;
                index = std::stoi(key, &used);
                if (used != key.size()) index = -1;
            } catch (...) {
                // stoi throws on a key such as "abc" and on a number too big for int; both become
                // -1 and fail the range check below.
                index = -1;
            }
            if (index < 0 || index >= engine::LayerTable::kCount)
                return Fail(file, where, "expected a layer index from 0 to 31 as the key");
            if (!value.is_string() || value.get<std::string>().empty())
                return Fail(file, where, "expected a layer name, found " + engine::DescribeJsonValue(value));
            // The table itself refuses a name that another layer holds, including one that was
            // there before this file was read.
            if (!updated.SetLayerName(index, value.get<std::string>()))
                return Fail(file, where, "the name " + engine::DescribeJsonValue(value) + " is taken by another layer");
        }
    }
    if (auto pairs = json->find("noCollision"); pairs != json->end()) {
        if (!pairs->is_array()) return Fail(file, "/noCollision", "expected a list of [layer, layer] pairs");
        for (size_t i = 0; i < pairs->size(); ++i) {
            const auto& pair = (*pairs)[i];
            std::string where = "/noCollision" + engine::JsonPointerStep(i);
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                return Fail(file, where, "expected [layer name, layer name]");
            // Looked up in the copy, so a pair may use names given earlier in this same file. A
            // negative result means the name is unknown.
            int a = updated.NameToLayer(pair[0].get<std::string>());
            int b = updated.NameToLayer(pair[1].get<std::string>());
            if (a < 0) return Fail(file, where + "/0", "unknown layer " + engine::DescribeJsonValue(pair[0]));
            // The last step of the place tells which half of the pair is wrong: a bad second name
            // in the third pair is reported at /noCollision/2/1.
            if (b < 0) return Fail(file, where + "/1", "unknown layer " + engine::DescribeJsonValue(pair[1]));
            updated.SetCollide(a, b, false);
        }
    }
    // The one write to the caller's table.
    layers = updated;
    return true;
}

}  // namespace app
