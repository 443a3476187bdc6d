#pragma once

#include <string>

#include "core/observable/ListenerList.h"
#include "core/registry/Callback.h"
#include "engine/math/Color.h"

namespace Core::View {

// A short banner message for the camera overlay, built fluently:
//   AlertMessage::Build("Full tank!").SetColor(green).SetTime(2).Show();
struct AlertMessage {
    std::string text;
    float time = 1.0f;
    engine::Color color = engine::Color::White();
    KelCommon::Core::Callback onHide;

    static AlertMessage Build(std::string message);
    AlertMessage& SetColor(const engine::Color& c);
    AlertMessage& SetTime(float seconds);
    AlertMessage& OnHide(KelCommon::Core::Callback callback);
    // Hands the message to every overlay listening; nothing happens when none is.
    void Show() const;

    // The channel overlays listen on.
    static KelCommon::Core::ListenerList<const AlertMessage&>& action();
};

}  // namespace Core::View
