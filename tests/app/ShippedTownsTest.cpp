#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "app/autopilot/RoadGraph.h"
#include "city/customers/CustomerPoint.h"
#include "city/zones/ModelTriggerZone.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

// Farther than this from the centre line of a street of the town's road graph, a customer's ring
// cannot be reached from the kerbside lane: the street in front of it leads nowhere.
constexpr float kKerbToStreet = 8.5f;

std::vector<std::string> ShippedTowns() {
    std::ifstream file(std::filesystem::path(std::getenv("CABYARD_DATA")) / "levels.json");
    const nlohmann::json data = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::string> towns;
    for (const auto& level : data.value("levels", nlohmann::json::array()))
        towns.push_back(level.value("city", ""));
    return towns;
}

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2{a.x - b.x, a.z - b.z});
}

}  // namespace

// Every customer of every shipped town stands by a street of the town's road graph, and that
// street leads from the depot: whoever finds the way by road (the autopilot, the traffic) can reach
// every fare. A river without bridges, or a customer at a street that ends at the water, would
// leave a car waiting beside a ring it can never touch.
TEST(ShippedTowns, EveryCustomerStandsByAStreetThatLeadsFromTheDepot) {
    // The towns' components keep their saved values, as in the game.
    engine::MemoryPrefStore store;
    engine::PrefStore* previous = engine::Prefs::SetCurrent(&store);
    engine::ManualClock clock;
    engine::World world(clock);
    app::RegisterAllComponents(world.Factory());
    ASSERT_TRUE(engine::LoadLayerTable(world.Resources(), "layers", world.Layers()));

    const std::vector<std::string> towns = ShippedTowns();
    ASSERT_GE(towns.size(), 11u);
    for (const std::string& town : towns) {
        SCOPED_TRACE(town);
        engine::SceneObject* city = world.Instantiate(town);
        ASSERT_NE(city, nullptr);
        engine::SceneObject* graph = city->FindChild("Scenery/Road Graph");
        ASSERT_NE(graph, nullptr);
        std::vector<glm::vec3> junctions;
        for (const auto& junction : graph->Children())
            junctions.push_back(junction->GetTransform().Position());
        const app::RoadGraph roads(junctions);

        glm::vec3 depot{0.0f};
        for (auto* zone : city->FindComponentsInChildren<City::ModelTriggerZone>())
            if (zone->key == "garage") depot = zone->GetObject().GetTransform().Position();
        const auto points = city->FindComponentsInChildren<City::CustomerSystem::CustomerPoint>();
        ASSERT_GE(points.size(), 2u);
        for (const auto* point : points) {
            const glm::vec3 at = point->GetObject().GetTransform().Position();
            SCOPED_TRACE(point->GetObject().Name());
            EXPECT_LE(Flat(roads.NearestStreetPoint(at), at), kKerbToStreet);
            EXPECT_FALSE(roads.Route(depot, at).empty()) << "no street leads there from the depot";
        }
        world.DestroyAllObjects();
    }
    engine::Prefs::SetCurrent(previous);
}
