#include "tutorial/tutorial/ServiceTutorial.h"

#include <string>

#include "core/tasks/EZ.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace Tutorial {

using KelCommon::Core::EZ;

void ServiceTutorial::OnAlive() {
    // Without a game model (a bare scene) there is no level to ask: it runs as on the first.
    if (const Core::Game::IGame* game = _game.Instance(); game && game->CurLevel().Value() > 0) return;
    KelCommon::Core::ObservableService<ITutorial>::Register(this);
    _registered = true;
    // Every zone reports itself: a trigger task naming no zone would hold the lesson for good.
    for (std::size_t i = 0; i < script.size(); ++i)
        if (script[i].Type == TutorialEventType::UseTrigger && !script[i].Target)
            engine::Log::Error("ServiceTutorial on \"" + GetObject().Path() + "\": script[" +
                               std::to_string(i) +
                               "] is a UseTrigger task with no Target; expected the zone that completes it");
    queue.assign(script.begin(), script.end());
    EZ::Spawn(GetObject())->Delay(kStartDelay)->Call([self = engine::WeakRef<ServiceTutorial>::To(this)] {
        if (ServiceTutorial* tutorial = self.Get()) tutorial->Step();
    });
}

void ServiceTutorial::OnDestroyed() {
    if (_registered) KelCommon::Core::ObservableService<ITutorial>::Release(this);
}

void ServiceTutorial::Step() {
    if (queue.empty()) {
        cur.reset();
    } else {
        cur = queue.front();
        queue.pop_front();
        const TutorialTask task = *cur;
        const uint64_t step = ++_steps;
        if (ITutorialUI* ui = _ui.Instance()) ui->SetMessage(task.Message);
        _stepIndex.SetValue(static_cast<int32_t>(script.size() - queue.size()));
        // A listener of the step number may have completed this task already; that step has
        // pointed everything at its own task.
        if (step != _steps) return;
        const bool pointsSomewhere = static_cast<bool>(task.Target);
        if (pointsSomewhere) {
            if (City::Compass::ICompass* compass = _compass.Instance()) compass->SetTarget(task.Target);
        }
        if (City::CustomerSystem::IPickSystem* picks = _pickSystem.Instance()) {
            if (pointsSomewhere)
                picks->Pause();
            else
                picks->Unpause();
        }
    }
    const engine::WeakRef<engine::Transform> target =
        cur ? cur->Target : engine::WeakRef<engine::Transform>();
    _arrow.Try([&](ITutorialArrow& arrow) { arrow.SetTarget(target); });
}

void ServiceTutorial::Signal(const TutorialSignal& signal) {
    if (!cur) return;
    // Impossible is what a task waits for when nothing is meant to complete it.
    if (cur->Type == TutorialEventType::Impossible) return;
    if (signal.EventType != cur->Type) return;
    if (signal.EventType == TutorialEventType::UseTrigger && !(signal.Target == cur->Target)) return;
    Step();
}

}  // namespace Tutorial
