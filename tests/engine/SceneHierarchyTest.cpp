/*
 * Checks the scene tree from the outside: paths, tags, layers, component lookups, parenting, weak
 * handles and the current world. Each test gets a fresh world with Garage at the root, Desk and
 * Stand under it, and Target under Desk. Changes to the tree show at once, except destruction,
 * which waits for a frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SceneTestSupport.h"
#include "support/LogCapture.h"

namespace {

struct IModelLike {
    virtual ~IModelLike() = default;
};
// Host reaches the interface through a second base beside Component, while Plain lacks it, so a
// lookup by interface has something to pass over.
class Host final : public engine::Component, public IModelLike {};
class Plain final : public engine::Component {};

class SceneHierarchyTest : public ::testing::Test {
protected:
    // Members are built in this order, so the world must come before the objects and each parent
    // before its children. Desk precedes Stand, which makes it Garage's child 0.
    scene_testing::ManualWorld run;
    engine::World& world = run.world;
    engine::SceneObject& garage = world.CreateObject("Garage");
    engine::SceneObject& desk = world.CreateObject("Desk", &garage);
    engine::SceneObject& target = world.CreateObject("Target", &desk);
    engine::SceneObject& stand = world.CreateObject("Stand", &garage);
};

TEST_F(SceneHierarchyTest, PathsFindObjects) {
    EXPECT_EQ(world.Find("Garage/Desk/Target"), &target);
    EXPECT_EQ(world.Find("Garage"), &garage);
    EXPECT_EQ(world.Find("Garage/Nope"), nullptr);
    EXPECT_EQ(stand.FindChild("../Desk/Target"), &target);
    EXPECT_EQ(target.FindChild("../.."), &garage);
    EXPECT_EQ(target.FindChild("."), &target);
    // Garage is a root, so the second step up has nowhere to go and the result is null.
    EXPECT_EQ(garage.FindChild("../.."), nullptr);
    EXPECT_EQ(world.FindByName("Target"), &target);
    EXPECT_EQ(target.Path(), "Garage/Desk/Target");
}

TEST_F(SceneHierarchyTest, TagsAndLayers) {
    target.SetTag("Player");
    stand.SetTag("Player");
    EXPECT_TRUE(target.CompareTag("Player"));
    // The order is compared too; creation order and tree order agree here.
    EXPECT_EQ(world.FindAllWithTag("Player"), (std::vector<engine::SceneObject*>{&target, &stand}));
    EXPECT_EQ(garage.Tag(), "Untagged");

    auto& layers = world.Layers();
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    ASSERT_TRUE(layers.SetLayerName(8, "Environment"));
    EXPECT_FALSE(layers.SetLayerName(9, "Environment")) << "names are unique";
    EXPECT_EQ(layers.NameToLayer("Environment"), 8);
    EXPECT_EQ(layers.NameToLayer("Nope"), -1);
    // An unknown name adds no bit, so the result is 1 + 256 = 257.
    EXPECT_EQ(layers.Mask({"Default", "Environment", "Nope"}), (1u << 0) | (1u << 8));
    EXPECT_TRUE(layers.Collide(0, 8));
    // Set as (8, 0) and read as (0, 8): the pair has no direction, and layer 0's mask must lose
    // bit 8 as well.
    layers.SetCollide(8, 0, false);
    EXPECT_FALSE(layers.Collide(0, 8));
    EXPECT_EQ(layers.CollisionMask(0) & (1u << 8), 0u);
}

TEST_F(SceneHierarchyTest, ComponentLookupsByTypeAndInterface) {
    auto& host = garage.AddComponent<Host>();
    auto& plain = target.AddComponent<Plain>();
    // The search climbs from Target, passes over its Plain and finds Host two levels up.
    EXPECT_EQ(target.FindComponentInParents<IModelLike>(), &host);
    EXPECT_EQ(target.FindComponentInParents<Host>(), &host);
    EXPECT_EQ(target.FindComponent<Host>(), nullptr);
    EXPECT_EQ(garage.FindComponentInChildren<Plain>(), &plain);
    EXPECT_EQ(world.FindComponentAnywhere<Plain>(), &plain);

    desk.SetActive(false);
    // Plain sits on Target, inactive only through Desk. Inactive objects are searched unless false
    // is passed.
    EXPECT_EQ(garage.FindComponentInChildren<Plain>(), &plain);
    EXPECT_EQ(garage.FindComponentInChildren<Plain>(false), nullptr);
    // The two are Host on Garage itself and Plain, so the starting object counts and transforms do
    // not.
    EXPECT_EQ(garage.FindComponentsInChildren<engine::Component>().size(), 2u);
}

TEST_F(SceneHierarchyTest, ParentingRefusesCycles) {
    testing_support::LogCapture log;
    // A refused move returns false, leaves the tree as it was and logs one error.
    EXPECT_FALSE(garage.SetParent(&target));
    EXPECT_FALSE(garage.SetParent(&garage));
    EXPECT_EQ(target.Parent(), &desk);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
}

TEST_F(SceneHierarchyTest, SiblingOrder) {
    stand.SetSiblingIndex(0);
    EXPECT_EQ(&garage.Child(0), &stand);
    EXPECT_EQ(&garage.Child(1), &desk);
    // A new child goes to the end, after Target, hence index 1.
    stand.SetParent(&desk);
    EXPECT_EQ(&desk.Child(1), &stand);
}

TEST_F(SceneHierarchyTest, HandlesReadNullAfterTheirTargetIsDestroyed) {
    auto& plain = target.AddComponent<Plain>();
    auto object = engine::WeakRef<engine::SceneObject>::To(&target);
    auto transform = engine::WeakRef<engine::Transform>::To(&target.GetTransform());
    auto component = engine::WeakRef<Plain>::To(&plain);
    desk.Destroy();
    // Destroy only marks Desk; the frame removes it along with Target below.
    run.Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);
    EXPECT_FALSE(component);
    EXPECT_EQ(garage.ChildCount(), 1u);
}

TEST_F(SceneHierarchyTest, CurrentWorldIsTheLatestAlive) {
    EXPECT_EQ(engine::World::Current(), &world);
    {
        scene_testing::ManualWorld inner;
        EXPECT_EQ(engine::World::Current(), &inner.world);
    }
    EXPECT_EQ(engine::World::Current(), &world);
}

TEST_F(SceneHierarchyTest, AWorldReplacedByANewOneNeverComesBackAsCurrent) {
    // As `game = std::make_unique<World>(...)` does: the new world is made before the old one goes.
    auto older = std::make_unique<scene_testing::ManualWorld>();
    auto newer = std::make_unique<scene_testing::ManualWorld>();
    // The older world goes from beneath the newest, which must stay current and must not fall back
    // to it later.
    older.reset();
    EXPECT_EQ(engine::World::Current(), &newer->world);
    newer.reset();
    EXPECT_EQ(engine::World::Current(), &world);
}

}  // namespace
