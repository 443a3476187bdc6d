#pragma once

#include <string>
#include <vector>

#include "core/interfaces/IToast.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace test_support {

// Stands in for the toast: keeps every message with its duration. It registers itself when it
// comes alive on an object; a test holding one as a plain member registers it by hand.
class StandInToast final : public engine::Component, public Toast::IToast {
public:
    void Show(const std::string& message, float duration) override {
        messages.push_back(message);
        durations.push_back(duration);
    }

    std::vector<std::string> messages;
    std::vector<float> durations;

protected:
    void OnAlive() override { KelCommon::Core::ObservableService<Toast::IToast>::Register(this); }
};

}  // namespace test_support
