/*
 * Gives prefab tests a world whose component factory already knows two components, an empty one
 * and one with many kinds of field. PrefabWorld registers both as it is built; a test then adds
 * prefab text under a name, and the factory can fill the components that text asks for. The larger
 * component also copies two of its fields as it comes alive, so a test can tell what was set by
 * that moment from what came later.
 */
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/ResourceStore.h"

namespace prefab_testing {

enum class Mode { Slow, Fast };
// The argument has no name because its type alone picks this overload. The table is static, so the
// span handed back stays valid after the call.
inline std::span<const std::pair<std::string_view, Mode>> FieldEnumNames(Mode) {
    static constexpr std::array<std::pair<std::string_view, Mode>, 2> kNames{
        {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}}};
    return kNames;
}

struct Entry {
    engine::PrefabRef prefab;
    int number = 1;
    static void DescribeFields(engine::FieldTable<Entry>& table) {
        table.Field("prefab", &Entry::prefab).Field("number", &Entry::number);
    }
};

class Marker final : public engine::Component {};

// A component with a field of every kind the factory reads.
class Sample final : public engine::Component {
public:
    float speed = 1.0f;
    int count = 0;
    bool flag = false;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    engine::Color color;
    glm::quat turn{1, 0, 0, 0};
    std::vector<int> list;
    Mode mode = Mode::Slow;
    engine::WeakRef<engine::Transform> target;
    engine::WeakRef<engine::SceneObject> object;
    engine::WeakRef<Marker> marker;
    engine::PrefabRef spawn;
    std::vector<Entry> entries;

    // What the fields held when the component came alive.
    bool aliveWithTarget = false;
    float aliveSpeed = 0.0f;

protected:
    // Looking at the fields after loading could not show whether they were set before or after
    // this call; the copies can.
    void OnAlive() override {
        aliveWithTarget = static_cast<bool>(target);
        aliveSpeed = speed;
    }
};

// The two alive fields are left out, so prefab text has no name to set them by.
inline void RegisterTestComponents(engine::ComponentFactory& factory) {
    factory.Register<Marker>("Marker");
    factory.Register<Sample>("Sample")
        .Field("speed", &Sample::speed)
        .Field("count", &Sample::count)
        .Field("flag", &Sample::flag)
        .Field("label", &Sample::label)
        .Field("size", &Sample::size)
        .Field("offset", &Sample::offset)
        .Field("color", &Sample::color)
        .Field("turn", &Sample::turn)
        .Field("list", &Sample::list)
        .Field("mode", &Sample::mode)
        .Field("target", &Sample::target)
        .Field("object", &Sample::object)
        .Field("marker", &Sample::marker)
        .Field("spawn", &Sample::spawn)
        .Field("entries", &Sample::entries);
}

// A manual world whose factory knows the test components.
struct PrefabWorld : scene_testing::ManualWorld {
    // The base class has built the world by the time this body runs, so its factory is there to
    // register with.
    PrefabWorld() { RegisterTestComponents(world.Factory()); }
    engine::ResourceStore& Store() { return world.Resources(); }
    void Add(std::string name, std::string text) {
        Store().AddPrefabSource(std::move(name), std::move(text));
    }
};

}  // namespace prefab_testing
