/*
 * Animates alert messages on one label. The overlay subscribes to the shared alert channel when it
 * comes alive; each message then replaces the running queue with a new one, whose tweens call Pose
 * to set scale and colour together. Destruction removes the subscription and kills the queue.
 */
#include "presentation/camera/ZCameraOverlay.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Core::View {

namespace {

using KelCommon::Core::EZ;

engine::Color Toward(const engine::Color& from, const engine::Color& to, float f) {
    return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
            from.a + (to.a - from.a) * f};
}

}  // namespace

void ZCameraOverlay::OnAlive() {
    _subscription = AlertMessage::action().Add(
        [self = engine::WeakRef<ZCameraOverlay>::To(this)](const AlertMessage& alert) {
            if (ZCameraOverlay* overlay = self.Get()) overlay->InvokeMessage(alert);
        });
    // Zero scale keeps the label out of sight until the first message.
    if (engine::Label* label = alertLabel.Get()) label->GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void ZCameraOverlay::OnDestroyed() {
    AlertMessage::action().Remove(_subscription);
    if (ez) ez->Kill();
}

void ZCameraOverlay::Pose(float scale, const engine::Color& from, const engine::Color& to) {
    engine::Label* label = alertLabel.Get();
    if (!label) return;
    label->GetTransform().SetLocalScale(glm::vec3(scale));
    // BackOut overshoots 1 before settling, which makes the label pop. Only the scale may follow
    // it; the blend is clamped so the colour never passes its target.
    label->color = Toward(from, to, std::clamp(scale, 0.0f, 1.0f));
}

void ZCameraOverlay::InvokeMessage(const AlertMessage& alert) {
    engine::Label* label = alertLabel.Get();
    // Without a label the message is dropped, and its onHide does not run.
    if (!label) return;
    label->SetText(alert.text);
    if (auto* rect = label->GetObject().FindComponent<engine::RectTransform>())
        rect->anchoredPosition = {0.0f, 0.0f};
    // Transparent white, so the text fades in as it grows and out as it shrinks.
    const engine::Color start{1.0f, 1.0f, 1.0f, 0.0f};
    const engine::Color shown = alert.color;
    // The old queue has to stop first, or both would write the same scale and colour.
    if (ez) ez->Kill();
    const auto self = engine::WeakRef<ZCameraOverlay>::To(this);
    // A time of 2 gives 0.5 s in, 1 s held and 0.5 s out.
    ez = EZ::Spawn(GetObject())
             ->Tween(alert.time * 0.25f,
                     [self, start, shown](float t) {
                         if (ZCameraOverlay* overlay = self.Get())
                             overlay->Pose(EZ::BackOut(t), start, shown);
                     })
             ->Delay(alert.time * 0.5f)
             ->Tween(alert.time * 0.25f,
                     [self, start, shown](float t) {
                         // Runs the pose backwards from full size: halfway through, QuadIn(0.5) =
                         // 0.25, so the label shrinks quickly at first and slowly at the end.
                         if (ZCameraOverlay* overlay = self.Get())
                             overlay->Pose(EZ::QuadIn(1.0f - t), start, shown);
                     })
             ->Call(alert.onHide);
}

}  // namespace Core::View
