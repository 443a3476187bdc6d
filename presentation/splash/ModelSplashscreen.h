#pragma once

#include <string>

#include "core/interfaces/ISplashscreen.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "engine/scene/Component.h"

namespace Core::UI {

// The cover shown while a level loads: Show puts it up with a message and calls back 0.3 s of
// real time later (so paused game time does not hold a load up), and has the renderer build its
// drawing code behind it (SceneRenderer::WarmPipeline); the caller hides it once the
// new scene is ready. A second Show within the 0.3 s runs both continuations.
// Each frame under the cover, after its first two, also makes a few of the glyphs queued for the
// next scene (engine::TextWarmUp) and sends a slice of the atlas pages that changed to the
// graphics card, so the scene's first frame finds its text ready.
class ModelSplashscreen final : public engine::Component, public ISplashscreen {
public:
    ModelSplashscreen();

    KelCommon::Core::ObservableData<bool> Visible{false};
    KelCommon::Core::ObservableData<std::string> Message{std::string()};

    static constexpr float kContinueDelay = 0.3f;
    // The cover's first frames (the one that puts it up and its first draw) are left alone.
    static constexpr int kFramesBeforeTextWarmUp = 2;
    // At most this much of a new atlas page is sent a frame (a 1024-pixel page is 4 MB).
    static constexpr long kAtlasBytesPerFrame = 1024 * 1024;

    void Show(const std::string& message, KelCommon::Core::Callback onComplete) override;
    void Hide() override { Visible.SetValue(false); }
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    KelCommon::Core::PropertyTable _properties;
    int _framesShown = 0;
};

}  // namespace Core::UI
