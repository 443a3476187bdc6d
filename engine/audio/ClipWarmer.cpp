/*
 * Makes a fixed list of clips on a detached thread and hands each out once through a future.
 * Thread and owner share the work by shared_ptr, so either may finish first.
 */
#include "engine/audio/ClipWarmer.h"

#include <thread>

#include "engine/audio/AudioSynth.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// In the order a fresh game first plays them: the garage's loop, the town's, the car's hum.
constexpr std::string_view kMadeAhead[] = {"music", "music_city", "engine", "music_phonk"};

}  // namespace

void ClipWarmer::Start(int sampleRate) {
    if (_work || !platform::HasWorkerThreads()) return;
    auto work = std::make_shared<Work>();
    work->clips.resize(std::size(kMadeAhead));
    for (std::size_t i = 0; i < work->clips.size(); ++i) {
        work->clips[i].name = kMadeAhead[i];
        // Futures are taken before the thread starts, so Take can wait on a clip not yet begun.
        work->clips[i].ready = work->clips[i].made.get_future();
    }
    _work = work;
    std::thread([work, sampleRate] {
        for (Pending& clip : work->clips)
            clip.made.set_value(work->stop ? nullptr : SynthesizeClip(clip.name, sampleRate));
    }).detach();
}

ClipWarmer::~ClipWarmer() {
    // The thread checks this between clips: the one in progress is finished and the rest are set
    // to null.
    if (_work) _work->stop = true;
}

std::optional<std::shared_ptr<const AudioClip>> ClipWarmer::Take(std::string_view name) {
    if (!_work) return std::nullopt;
    for (Pending& clip : _work->clips) {
        if (clip.name != name || clip.taken) continue;
        // A future yields its value only once, so later requests must skip this entry;
        // AudioSystem::Clip keeps the result.
        clip.taken = true;
        return clip.ready.get();
    }
    return std::nullopt;
}

}  // namespace engine
