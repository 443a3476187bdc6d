#pragma once

#include <string>

#include "core/interfaces/IEventBroker.h"
#include "core/observable/ListenerList.h"
#include "engine/scene/Component.h"

namespace Core::Events {

// Passes named events from whoever emits them to whoever listens.
class ServiceEventBroker final : public engine::Component, public IEventBroker {
public:
    void Emit(const std::string& signal) override { _listeners.Invoke(signal); }
    KelCommon::Core::ListenerList<const std::string&>& Listeners() override { return _listeners; }

protected:
    void OnAlive() override;

private:
    KelCommon::Core::ListenerList<const std::string&> _listeners;
};

}  // namespace Core::Events
