/*
 * Gives the trigger tests two recorders to check against: a scene component that offers
 * observables by name, and a tutorial service. The trigger components look a key up in the
 * station's property table and write to the observable they find; listeners added in the
 * constructor copy Zone and Touch writes into lists. The tutorial is registered for as long as it
 * lives, so a test chooses when events are kept by where it declares one.
 */
#pragma once

#include <vector>

#include "core/interfaces/ITutorial.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "core/registry/ObservableService.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/scene/Component.h"
#include "garage/trigger/TriggerGarageInfo.h"

namespace garage_testing {

// A station that publishes one observable of each kind the garage trigger volumes feed, plus one
// of the wrong type, and keeps every value written to them.
class TriggerTestStation final : public engine::Component, public virtual KelCommon::Core::IModel {
public:
    TriggerTestStation() {
        _properties.Add("Zone", Zone);
        _properties.Add("Touch", Touch);
        _properties.Add("Count", Count);
        // The lists record writes, not states: a write that clears the observable adds an entry
        // too, so entering and leaving once can give two.
        Zone.Listeners().Add([this](const Garage::TriggerGarageInfo& info) { zoneWrites.push_back(info); });
        Touch.Listeners().Add(
            [this](const engine::WeakRef<engine::Collider>& c) { touchWrites.push_back(c); });
    }

    KelCommon::Core::ObservableData<Garage::TriggerGarageInfo> Zone{Garage::TriggerGarageInfo()};
    KelCommon::Core::ObservableData<engine::WeakRef<engine::Collider>> Touch{
        engine::WeakRef<engine::Collider>()};
    // Has no listener: tests use it as a property of the wrong type and read its value directly.
    KelCommon::Core::ObservableData<int32_t> Count{0};
    std::vector<Garage::TriggerGarageInfo> zoneWrites;
    std::vector<engine::WeakRef<engine::Collider>> touchWrites;

    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }
    static void Register(engine::ComponentFactory& factory) {
        factory.Register<TriggerTestStation>("TriggerTestStation");
    }

private:
    KelCommon::Core::PropertyTable _properties;
};

// Stands in for the tutorial service: keeps every event reported to it while registered.
class RecordingTutorial final : public engine::Trackable, public Tutorial::ITutorial {
public:
    RecordingTutorial() { KelCommon::Core::ObservableService<Tutorial::ITutorial>::Register(this); }
    ~RecordingTutorial() override { KelCommon::Core::ObservableService<Tutorial::ITutorial>::Release(this); }
    // A copy would not register itself, yet its destructor would still call Release.
    RecordingTutorial(const RecordingTutorial&) = delete;
    RecordingTutorial& operator=(const RecordingTutorial&) = delete;

    void Signal(const Tutorial::TutorialSignal& signal) override { events.push_back(signal); }
    KelCommon::Core::ObservableData<int32_t> StepIndex() const override { return _step; }

    std::vector<Tutorial::TutorialSignal> events;

private:
    KelCommon::Core::ObservableData<int32_t> _step{0};
};

}  // namespace garage_testing
