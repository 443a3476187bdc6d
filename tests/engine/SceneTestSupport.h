/*
 * Gives the scene tests a world that steps only on request and a component that records its hooks.
 * Frame advances the clock before running the world, so the frame sees the time just added.
 * Recorder writes to a journal it borrows from the test, which must outlive the world because
 * teardown still runs hooks.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace scene_testing {

// A world on a manual clock, stepped by hand.
struct ManualWorld {
    // Declared before the world, which is built on it and so is destroyed first.
    engine::ManualClock clock;
    engine::World world{clock};

    void Frame(double seconds = 0.02) {
        clock.Advance(seconds);
        world.RunFrame();
    }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
};

// Writes "<name>.<Hook>" into a shared journal for every hook it receives.
class Recorder : public engine::Component {
public:
    // Order defaults to 0, so recorders without one step in order of arrival.
    Recorder(std::vector<std::string>& journal, std::string name, int order = 0)
        : _journal(&journal), _name(std::move(name)), _order(order) {}

    int ExecutionOrder() const override { return _order; }

    int frames = 0;
    int physicsSteps = 0;

protected:
    void OnAlive() override { Note("Alive"); }
    void OnEnabled() override { Note("Enabled"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnPhysicsStep() override {
        ++physicsSteps;
        Note("Physics");
    }
    void OnFrame() override {
        ++frames;
        Note("Frame");
    }
    void OnAfterFrame() override { Note("AfterFrame"); }
    void OnDisabled() override { Note("Disabled"); }
    void OnDestroyed() override { Note("Destroyed"); }

private:
    void Note(const char* hook) { _journal->push_back(_name + "." + hook); }

    std::vector<std::string>* _journal;
    std::string _name;
    int _order;
};

}  // namespace scene_testing
