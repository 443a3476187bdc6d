/*
 * Covers how traffic members get their looks and places: wheels that turn with a speed, materials
 * and bodies picked at random, and routes that create their members. Scenes are written as small
 * JSON descriptions, spawned through Make and stepped a few frames before their state is read.
 * Broken descriptions are tested through the captured log, where the exact message matters as well
 * as the state left behind. Random picks are tested by drawing enough copies that each choice
 * should turn up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "city/TrafficWorld.h"
#include "city/traffic/ModelNpc.h"
#include "city/traffic/ZNpcRoute.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Rotations.h"
#include "support/LogCapture.h"

namespace city_tests {
namespace {

using City::Traffic::ModelNpc;

class TrafficLooksTest : public ::testing::Test, public TrafficWorld {
protected:
    // Numbers the descriptions, so repeated calls within one test get separate names: looks1,
    // looks2 and so on.
    int _unique = 0;
    engine::SceneObject& Make(const std::string& json) {
        return Spawn(json, "looks" + std::to_string(++_unique));
    }
};

TEST_F(TrafficLooksTest, AWheelSpinsWithTheSpeedItIsBoundToAboutItsOwnAxis) {
    struct Case {
        const char* fields;
        glm::vec3 axis;
        float degreesPerFrame;  // speed 0.5 × 0.02 s × multiplier × 1000
    };
    // The second case has an axis of length 2 and expects a turn about the unit axis, so length
    // must not affect the angle: 0.5 × 0.02 × 2 × 1000 = 20 degrees. A negative multiplier turns
    // the wheel backwards, here by -5 degrees.
    for (const Case c : {Case{R"("axis": [1, 0, 0])", {1, 0, 0}, 10.0f},
                         Case{R"("axis": [0, 0, 2], "multiplier": 2)", {0, 0, 1}, 20.0f},
                         Case{R"("axis": [1, 0, 0], "multiplier": -0.5)", {1, 0, 0}, -5.0f}}) {
        engine::SceneObject& walker = SpawnWalker(R"("path": [[0, 0, 0], [0, 0, 50]])");
        engine::SceneObject& wheel = Make(
            std::string(R"({"name": "Wheel", "components": [{"type": "ZWheelRotator", "key": "Speed", )") +
            c.fields + "}]}");
        // The wheel is put under the walker before the first step, since its Speed key refers to a
        // value held by the walker's ModelNpc and not by the wheel itself.
        wheel.SetParent(&walker, false);
        Steps(3);
        // The expected angles assume a speed of exactly 0.5, so the test stops here if the walker
        // has not reached it.
        ASSERT_FLOAT_EQ(walker.FindComponent<ModelNpc>()->Speed.Value(), 0.5f);
        const glm::quat before = wheel.GetTransform().LocalRotation();
        Steps(1);
        // Multiplying by the inverse of the earlier rotation leaves just the turn made in this one
        // frame, expressed in the wheel's own axes.
        const glm::quat turn = glm::inverse(before) * wheel.GetTransform().LocalRotation();
        const glm::quat expected = glm::angleAxis(glm::radians(c.degreesPerFrame), c.axis);
        EXPECT_LT(engine::AngleDegrees(turn, expected), 0.01f) << c.fields;
        // The next case spawns a walker on the same path, so this one is removed first.
        walker.Destroy();
    }
}

TEST_F(TrafficLooksTest, AWheelWithAZeroAxisSaysSoOnceAndStaysStill) {
    testing_support::LogCapture log;
    engine::SceneObject& walker = SpawnWalker(R"("path": [[0, 0, 0], [0, 0, 50]])");
    engine::SceneObject& wheel = Make(
        R"({"name": "Wheel", "components": [{"type": "ZWheelRotator", "key": "Speed", "axis": [0, 0, 0]}]})");
    wheel.SetParent(&walker, false);
    Steps(3);
    const glm::quat before = wheel.GetTransform().LocalRotation();
    Steps(3);
    EXPECT_LT(engine::AngleDegrees(before, wheel.GetTransform().LocalRotation()), 1e-3f);
    // Six frames have run by now, so a count of one also shows that the message is not repeated
    // every frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "ZWheelRotator on \"Walker/Wheel\": expected a non-zero axis; the wheel stays still"),
              1);
}

TEST_F(TrafficLooksTest, AStoppedMemberLeavesItsWheelsStill) {
    engine::SceneObject& walker = SpawnWalker(R"("path": [[0, 0, 0], [0, 0, 50]])");
    Steps(1);
    const glm::vec3 start = walker.GetTransform().Position();
    SpawnWall(start + glm::vec3(0, 1, 2), {4, 2, 1});  // right in front: it stops at once
    engine::SceneObject& wheel =
        Make(R"({"name": "Wheel", "components": [{"type": "ZWheelRotator", "key": "Speed"}]})");
    wheel.SetParent(&walker, false);
    Steps(10);
    const glm::quat before = wheel.GetTransform().LocalRotation();
    Steps(5);
    // Confirms that the wall really stopped the walker. Otherwise still wheels could just mean
    // that the wheel was never bound to a speed.
    EXPECT_FLOAT_EQ(walker.FindComponent<ModelNpc>()->Speed.Value(), 0.0f);
    EXPECT_LT(engine::AngleDegrees(before, wheel.GetTransform().LocalRotation()), 1e-3f);
}

TEST_F(TrafficLooksTest, RandomMatDressesEachCopyInOneOfItsSharedMaterials) {
    std::set<std::string> colours;
    // Pointers are collected as well as colours, because equal colours alone would not show
    // whether copies share a material or own separate ones.
    std::set<const engine::Material*> used;
    // The mesh starts out black, a colour missing from the list, so a copy that was never dressed
    // would show up as 0,0,0.
    world.Resources().AddPrefabSource("shirt", R"({"name": "Shirt", "components": [
        {"type": "MeshRenderer", "mesh": "Box", "color": "#000000"},
        {"type": "RandomMat", "materials": [{"color": "#ff0000"}, {"color": "#00ff00"}, {"color": "#0000ff"}]}]})");
    // With even, independent picks, the chance that 24 copies miss one of the three colours is
    // about 3 × (2/3)^24, or roughly 1 in 5600.
    for (int i = 0; i < 24; ++i) {
        engine::SceneObject& shirt = *world.Instantiate("shirt");
        Steps(1);
        const auto& material = shirt.FindComponent<engine::MeshRenderer>()->SharedMaterial();
        ASSERT_TRUE(material);
        used.insert(material.get());
        const engine::Color c = material->color;
        colours.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    EXPECT_EQ(colours.size(), 3u) << "every colour turns up in 24 copies, and nothing else";
    EXPECT_EQ(colours.count("0.000000,0.000000,0.000000"), 0u);
    EXPECT_EQ(used.size(), 3u) << "copies of one template share the picked material";
}

TEST_F(TrafficLooksTest, RandomMatWithNothingToPickOrNoMeshLeavesThingsAsTheyAre) {
    engine::SceneObject& plain = Make(R"({"name": "Plain", "components": [
        {"type": "MeshRenderer", "mesh": "Box", "color": "#123456"}, {"type": "RandomMat", "materials": []}]})");
    // This object has no mesh to inspect; what matters is that stepping the world gets past it.
    Make(R"({"name": "Bare", "components": [{"type": "RandomMat", "materials": [{"color": "#ff0000"}]}]})");
    Steps(2);
    const engine::Color c = plain.FindComponent<engine::MeshRenderer>()->SharedMaterial()->color;
    // Blue alone is compared: 0x56 is 86, and 86 / 255 is about 0.337.
    EXPECT_NEAR(c.b, 0x56 / 255.0f, 1e-3f);
}

TEST_F(TrafficLooksTest, RandomMatWithNothingToPickOrNoMeshSaysWhichObjectAndWhatItLacks) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (
        const Case c :
        {Case{R"({"name": "Plain", "components": [{"type": "MeshRenderer", "mesh": "Box"},
                  {"type": "RandomMat", "materials": []}]})",
              "RandomMat on \"Plain\": expected at least one material; the mesh keeps its own"},
         Case{
             R"({"name": "Bare", "components": [{"type": "RandomMat", "materials": [{"color": "#ff0000"}]}]})",
             "RandomMat on \"Bare\": expected a MeshRenderer on the same object; nothing to dress"}}) {
        // A fresh capture for each case keeps the previous case's message out of the count.
        testing_support::LogCapture log;
        Make(c.json);
        Steps(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.message), 1) << c.message;
    }
}

TEST_F(TrafficLooksTest, ZBindCarModelGivesEachMemberACopyOfOneBodyWhereTheBodyPlacesItself) {
    world.Resources().AddPrefabSource("body_a",
                                      R"({"name": "Body A", "transform": {"position": [0, 0.5, 0]}})");
    world.Resources().AddPrefabSource("body_b",
                                      R"({"name": "Body B", "transform": {"position": [0, 0.7, 0.1]}})");
    std::set<std::string> seen;
    for (int i = 0; i < 16; ++i) {
        // The member stands at (5, 0, 5) so that a body placed by world position, or given the
        // member's own offset, would not match the local position expected below.
        engine::SceneObject& member = Make(R"({"name": "Member", "transform": {"position": [5, 0, 5]},
            "components": [{"type": "ZBindCarModel", "carNpc": ["body_a", "body_b"]}]})");
        // No step has run yet: the body must be attached by the time the spawn returns.
        ASSERT_EQ(member.Children().size(), 1u);
        const engine::SceneObject& body = *member.Children().front();
        seen.insert(body.Name());
        const glm::vec3 expected = body.Name() == "Body A" ? glm::vec3(0, 0.5, 0) : glm::vec3(0, 0.7, 0.1);
        EXPECT_EQ(body.GetTransform().LocalPosition(), expected);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Body A", "Body B"}));

    engine::SceneObject& none =
        Make(R"({"name": "Member", "components": [{"type": "ZBindCarModel", "carNpc": []}]})");
    EXPECT_TRUE(none.Children().empty());
}

TEST_F(TrafficLooksTest, ZBindCarModelWithNoBodiesToPickSaysWhichMemberStaysBare) {
    testing_support::LogCapture log;
    Make(R"({"name": "Member", "components": [{"type": "ZBindCarModel", "carNpc": []}]})");
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "ZBindCarModel on \"Member\": expected at least one body in carNpc; it stays bare"),
              1);
}

TEST_F(TrafficLooksTest, ARoutePlacesItsMembersAndHandsThemItsPointsInTheWorld) {
    world.Resources().AddPrefabSource("test_walker", R"({"name": "Walker", "layer": "Pedestrian",
        "components": [{"type": "Rigidbody", "mass": 60},
                       {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "centre": [0, 0.9, 0]},
                       {"type": "ModelNpc", "walkSpeed": 2500}]})");
    engine::SceneObject& route =
        Make(R"({"name": "Route", "transform": {"position": [10, 0, 5], "rotation": [0, 90, 0]},
        "components": [{"type": "ZNpcRoute", "template": "test_walker", "count": 3,
                        "points": [[0, 0, 0], [0, 0, 20], [8, 0, 20]]}]})");
    // The 90 degree yaw turns local +z into world +x and local +x into world -z. So (8, 0, 20)
    // becomes (20, 0, -8), and adding the route's position (10, 0, 5) gives (30, 0, -3).
    const std::vector<glm::vec3> expected{{10, 0, 5}, {30, 0, 5}, {30, 0, -3}};
    ASSERT_EQ(route.Children().size(), 3u);
    for (const auto& child : route.Children()) {
        const ModelNpc* npc = child->FindComponent<ModelNpc>();
        ASSERT_NE(npc, nullptr);
        ASSERT_EQ(npc->path.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_LT(glm::distance(npc->path[i], expected[i]), 1e-4f);
    }
    Steps(2);
    for (const auto& child : route.Children()) {
        const glm::vec3 p = child->GetTransform().Position();
        EXPECT_NEAR(p.z, 5.0f, 0.05f) << "placed on the route's first segment";
        EXPECT_GE(p.x, 10.0f - 0.05f);
        // A start is drawn from the first 70% of a segment, and with three waypoints that is the
        // first segment. It is 20 m long, hence 14 m from x = 10.
        EXPECT_LE(p.x, 10.0f + 14.0f + 0.05f);
    }
}

TEST_F(TrafficLooksTest, ARouteWithBrokenDataSaysWhatIsWrongAndPlacesNoStrayMembers) {
    world.Resources().AddPrefabSource("not_a_walker", R"({"name": "Crate"})");
    world.Resources().AddPrefabSource("tiny_walker",
                                      R"({"name": "Walker", "components": [{"type": "ModelNpc"}]})");
    struct Case {
        const char* component;
        const char* message;
        std::size_t children;
    };
    // Too large a count is reported but still places 64 members, while a count of 0 is a valid
    // request that stays silent. An empty message marks a case that must log no error.
    const Case cases[] = {
        {R"({"type": "ZNpcRoute", "count": 2, "points": [[0, 0, 0], [5, 0, 0]]})",
         "ZNpcRoute on \"Route\": expected a member template, found none", 0},
        {R"({"type": "ZNpcRoute", "template": "not_a_walker", "points": [[0, 0, 0], [5, 0, 0]]})",
         "ZNpcRoute on \"Route\": template \"not_a_walker\" has no ModelNpc on its root", 0},
        {R"({"type": "ZNpcRoute", "template": "tiny_walker", "count": 100000, "points": [[0, 0, 0], [5, 0, 0]]})",
         "ZNpcRoute on \"Route\": expected at most 64 members, found 100000; placing 64", 64},
        {R"({"type": "ZNpcRoute", "template": "tiny_walker", "count": 0, "points": [[0, 0, 0], [5, 0, 0]]})",
         "", 0},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        engine::SceneObject& route =
            Make(std::string(R"({"name": "Route", "components": [)") + c.component + "]}");
        Steps(1);  // what was refused is gone by the end of the frame
        if (*c.message) {
            EXPECT_TRUE(log.Contains(c.message)) << c.component;
        } else {
            EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << c.component;
        }
        EXPECT_EQ(route.Children().size(), c.children) << c.component;
        // Destruction completes with the frame, so one more step clears the route and up to 64
        // members before the next case spawns.
        route.Destroy();
        Steps(1);
    }
}

}  // namespace
}  // namespace city_tests
