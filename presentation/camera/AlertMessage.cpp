/*
 * Builds an alert step by step, each setter returning the same object for chaining, and broadcasts
 * it on one program-wide channel.
 */
#include "presentation/camera/AlertMessage.h"

#include <utility>

namespace Core::View {

AlertMessage AlertMessage::Build(std::string message) {
    AlertMessage alert;
    alert.text = std::move(message);
    return alert;
}

AlertMessage& AlertMessage::SetColor(const engine::Color& c) {
    color = c;
    return *this;
}

AlertMessage& AlertMessage::SetTime(float seconds) {
    time = seconds;
    return *this;
}

AlertMessage& AlertMessage::OnHide(KelCommon::Core::Callback callback) {
    onHide = std::move(callback);
    return *this;
}

void AlertMessage::Show() const {
    // Listeners get a reference to this object, often a temporary, so they must copy whatever they
    // need after the call.
    action().Invoke(*this);
}

KelCommon::Core::ListenerList<const AlertMessage&>& AlertMessage::action() {
    // Created on first use, so subscribing works whatever the initialisation order.
    static KelCommon::Core::ListenerList<const AlertMessage&> channel;
    return channel;
}

}  // namespace Core::View
