/*
 * Runs the shipped pedestrian and street prop templates from loading to being hit by the car, and
 * draws them once as a picture. Each test loads its templates from the assets, steps the world in
 * 0.02 s frames and reads bodies, animators or pixels. The car body and the rating counter come
 * from the TrafficWorld base and carry over between rounds of a loop, so the prop test compares
 * the rating with its earlier value and parks the car after each prop.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "city/TrafficWorld.h"
#include "city/traffic/KnockableObject.h"
#include "city/traffic/ModelNpc.h"
#include "city/traffic/SNpcWalk.h"
#include "engine/anim/Animator.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Rotations.h"
#include "support/TempDir.h"

namespace city_tests {
namespace {

using City::Traffic::KnockableObject;
using City::Traffic::ModelNpc;

// The picture test pairs these by index with its own list of x positions, so a prop added here
// needs a position there too.
constexpr const char* kProps[] = {"prop_cone", "prop_bin", "prop_bench", "prop_hydrant", "prop_barrier"};

class TrafficPrefabTest : public ::testing::Test, public TrafficWorld {
protected:
    int _unique = 0;
    engine::SceneObject& Make(const std::string& json) {
        return Spawn(json, "scene" + std::to_string(++_unique));
    }

    // Walkers of the shipped template on a 24 m square route.
    engine::SceneObject& Route(int count) {
        return Make(
            R"({"name": "Route", "components": [{"type": "ZNpcRoute", "template": "pedestrian", "count": )" +
            std::to_string(count) + R"(, "points": [[0, 0, 0], [24, 0, 0], [24, 0, 24], [0, 0, 24]]}]})");
    }
};

TEST_F(TrafficPrefabTest, EveryTrafficTemplateLoadsCleanlyFromTheAssets) {
    // Capturing starts before the first template is requested, so messages logged while loading
    // are counted.
    testing_support::LogCapture log;
    ASSERT_NE(world.Resources().GetPrefab("pedestrian"), nullptr);
    for (const char* name : kProps) EXPECT_NE(world.Resources().GetPrefab(name), nullptr) << name;
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(TrafficPrefabTest, ShippedPedestriansWalkTheirRouteAtAWalkingPaceWithTheirLegsMoving) {
    testing_support::LogCapture log;
    engine::SceneObject& route = Route(1);
    ASSERT_EQ(route.Children().size(), 1u);
    engine::SceneObject& walker = *route.Children().front();
    EXPECT_EQ(walker.Layer(), world.Layers().NameToLayer("Pedestrian"));
    ModelNpc& npc = *walker.FindComponent<ModelNpc>();
    Steps(50);  // up to speed
    const glm::vec3 from = npc.rb.Get()->Position();
    Steps(100);
    const glm::vec3 to = npc.rb.Get()->Position();
    // 100 steps of 0.02 s are two seconds, so halving the ground distance gives metres per second.
    const float pace = glm::distance(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z)) / 2.0f;
    EXPECT_GT(pace, 1.0f) << "metres per second";
    EXPECT_LT(pace, 2.0f);
    EXPECT_LT(std::abs(to.y), 0.05f) << "on its feet on the floor";

    auto& animator = *walker.FindComponentInChildren<engine::Animator>();
    EXPECT_EQ(animator.CurrentState(), "Walk");
    // The animator's own Speed parameter must hold the walker's value of 0.5, which shows that the
    // animation is fed from the walking and not merely playing.
    EXPECT_NEAR(animator.GetFloat("Speed"), 0.5f, 1e-4f);
    EXPECT_TRUE(animator.IsEnabled());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(TrafficPrefabTest, ARammedPedestrianGoesLimpFliesAndIsBackOnItsRouteLater) {
    engine::SceneObject& route = Route(1);
    engine::SceneObject& walker = *route.Children().front();
    ModelNpc& npc = *walker.FindComponent<ModelNpc>();
    Steps(20);
    const float highest = RamFromTheSide(*npc.rb.Get(), 10.0f, 30);
    EXPECT_TRUE(npc.Ragdoll.Value());
    EXPECT_EQ(rating.updates, 1);
    EXPECT_GT(highest, 1.0f) << "thrown well clear of the car";
    auto& animator = *walker.FindComponentInChildren<engine::Animator>();
    EXPECT_FALSE(animator.IsEnabled()) << "no walking in mid-air";

    carBody->SetVelocity(glm::vec3(0.0f));
    // These 80 steps, 1.6 s, take the walker past the end of its limp phase. The 100 after them
    // give it time to stand up and regain its walking speed.
    Steps(80);
    EXPECT_FALSE(npc.Ragdoll.Value());
    EXPECT_TRUE(animator.IsEnabled());
    Steps(100);
    const engine::Rigidbody& body = *npc.rb.Get();
    // A dot product of 0.999 allows a tilt of about 2.6 degrees.
    EXPECT_GT(glm::dot(body.Rotation() * engine::kWorldUp, engine::kWorldUp), 0.999f) << "upright again";
    EXPECT_FLOAT_EQ(npc.Speed.Value(), 0.5f);
}

TEST_F(TrafficPrefabTest, ShippedPropsStandStillUntilRammedThenFlyAndAreGone) {
    for (const char* name : kProps) {
        engine::SceneObject* prop = world.Instantiate(name);
        ASSERT_NE(prop, nullptr) << name;
        EXPECT_EQ(prop->Layer(), world.Layers().NameToLayer("Prop")) << name;
        ASSERT_NE(prop->FindComponent<KnockableObject>(), nullptr) << name;
        // A raw pointer cannot tell that its object was destroyed. The weak reference turns false
        // when that happens, and the final check that the prop is gone rests on it.
        const auto object = engine::WeakRef<engine::SceneObject>::To(prop);
        prop->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        // Two seconds at rest come first, so a prop that slides or topples by itself fails here
        // and is not mistaken for one that was hit.
        Steps(100);
        EXPECT_LT(glm::length(prop->GetTransform().Position()), 0.02f) << name << " stays where it stands";
        EXPECT_LT(engine::AngleDegrees(prop->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 1.0f) << name;

        const int before = rating.updates;
        // The car starts 7 m to the left and covers 0.24 m per step at 12 m/s. It would reach the
        // prop's centre after about 29 steps, inside the 40 that the loop allows.
        carBody->SetPosition({-7.0f, 0.6f, 0.0f});
        carBody->SetRotation(engine::LookRotation(engine::kWorldRight));
        // Clears any spin left from hitting the previous prop, which would turn the car off its
        // line.
        carBody->SetAngularVelocity(glm::vec3(0.0f));
        carBody->SetVelocity({12.0f, 0.0f, 0.0f});
        float highest = 0.0f;
        for (int step = 0; step < 40 && object; ++step) {
            Steps(1);
            highest = std::max(highest, prop->GetTransform().Position().y);
        }
        EXPECT_EQ(rating.updates, before + 1) << name;
        EXPECT_GT(highest, 1.0f) << name << " flies";
        RunFor(2.5, 0.02);
        EXPECT_FALSE(object) << name << " is gone";
        carBody->SetVelocity(glm::vec3(0.0f));
        // The next prop is placed at the origin, so the car is moved 80 m away before it appears.
        carBody->SetPosition({0.0f, 0.6f, -80.0f});
        Steps(2);
    }
}

// A picture of the street furniture and a walker, kept under <build>/screenshots for a look.
TEST_F(TrafficPrefabTest, TheTrafficIsDrawnAsSolidShapes) {
    // The camera's clear colour #bcd3ea is the one the sky test below looks for, so the two must
    // change together.
    Make(R"({"name": "View", "children": [
        {"name": "Sun", "transform": {"rotation": [50, -35, 0]}, "components": [{"type": "DirectionalLight"}]},
        {"name": "Camera", "transform": {"position": [0, 2.6, -9], "rotation": [12, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 50, "clearColor": "#bcd3ea"}]},
        {"name": "Ground", "transform": {"position": [0, -0.05, 0], "scale": [40, 0.1, 40]},
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#8d939c"}]}]})");
    const float xs[] = {-2.2f, -1.2f, 0.2f, 1.6f, 2.4f};
    for (std::size_t i = 0; i < std::size(kProps); ++i) {
        engine::SceneObject* prop = world.Instantiate(kProps[i]);
        // Odd indexes stand in a back row at z = 2.5 and even ones at z = 1, so that neighbours
        // hide less of each other.
        prop->GetTransform().SetPosition({xs[i], 0.0f, i % 2 ? 2.5f : 1.0f});
        prop->GetTransform().SetRotation(engine::EulerDegrees({0, 180, 0}));
    }
    Make(R"({"name": "Route", "components": [{"type": "ZNpcRoute", "template": "pedestrian",
        "points": [[-2.5, 0, -2], [2.5, 0, -2]]}]})");
    Steps(10);

    testing_support::TempDir dir;
    const std::string path = (dir.Path() / "traffic.png").string();
    std::string error;
    ASSERT_TRUE(engine::RenderWorldToPng(world, {360, 640}, path, error)) << error;
    // The copy is made only when the variable is set; without it the test still checks the picture
    // in its temporary folder.
    if (const char* binary = std::getenv("CABYARD_BINARY_DIR")) {
        const std::filesystem::path keep = std::filesystem::path(binary) / "screenshots";
        std::filesystem::create_directories(keep);
        // Overwriting is needed because a picture from an earlier run may already be there, and
        // copy_file would otherwise throw.
        std::filesystem::copy_file(path, keep / "traffic.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    engine::Image image;
    ASSERT_TRUE(engine::ReadImage(path, image, error)) << error;
    // The lower half shows the ground and what stands on it: plenty of pixels of the orange
    // cone, the red hydrant and the walker's clothes, none of the sky colour.
    int orange = 0;
    // The camera looks 12 degrees down from 2.6 m, so the middle row meets the ground about 12 m
    // ahead, well before its far edge, and rows below meet it nearer. Sky in this half would mean
    // the ground was not drawn.
    int sky = 0;
    for (int y = image.height / 2; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Pixels are four bytes each, stored row by row: in a 360 wide image, x = 10 and y =
            // 320 start at byte (320 × 360 + 10) × 4 = 460840.
            const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            // The sky cannot pass as orange, since its green of 211 and blue of 234 lie above both
            // upper limits.
            if (p[0] > 170 && p[1] > 60 && p[1] < 150 && p[2] < 90) ++orange;
            if (std::abs(p[0] - 0xbc) < 6 && std::abs(p[1] - 0xd3) < 6 && std::abs(p[2] - 0xea) < 6) ++sky;
        }
    }
    EXPECT_GT(orange, 50);
    EXPECT_EQ(sky, 0);
}

}  // namespace
}  // namespace city_tests
