/*
 * Adds commands that look up, describe and move scene objects. The handlers keep a reference to
 * the world, so it must outlive them. Vectors travel as arrays of three numbers, and a request
 * that cannot be met is thrown as a DriverError for the driver to report.
 */
#include "engine/automation/SceneCommands.h"

#include <cmath>

#include "engine/automation/Driver.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

nlohmann::ordered_json Vec(const glm::vec3& v) {
    return nlohmann::ordered_json::array({v.x, v.y, v.z});
}

// Teleports stay inside a world a game can hold: beyond a million units floats lose the metre.
constexpr double kFarthest = 1e6;

glm::vec3 VecArg(const nlohmann::json& command, const char* name) {
    const auto& value = Driver::Arg(command, name);
    auto component = [&](size_t i) {
        // The type is tested before get, which throws on a value that is not a number. The limit
        // holds on both sides: -1000000 passes, 1000001 does not.
        return value[i].is_number() && std::abs(value[i].get<double>()) <= kFarthest;
    };
    // The order matters: the components may be indexed only once the value is known to be an array
    // of three.
    if (!value.is_array() || value.size() != 3 || !component(0) || !component(1) || !component(2))
        throw DriverError{std::string("\"") + name + "\" must be [x, y, z], each within a million"};
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

SceneObject& ObjectArg(World& world, const nlohmann::json& command) {
    std::string path = Driver::StringArg(command, "path");
    SceneObject* object = world.Find(path);
    // The name is tried only when no object has that path, so a path wins over an equal name.
    if (!object) object = world.FindByName(path);
    if (!object) throw DriverError{"no object at \"" + path + "\""};
    return *object;
}

// Walks depth first, a parent before its children, and goes on below a match, so nested objects of
// the same name are all listed.
void CollectByName(const SceneObject& object, const std::string& name, nlohmann::ordered_json& out) {
    if (object.Name() == name) out.push_back(object.Path());
    for (const auto& child : object.Children()) CollectByName(*child, name, out);
}

}  // namespace

void RegisterSceneCommands(Driver& driver, World& world) {
    driver.Register("find", [&world](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        std::string name = Driver::StringArg(c, "name");
        // Made an array at the start, so a search without matches replies [] and not null.
        nlohmann::ordered_json paths = nlohmann::ordered_json::array();
        for (const auto& root : world.Roots()) CollectByName(*root, name, paths);
        reply["paths"] = paths;
    });
    driver.Register("transform", [&world](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        SceneObject& object = ObjectArg(world, c);
        const Transform& t = object.GetTransform();
        reply["path"] = object.Path();
        reply["position"] = Vec(t.Position());
        reply["rotation"] = Vec(t.EulerAngles());
        reply["forward"] = Vec(t.Forward());
        reply["active"] = object.IsActiveInHierarchy();
    });
    driver.Register("teleport", [&world](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        SceneObject& object = ObjectArg(world, c);
        Transform& t = object.GetTransform();
        // Either argument may be left out, and that part of the transform is then not set.
        if (c.contains("position")) t.SetPosition(VecArg(c, "position"));
        if (c.contains("rotation")) t.SetEulerAngles(VecArg(c, "rotation"));
        // Read back from the transform, so it is reported even when no position was given.
        reply["position"] = Vec(t.Position());
    });
}

}  // namespace engine
