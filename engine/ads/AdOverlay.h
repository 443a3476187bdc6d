#pragma once

#include "engine/scene/Component.h"

namespace engine {

class AdSimulator;
class Button;
class Label;
class SceneObject;
class World;

// Draws what the simulated advert network shows, on a canvas above everything else, and runs
// its countdowns every frame. Lives on the "AdOverlay" object, which survives scene loads:
//   AdOverlay/Band                                          the strip kept free at the bottom
//   Band/Banner, Band/Native, Band/Icon                     labelled placeholders, no taps
//   Band/Push (+ Push/Close)                                the mutual-push display
//   AdOverlay/Video (+ Video/Close)                         the full-screen video with its countdown
class AdOverlayView final : public Component {
public:
    explicit AdOverlayView(AdSimulator* simulator = nullptr) : _simulator(simulator) {}

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    void Refresh();

    AdSimulator* _simulator;
    SceneObject* _video = nullptr;
    SceneObject* _banner = nullptr;
    SceneObject* _native = nullptr;
    SceneObject* _icon = nullptr;
    SceneObject* _push = nullptr;
    Label* _title = nullptr;
    Label* _countdown = nullptr;
    Label* _closeCaption = nullptr;
    Label* _pushText = nullptr;
    class UiImage* _progress = nullptr;
    class RectTransform* _iconRect = nullptr;
};

// Makes the overlay's objects (all hidden) with the view on their root.
SceneObject& BuildAdOverlay(World& world, AdSimulator& simulator);

}  // namespace engine
