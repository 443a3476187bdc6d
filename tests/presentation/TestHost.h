#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/scene/Component.h"

namespace presentation_testing {

// A host model publishing one observable of each kind the tests bind to, and recording the
// string signals it receives.
class TestHost final : public engine::Component,
                       public virtual KelCommon::Core::IModel,
                       public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    TestHost() {
        _properties.Add("Flag", Flag);
        _properties.Add("Amount", Amount);
        _properties.Add("Count", Count);
        _properties.Add("Text", Text);
    }

    KelCommon::Core::ObservableData<bool> Flag{false};
    KelCommon::Core::ObservableData<float> Amount{0.0f};
    KelCommon::Core::ObservableData<int32_t> Count{0};
    KelCommon::Core::ObservableData<std::string> Text{std::string()};
    std::vector<std::string> received;

    void Signal(const std::string& key) override { received.push_back(key); }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

    static void Register(engine::ComponentFactory& factory) { factory.Register<TestHost>("TestHost"); }

private:
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace presentation_testing
