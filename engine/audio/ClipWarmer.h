#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes the game's longer clips (the music loops, the engine's hum) on a thread of its own while the
// game starts, so the scene that first plays one does not stall a frame making it. The samples are
// those SynthesizeClip gives on the spot; a clip asked for before it is done is waited for.
class ClipWarmer {
public:
    ClipWarmer() = default;
    // Lets a thread still making clips finish on its own: a short run does not wait for it at exit.
    ~ClipWarmer();
    ClipWarmer(const ClipWarmer&) = delete;
    ClipWarmer& operator=(const ClipWarmer&) = delete;

    // Starts making them; nothing where the platform has no threads to spare, or once started.
    void Start(int sampleRate);
    // The clip once made, when it is one of those made ahead; nothing otherwise (or taken already).
    std::optional<std::shared_ptr<const AudioClip>> Take(std::string_view name);

private:
    struct Pending {
        std::string name;
        std::promise<std::shared_ptr<const AudioClip>> made;
        std::future<std::shared_ptr<const AudioClip>> ready;
        bool taken = false;
    };
    // Shared with the thread, which may outlive this object by a clip.
    struct Work {
        std::vector<Pending> clips;
        std::atomic<bool> stop{false};
    };
    std::shared_ptr<Work> _work;
};

}  // namespace engine
