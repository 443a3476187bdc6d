/*
 * Gives binding tests a model whose values they can set directly and whose incoming signals they
 * can read back. Observables are published by name through a property table, and a binder in a
 * prefab picks one with its "key". Signals go the other way and are stored by type in the order
 * they arrive.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/Joystick.h"
#include "core/signals/SignalTrigger.h"
#include "engine/math/Color.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace presentation_testing {

// A host model publishing one observable of each kind the tests bind to, and recording the
// signals it receives.
class TestHost final : public engine::Component,
                       public virtual KelCommon::Core::IModel,
                       public virtual KelCommon::Core::ISignalHandler<std::string>,
                       public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickSignal>,
                       public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::SignalTrigger> {
public:
    // The names are the keys that prefab texts use, such as "key": "Flag", so renaming one here
    // breaks the bindings that ask for it.
    TestHost() {
        _properties.Add("Flag", Flag);
        _properties.Add("Amount", Amount);
        _properties.Add("Count", Count);
        _properties.Add("Text", Text);
        _properties.Add("Link", Link);
        _properties.Add("Watched", Watched);
        _properties.Add("Tint", Tint);
    }

    KelCommon::Core::ObservableData<bool> Flag{false};
    KelCommon::Core::ObservableData<float> Amount{0.0f};
    KelCommon::Core::ObservableData<int32_t> Count{0};
    KelCommon::Core::ObservableData<std::string> Text{std::string()};
    // Holds a weak reference, so publishing an object here does not keep it alive.
    KelCommon::Core::ObservableData<engine::WeakRef<engine::SceneObject>> Link{
        engine::WeakRef<engine::SceneObject>()};
    KelCommon::Core::ObservableData<engine::WeakRef<engine::Transform>> Watched{
        engine::WeakRef<engine::Transform>()};
    KelCommon::Core::ObservableData<engine::Color> Tint{engine::Color::White()};
    std::vector<std::string> received;
    std::vector<KelCommon::Controls::JoystickSignal> sticks;
    std::vector<KelCommon::Controls::SignalTrigger> triggers;

    // The argument's type picks the overload, so each kind of signal fills a list of its own.
    void Signal(const std::string& key) override { received.push_back(key); }
    void Signal(const KelCommon::Controls::JoystickSignal& signal) override { sticks.push_back(signal); }
    void Signal(const KelCommon::Controls::SignalTrigger& signal) override { triggers.push_back(signal); }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

    // Has to run on a world's factory before a prefab naming "TestHost" is spawned there.
    static void Register(engine::ComponentFactory& factory) { factory.Register<TestHost>("TestHost"); }

private:
    // Declared after the observables, so it is destroyed before the values that were added to it.
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace presentation_testing
