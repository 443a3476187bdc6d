/*
 * Instantiates prefabs from JSON text and checks the resulting objects, components, references and
 * transforms. The fixture owns a prefab world; a test adds texts by name, instantiates one and
 * inspects the tree that comes back. Beyond plain field values, the tests cover when references
 * are resolved relative to components coming alive, how nested templates combine with overrides,
 * when templates named in fields are loaded, and how a scene change is put off to the end of the
 * frame.
 */
#include <gtest/gtest.h>

#include "PrefabTestSupport.h"
#include "engine/scene/Rotations.h"
#include "support/LogCapture.h"

namespace {

using prefab_testing::Marker;
using prefab_testing::Mode;
using prefab_testing::PrefabWorld;
using prefab_testing::Sample;

class PrefabInstanceTest : public ::testing::Test {
protected:
    PrefabWorld run;
    // Shorthand for the world inside run. It is declared after run because it binds to one of its
    // members.
    engine::World& world = run.world;

    engine::SceneObject& Instantiate(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* root = world.Instantiate(name, parent);
        EXPECT_NE(root, nullptr);
        return *root;
    }
};

TEST_F(PrefabInstanceTest, EveryFieldKindIsWritten) {
    // An empty object is a valid prefab. It exists so that the names in "spawn" and "entries"
    // refer to something registered.
    run.Add("spawned", R"({})");
    run.Add("t", R"({
        "components": [{
            "type": "Sample", "speed": 2.5, "count": -3, "flag": true, "label": "hello",
            "size": [1, 2], "offset": [1, 2, 3], "color": "#FF800040", "turn": [0, 90, 0],
            "list": [4, 5, 6], "mode": "Fast", "spawn": "spawned",
            "entries": [{"prefab": "spawned", "number": 3}, {}]
        }]
    })");
    Sample* sample = Instantiate("t").FindComponent<Sample>();
    ASSERT_NE(sample, nullptr);
    EXPECT_FLOAT_EQ(sample->speed, 2.5f);
    EXPECT_EQ(sample->count, -3);
    EXPECT_TRUE(sample->flag);
    EXPECT_EQ(sample->label, "hello");
    EXPECT_EQ(sample->size, glm::vec2(1, 2));
    EXPECT_EQ(sample->offset, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(sample->color.r, 1.0f);
    // Hex pairs map to 0..1 by dividing by 255. "#FF800040" splits into FF, 80, 00 and 40, that is
    // 255, 128, 0 and 64, the last being alpha.
    EXPECT_FLOAT_EQ(sample->color.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(sample->color.b, 0.0f);
    EXPECT_FLOAT_EQ(sample->color.a, 64.0f / 255.0f);
    // Rotations are compared by the angle between them, with a small tolerance, rather than
    // component by component, so float rounding does not matter.
    EXPECT_NEAR(engine::AngleDegrees(sample->turn, engine::EulerDegrees({0, 90, 0})), 0.0f, 0.01f);
    EXPECT_EQ(sample->list, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(sample->mode, Mode::Fast);
    EXPECT_EQ(sample->spawn.Name(), "spawned");
    ASSERT_EQ(sample->entries.size(), 2u);
    EXPECT_EQ(sample->entries[0].number, 3);
    EXPECT_EQ(sample->entries[0].prefab.Name(), "spawned");
    EXPECT_EQ(sample->entries[1].number, 1) << "a record keeps its defaults for fields not given";
}

// With three numbers the alpha is filled in as 1.
TEST_F(PrefabInstanceTest, ColoursAlsoReadAsArrays) {
    run.Add("t", R"({"components": [{"type": "Sample", "color": [0.25, 0.5, 0.75]}]})");
    Sample* sample = Instantiate("t").FindComponent<Sample>();
    EXPECT_EQ(sample->color, (engine::Color{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(PrefabInstanceTest, TreeSettingsAndTransforms) {
    // The name has to be registered before instantiating, because the wall gives its layer by
    // name. The hidden child uses a plain index and needs no name.
    world.Layers().SetLayerName(8, "Environment");
    run.Add("t", R"({
        "name": "Garage", "tag": "Level",
        "transform": {"position": [1, 0, 0], "rotation": [0, 90, 0], "scale": 2},
        "children": [
            {"name": "Wall", "layer": "Environment", "transform": {"position": [0, 0, 1]}},
            {"name": "Hidden", "active": false, "layer": 3}
        ]
    })");
    auto& root = Instantiate("t");
    EXPECT_EQ(root.Name(), "Garage");
    EXPECT_EQ(root.Tag(), "Level");
    ASSERT_EQ(root.ChildCount(), 2u);
    auto& wall = root.Child(0);
    EXPECT_EQ(wall.Layer(), 8);
    glm::vec3 position = wall.GetTransform().Position();
    // World position through the parent: (0, 0, 1) scaled by 2 is (0, 0, 2), turned 90 degrees
    // about y it is (2, 0, 0), and adding the root's (1, 0, 0) gives (3, 0, 0).
    EXPECT_NEAR(position.x, 3.0f, 1e-5f);
    EXPECT_NEAR(position.z, 0.0f, 1e-5f);
    EXPECT_FALSE(root.Child(1).IsActiveSelf());
    EXPECT_EQ(root.Child(1).Layer(), 3);
}

// Paths start at the object holding the component: "../Desk/Target" goes up to the root and down
// again, and ".." is the root itself. A leading slash starts at the prefab's root. Two instances
// are made because references resolved once for the shared prefab would make both point at the
// same objects.
TEST_F(PrefabInstanceTest, ReferencesPointIntoTheirOwnInstance) {
    run.Add("t", R"({
        "name": "Garage",
        "children": [
            {"name": "Stand", "components": [{"type": "Sample", "target": "../Desk/Target",
                                               "object": "..", "marker": "/Desk"}]},
            {"name": "Desk", "components": [{"type": "Marker"}], "children": [{"name": "Target"}]}
        ]
    })");
    auto& first = Instantiate("t");
    auto& second = Instantiate("t");
    for (engine::SceneObject* root : {&first, &second}) {
        Sample* sample = root->FindComponentInChildren<Sample>();
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->target.Get(), &root->FindChild("Desk/Target")->GetTransform());
        EXPECT_EQ(sample->object.Get(), root);
        // The path names an object, and the field's type picks the component on it: a Marker here,
        // the transform for target above.
        EXPECT_EQ(sample->marker.Get(), root->FindChild("Desk")->FindComponent<Marker>());
    }
}

// The target is a child of the object that carries the component. The reference can be ready in
// time only if the whole tree is built and references are resolved before any component comes
// alive. Sample notes what it saw at that moment in aliveWithTarget and aliveSpeed.
TEST_F(PrefabInstanceTest, FieldsAndReferencesAreSetBeforeComponentsComeAlive) {
    run.Add("t", R"({"components": [{"type": "Sample", "speed": 7, "target": "Late"}],
                     "children": [{"name": "Late"}]})");
    Sample* sample = Instantiate("t").FindComponent<Sample>();
    EXPECT_TRUE(sample->IsAlive());
    EXPECT_TRUE(sample->aliveWithTarget);
    EXPECT_FLOAT_EQ(sample->aliveSpeed, 7.0f);
}

// The two switches differ. A component on an inactive object does not come alive at all, while a
// disabled component on an active object is alive but does not count as active and enabled.
TEST_F(PrefabInstanceTest, InactiveNodesAndDisabledComponentsStayQuiet) {
    run.Add("t", R"({"children": [{"name": "Off", "active": false, "components": [{"type": "Sample"}]}],
                     "components": [{"type": "Marker", "enabled": false}]})");
    auto& root = Instantiate("t");
    EXPECT_FALSE(root.FindChild("Off")->FindComponent<Sample>()->IsAlive());
    Marker* marker = root.FindComponent<Marker>();
    EXPECT_TRUE(marker->IsAlive());
    EXPECT_FALSE(marker->IsActiveAndEnabled());
}

// Left and Right both come from the chair template. The name and transform given beside "template"
// replace the chair's own, while extra children and components are added to those it already has.
TEST_F(PrefabInstanceTest, NestedTemplatesAreInlinedWithOverrides) {
    run.Add("chair", R"({
        "name": "Chair",
        "components": [{"type": "Sample", "target": "Seat", "label": "chair"}],
        "children": [{"name": "Seat", "transform": {"position": [0, 1, 0]}}]
    })");
    run.Add("room", R"({
        "name": "Room",
        "components": [{"type": "Sample", "target": "Left/Seat", "label": "room"}],
        "children": [
            {"template": "chair", "name": "Left", "transform": {"position": [-2, 0, 0]},
             "children": [{"name": "Cushion"}], "components": [{"type": "Marker"}]},
            {"template": "chair", "name": "Right", "transform": {"position": [2, 0, 0]}}
        ]
    })");
    auto& room = Instantiate("room");
    auto* left = room.FindChild("Left");
    auto* right = room.FindChild("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_NE(left->FindChild("Cushion"), nullptr);
    EXPECT_NE(left->FindComponent<Marker>(), nullptr);
    // What was added to Left must not leak into the shared template and so turn up on Right.
    EXPECT_EQ(right->FindComponent<Marker>(), nullptr);
    EXPECT_EQ(right->GetTransform().LocalPosition(), glm::vec3(2, 0, 0));

    // Each chair's own reference stays inside that chair; the room's reaches into the left one.
    EXPECT_EQ(left->FindComponent<Sample>()->target.Get(), &left->FindChild("Seat")->GetTransform());
    EXPECT_EQ(right->FindComponent<Sample>()->target.Get(), &right->FindChild("Seat")->GetTransform());
    EXPECT_EQ(room.FindComponent<Sample>()->target.Get(), &left->FindChild("Seat")->GetTransform());
}

TEST_F(PrefabInstanceTest, TemplatesInFieldsLoadOnFirstUse) {
    // The named template is broken, but nothing reads it until it is used.
    run.Add("broken", R"({"components": [{"type": "Nope"}]})");
    run.Add("good", R"({"name": "Spawned", "components": [{"type": "Marker"}]})");
    run.Add("t",
            R"({"components": [{"type": "Sample", "spawn": "broken", "entries": [{"prefab": "good"}]}]})");
    Sample* sample = Instantiate("t").FindComponent<Sample>();

    // This template is valid, so its first use loads it and places the new object under the given
    // parent.
    engine::SceneObject* spawned = sample->entries[0].prefab.Instantiate(&sample->GetObject());
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Parent(), &sample->GetObject());
    EXPECT_NE(spawned->FindComponent<Marker>(), nullptr);

    // Capturing begins after the prefab and the good template were used, so the message below must
    // come from this first use of the broken one.
    testing_support::LogCapture log;
    EXPECT_EQ(sample->spawn.Instantiate(), nullptr);
    EXPECT_TRUE(log.Contains(R"(broken.json: /components/0/type: unknown component "Nope")"));
}

// A pose passed by the caller replaces the one in the prefab's transform.
TEST_F(PrefabInstanceTest, InstancePoseCanBeGiven) {
    run.Add("t", R"({"transform": {"position": [5, 5, 5]}})");
    const engine::Prefab* prefab = run.Store().GetPrefab("t");
    ASSERT_NE(prefab, nullptr);
    auto& placed = prefab->Instantiate(world, nullptr, {1, 2, 3}, engine::EulerDegrees({0, 180, 0}));
    EXPECT_EQ(placed.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    // Instantiating again without a pose gives the prefab's own position, which shows that the
    // earlier override changed the instance and not the prefab.
    EXPECT_EQ(prefab->Instantiate(world).GetTransform().LocalPosition(), glm::vec3(5, 5, 5));
}

// LoadScene only requests the change; Frame carries it out at its end.
TEST_F(PrefabInstanceTest, LoadSceneReplacesTheSceneButKeepsSurvivors) {
    run.Add("first", R"({"name": "First"})");
    run.Add("second", R"({"name": "Second"})");
    world.LoadScene("first");
    auto& kept = world.CreateObject("Services");
    // Marked before the first Frame, since the switch to the first scene is still pending at this
    // point and would otherwise remove this object too. It then has to survive both switches.
    kept.KeepAcrossScenes();
    run.Frame();
    world.LoadScene("second");
    EXPECT_NE(world.Find("First"), nullptr) << "the old scene lasts until the end of the frame";
    run.Frame();
    EXPECT_EQ(world.Find("First"), nullptr);
    EXPECT_NE(world.Find("Second"), nullptr);
    EXPECT_NE(world.Find("Services"), nullptr);
}

}  // namespace
