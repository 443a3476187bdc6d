#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/interfaces/ICompass.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/IPickSystem.h"
#include "core/interfaces/ITutorial.h"
#include "core/observable/ObservableData.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"
#include "tutorial/tutorial/TutorialTask.h"

namespace Tutorial {

// The first level's scripted lesson: shows each task's message, points the compass and the arrow
// at its object and waits for the event that completes it. Only the first level runs it; on any
// other it never registers, so reporters find no tutorial and say nothing.
class ServiceTutorial final : public engine::Component, public ITutorial {
public:
    // Seconds between coming alive and the first task.
    static constexpr float kStartDelay = 0.1f;

    std::vector<TutorialTask> script;

    KelCommon::Core::ObservableData<int32_t> StepIndex() const override { return _stepIndex; }
    void Signal(const TutorialSignal& signal) override;

    // The task shown now; empty before the first and after the last.
    const std::optional<TutorialTask>& Current() const { return cur; }

protected:
    void OnAlive() override;
    void OnDestroyed() override;

private:
    void Step();

    KelCommon::Core::ObservableService<Core::Game::IGame> _game;
    KelCommon::Core::ObservableService<ITutorialUI> _ui;
    KelCommon::Core::ObservableService<ITutorialArrow> _arrow;
    KelCommon::Core::ObservableService<City::Compass::ICompass> _compass;
    KelCommon::Core::ObservableService<City::CustomerSystem::IPickSystem> _pickSystem;

    std::deque<TutorialTask> queue;
    std::optional<TutorialTask> cur;
    KelCommon::Core::ObservableData<int32_t> _stepIndex{0};
    uint64_t _steps = 0;
    bool _registered = false;
};

}  // namespace Tutorial
