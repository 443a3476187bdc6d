/*
 * Pairs a string emitter with a subscriber list handed out by reference, so listeners add
 * themselves and need the returned id to unsubscribe.
 */
#pragma once

#include <string>

#include "core/observable/ListenerList.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"

namespace Core::Events {

// Passes named events to whoever listens.
class IEventBroker : public virtual KelCommon::Core::IModel {
public:
    virtual void Emit(const std::string& signal) = 0;
    virtual KelCommon::Core::ListenerList<const std::string&>& Listeners() = 0;
};
KEL_TYPE_NAME(IEventBroker, "Core.Events.IEventBroker")

}  // namespace Core::Events
