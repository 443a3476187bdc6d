/*
 * Registers the component as the IEventBroker service when it comes alive.
 */
#include "presentation/events/ServiceEventBroker.h"

#include "core/registry/ObservableService.h"

namespace Core::Events {

void ServiceEventBroker::OnAlive() {
    KelCommon::Core::ObservableService<IEventBroker>::Register(this);
}

}  // namespace Core::Events
