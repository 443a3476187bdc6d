#pragma once

#include "engine/audio/AudioSource.h"
#include "presentation/binders/ZBindAbstract.h"

namespace KelCommon::Binders {

// Lets a sound be heard while the value is true (with `invert`, while it is false); muted it
// keeps playing silently, so switching back resumes where the music is.
class ZBindAudioSourceMute final : public ZBindAbstract<bool, engine::AudioSource> {
public:
    bool invert = false;

protected:
    void SetValue(const bool& value) override {
        if (engine::AudioSource* source = TargetComponent()) source->SetMute(value == invert);
    }
};

}  // namespace KelCommon::Binders
