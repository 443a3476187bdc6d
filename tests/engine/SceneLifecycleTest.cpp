#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "SceneTestSupport.h"

using scene_testing::ManualWorld;
using scene_testing::Recorder;

namespace {

// Runs a callback from its per-frame step.
class OnFrameCall : public engine::Component {
public:
    explicit OnFrameCall(std::function<void()> call) : _call(std::move(call)) {}

protected:
    void OnFrame() override {
        if (_call) _call();
    }

private:
    std::function<void()> _call;
};

std::ptrdiff_t IndexOf(const std::vector<std::string>& journal, const std::string& entry) {
    auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? -1 : it - journal.begin();
}

class SceneLifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world: teardown still writes to it
    ManualWorld run;
    engine::World& world = run.world;
};

TEST_F(SceneLifecycleTest, AliveAndEnabledAtOnceThenFirstFrameBeforeAnyStep) {
    auto& object = world.CreateObject("A");
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Alive", "a.Enabled"}));

    run.Frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Alive", "a.Enabled", "a.FirstFrame", "a.Physics",
                                                 "a.Frame", "a.AfterFrame"}));
}

TEST_F(SceneLifecycleTest, FirstFrameRunsOnceOnly) {
    auto& recorder = world.CreateObject("A").AddComponent<Recorder>(journal, "a");
    run.Frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FirstFrame"), 1);
    EXPECT_EQ(recorder.frames, 3);
}

TEST_F(SceneLifecycleTest, EveryFrameRunsAllOnFrameBeforeAnyOnAfterFrame) {
    world.CreateObject("A").AddComponent<Recorder>(journal, "a");
    world.CreateObject("B").AddComponent<Recorder>(journal, "b");
    run.Frame(0.0);
    EXPECT_LT(IndexOf(journal, "b.Frame"), IndexOf(journal, "a.AfterFrame"));
}

TEST_F(SceneLifecycleTest, OnFrameFollowsExecutionOrderThenArrival) {
    world.CreateObject("Last").AddComponent<Recorder>(journal, "last", INT_MAX);
    world.CreateObject("Late").AddComponent<Recorder>(journal, "late", 10);
    world.CreateObject("First").AddComponent<Recorder>(journal, "first", -5);
    world.CreateObject("Plain1").AddComponent<Recorder>(journal, "plain1");
    world.CreateObject("Plain2").AddComponent<Recorder>(journal, "plain2");
    run.Frame(0.0);
    std::vector<std::string> frames;
    for (const auto& entry : journal) {
        if (entry.ends_with(".Frame")) frames.push_back(entry);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"first.Frame", "plain1.Frame", "plain2.Frame", "late.Frame",
                                                "last.Frame"}));
}

TEST_F(SceneLifecycleTest, ComponentOnInactiveObjectComesAliveWhenActivated) {
    auto& object = world.CreateObject("A");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    run.Frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(recorder.IsAlive());

    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Alive", "a.Enabled"}));
    run.Frame();
    EXPECT_EQ(recorder.frames, 1);
}

TEST_F(SceneLifecycleTest, DisabledComponentWaitsForItsFirstFrameUntilEnabled) {
    auto& object = world.CreateObject("A");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    recorder.SetEnabled(false);
    object.SetActive(true);
    run.Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Alive"}));

    recorder.SetEnabled(true);
    run.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Alive", "a.Enabled", "a.FirstFrame", "a.Physics",
                                                 "a.Frame", "a.AfterFrame"}));
}

// Made during a frame (a level loaded by a task at its end), an object gets its first frame before
// that frame is drawn, so its binders already show their values, and is stepped from the next.
TEST_F(SceneLifecycleTest, ObjectCreatedDuringAFrameStartsBeforeTheDrawAndIsSteppedInTheNext) {
    Recorder* spawned = nullptr;
    world.CreateObject("Spawner").AddComponent<OnFrameCall>([&] {
        if (spawned) return;
        spawned = &world.CreateObject("New").AddComponent<Recorder>(journal, "new");
    });
    run.Frame();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"new.Alive", "new.Enabled", "new.FirstFrame"}));

    run.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"new.Alive", "new.Enabled", "new.FirstFrame", "new.Physics",
                                                 "new.Frame", "new.AfterFrame"}));
}

TEST_F(SceneLifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& victim = world.CreateObject("Victim");
    auto& recorder = victim.AddComponent<Recorder>(journal, "victim");
    auto objectRef = engine::WeakRef<engine::SceneObject>::To(&victim);
    auto componentRef = engine::WeakRef<Recorder>::To(&recorder);
    run.Frame();

    bool reachableAfterDestroy = false;
    world.CreateObject("Killer").AddComponent<OnFrameCall>([&] {
        if (!objectRef) return;
        objectRef->Destroy();
        reachableAfterDestroy = world.Find("Victim") == objectRef.Get() && componentRef;
    });
    journal.clear();
    run.Frame();  // the killer comes alive here, so it acts in the frame after
    run.Frame();

    EXPECT_TRUE(reachableAfterDestroy);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(world.Find("Victim"), nullptr);
    EXPECT_EQ(journal.back(), "victim.Destroyed");
    EXPECT_EQ(journal[journal.size() - 2], "victim.Disabled");
}

TEST_F(SceneLifecycleTest, ObjectMarkedForDestructionIsNoLongerStepped) {
    auto& object = world.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    run.Frame();
    object.Destroy();
    EXPECT_EQ(recorder.frames, 1);
    EXPECT_EQ(world.Find("A"), &object);  // still there between frames
    run.Frame();
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Frame"), 1);
}

TEST_F(SceneLifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto& object = world.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    auto ref = engine::WeakRef<engine::Component>::To(&recorder);
    recorder.Destroy();
    run.Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(object.Components().empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Alive", "a.Enabled", "a.Disabled", "a.Destroyed"}));
}

TEST_F(SceneLifecycleTest, DestroyingAParentDestroysItsChildrenFirst) {
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent);
    parent.AddComponent<Recorder>(journal, "parent");
    child.AddComponent<Recorder>(journal, "child");
    auto childRef = engine::WeakRef<engine::SceneObject>::To(&child);
    journal.clear();
    parent.Destroy();
    run.Frame();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Disabled", "parent.Disabled", "child.Destroyed",
                                                 "parent.Destroyed"}));
}

TEST_F(SceneLifecycleTest, DeactivatingAParentDisablesItsChildren) {
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent);
    auto& recorder = child.AddComponent<Recorder>(journal, "child");
    run.Frame();
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Disabled"}));
    run.Frames(2);
    EXPECT_EQ(recorder.frames, 1);

    parent.SetActive(true);
    run.Frame();
    EXPECT_EQ(recorder.frames, 2);
    EXPECT_EQ(journal.front(), "child.Disabled");
    EXPECT_EQ(journal[1], "child.Enabled");
}

TEST_F(SceneLifecycleTest, MovingUnderAnInactiveParentDisables) {
    auto& inactive = world.CreateObject("Inactive");
    inactive.SetActive(false);
    auto& object = world.CreateObject("A");
    object.AddComponent<Recorder>(journal, "a");
    journal.clear();
    object.SetParent(&inactive);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Disabled"}));
}

TEST_F(SceneLifecycleTest, ComponentNotAliveGetsNoDestroyHook) {
    auto& object = world.CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "a");
    object.Destroy();
    run.Frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneLifecycleTest, WorldTeardownDestroysEverything) {
    {
        // A second world on top of the fixture's, gone at the end of the block.
        ManualWorld other;
        other.world.CreateObject("A").AddComponent<Recorder>(journal, "a");
    }
    EXPECT_EQ(journal.back(), "a.Destroyed");
}

// Leaves something behind when it goes, as an effect spawned on death would.
class Spawner final : public engine::Component {
public:
    explicit Spawner(int& spawns) : _spawns(&spawns) {}

protected:
    void OnDestroyed() override {
        if (++*_spawns < 100) GetWorld().CreateObject("Leftover").AddComponent<Spawner>(*_spawns);
    }

private:
    int* _spawns;
};

TEST_F(SceneLifecycleTest, WhatHooksCreateWhileTheWorldIsTornDownNeverComesAlive) {
    int spawns = 0;
    {
        ManualWorld other;
        other.world.CreateObject("A").AddComponent<Spawner>(spawns);
    }
    EXPECT_EQ(spawns, 1) << "each leftover would leave another behind";
}

TEST_F(SceneLifecycleTest, UnloadSceneKeepsObjectsMarkedToSurvive) {
    auto& kept = world.CreateObject("Kept");
    kept.KeepAcrossScenes();
    auto& child = world.CreateObject("KeptChild", &world.CreateObject("Level"));
    child.KeepAcrossScenes();
    world.CreateObject("Gone");
    world.UnloadScene();
    run.Frame();
    EXPECT_NE(world.Find("Kept"), nullptr);
    EXPECT_NE(world.Find("KeptChild"), nullptr) << "a kept child moves to the root";
    EXPECT_EQ(world.Find("Level"), nullptr);
    EXPECT_EQ(world.Find("Gone"), nullptr);
}

// Hooks that change the tree while it is being torn down.
class Meddler final : public engine::Component {
public:
    explicit Meddler(std::vector<std::string>& journal) : _journal(&journal) {}

protected:
    void OnDisabled() override {
        // A child hung under a dying object must not outlive it in any list.
        auto& late = GetWorld().CreateObject("Late", &GetObject());
        late.AddComponent<Recorder>(*_journal, "late");
    }
    void OnDestroyed() override {
        GetWorld().CreateObject("Orphan").AddComponent<Recorder>(*_journal, "orphan");
        Destroy();
        GetObject().Destroy();
    }

private:
    std::vector<std::string>* _journal;
};

TEST_F(SceneLifecycleTest, HooksMayChangeTheTreeWhileItIsTornDown) {
    auto& doomed = world.CreateObject("Doomed");
    doomed.AddComponent<Meddler>(journal);
    run.Frame();
    doomed.Destroy();
    run.Frame();
    EXPECT_EQ(world.Find("Doomed"), nullptr);
    EXPECT_NE(world.Find("Orphan"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Alive"), 0)
        << "nothing comes alive on a dying tree";
    run.Frames(2);
    EXPECT_GE(std::count(journal.begin(), journal.end(), "orphan.Frame"), 1);
}

// Takes its object's first child out of the tree when the tree goes, as a pool reclaiming its pieces.
class Rescuer final : public engine::Component {
protected:
    void OnDestroyed() override {
        if (GetObject().ChildCount() > 0) GetObject().Child(0).SetParent(nullptr);
    }
};

TEST_F(SceneLifecycleTest, AChildTakenOutOfADyingTreeIsStillDestroyed) {
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent);
    child.AddComponent<Recorder>(journal, "child");
    auto& holder = world.CreateObject("Holder");
    holder.AddComponent<Rescuer>();
    auto& rescued = world.CreateObject("Rescued", &holder);
    rescued.AddComponent<Recorder>(journal, "rescued");
    run.Frame();

    parent.Destroy();
    child.SetParent(nullptr);  // its components were marked along with the tree
    holder.Destroy();
    const auto childRef = engine::WeakRef<engine::SceneObject>::To(&child);
    const auto rescuedRef = engine::WeakRef<engine::SceneObject>::To(&rescued);
    run.Frame();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rescuedRef);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.Destroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "rescued.Destroyed"), 1);
    EXPECT_EQ(world.Roots().size(), 0u);
}

// Pulls a living object under its own when it goes down, as a carrier dropping onto its cargo.
class Puller final : public engine::Component {
public:
    explicit Puller(engine::SceneObject& cargo) : _cargo(&cargo) {}

protected:
    void OnDestroyed() override { _cargo->SetParent(&GetObject()); }

private:
    engine::SceneObject* _cargo;
};

TEST_F(SceneLifecycleTest, LivingObjectsPulledIntoADyingTreeByItsHooksGetTheirHooksToo) {
    // Each pull happens in a hook of the one pulled before: the tree keeps growing while it goes.
    auto& last = world.CreateObject("Last");
    last.AddComponent<Recorder>(journal, "last");
    auto& middle = world.CreateObject("Middle");
    middle.AddComponent<Puller>(last);
    auto& first = world.CreateObject("First");
    first.AddComponent<Puller>(middle);
    run.Frame();
    first.Destroy();
    run.Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "last.Destroyed"), 1);
    EXPECT_EQ(world.Roots().size(), 0u);
    run.Frame();  // nothing freed may still be stepped
}

TEST_F(SceneLifecycleTest, DestroyingTwiceOrPartByPartIsHarmless) {
    auto& object = world.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    recorder.Destroy();
    object.Destroy();
    object.Destroy();
    run.Frame();
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Destroyed"), 1);
}

TEST_F(SceneLifecycleTest, ComponentDestroyedBeforeItsFirstFrameNeverSteps) {
    auto& recorder = world.CreateObject("A").AddComponent<Recorder>(journal, "a");
    recorder.Destroy();
    run.Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Alive", "a.Enabled", "a.Disabled", "a.Destroyed"}));
}

TEST_F(SceneLifecycleTest, ActivatedDuringAFrameStartsBeforeTheDrawAndIsSteppedInTheNext) {
    auto& object = world.CreateObject("A");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    world.CreateObject("Switch").AddComponent<OnFrameCall>([&] { object.SetActive(true); });
    run.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Alive", "a.Enabled", "a.FirstFrame"}));
    EXPECT_EQ(recorder.frames, 0);
    run.Frame();
    EXPECT_EQ(recorder.frames, 1);
}

}  // namespace

namespace {

// Makes a new object from its OnDestroyed, as a careless component might.
class SpawnOnDestroy : public engine::Component {
protected:
    void OnDestroyed() override { GetWorld().CreateObject("Spawned").AddComponent<SpawnOnDestroy>(); }
};

}  // namespace

// Every object goes at once, the ones kept across scenes too, with their hooks, while the world
// and its systems stay: a program tears its scene down this way before the services the scene
// talks to. What a hook creates meanwhile goes too, so it ends.
TEST_F(SceneLifecycleTest, DestroyAllObjectsEndsEveryObjectNowAndTheWorldGoesOn) {
    auto& kept = world.CreateObject("Kept");
    kept.KeepAcrossScenes();
    kept.AddComponent<Recorder>(journal, "kept");
    world.CreateObject("Level").AddComponent<Recorder>(journal, "level");
    world.CreateObject("Spawner").AddComponent<SpawnOnDestroy>();
    run.Frame();
    journal.clear();

    world.DestroyAllObjects();
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_NE(IndexOf(journal, "kept.Destroyed"), -1);
    EXPECT_NE(IndexOf(journal, "level.Destroyed"), -1);

    world.CreateObject("After").AddComponent<Recorder>(journal, "after");
    run.Frame();
    EXPECT_NE(IndexOf(journal, "after.FirstFrame"), -1) << "objects made afterwards come alive as usual";
}

namespace {

// Steps only per frame, leaving the physics and after-frame hooks as they are.
class FrameOnly : public engine::Component {
public:
    FrameOnly(std::vector<std::string>& journal, std::string name)
        : _journal(&journal), _name(std::move(name)) {}

protected:
    void OnFrame() override { _journal->push_back(_name + ".Frame"); }

private:
    std::vector<std::string>* _journal;
    std::string _name;
};

// A component that steps nothing at all, as a mesh or a collider.
class StepsNothing : public engine::Component {};

// Components that step nothing are passed by from their first frame on; those that step keep their
// order around them, and destroying either kind later leaves the rest stepping as before.
TEST(FrameLoopIdleHooks, ComponentsThatStepNothingArePassedByWithoutChangingTheOthers) {
    std::vector<std::string> journal;
    ManualWorld run;
    auto& object = run.world.CreateObject("A");
    object.AddComponent<Recorder>(journal, "first");
    object.AddComponent<StepsNothing>();
    object.AddComponent<FrameOnly>(journal, "middle");
    object.AddComponent<StepsNothing>();
    auto& last = object.AddComponent<Recorder>(journal, "last");
    for (int frame = 0; frame < 3; ++frame) {
        journal.clear();
        run.Frame(0.02);
        std::erase_if(journal, [](const std::string& entry) { return entry.ends_with("FirstFrame"); });
        EXPECT_EQ(journal,
                  (std::vector<std::string>{"first.Physics", "last.Physics", "first.Frame", "middle.Frame",
                                            "last.Frame", "first.AfterFrame", "last.AfterFrame"}))
            << "frame " << frame;
    }

    // One that left a list and one that never did, destroyed together: neither steps again.
    last.Destroy();
    object.FindComponent<StepsNothing>()->Destroy();
    run.Frame(0.02);
    journal.clear();
    run.Frame(0.02);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.Physics", "first.Frame", "middle.Frame", "first.AfterFrame"}));
}

}  // namespace
