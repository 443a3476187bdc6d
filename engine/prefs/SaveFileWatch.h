#pragma once

#include <filesystem>
#include <memory>

namespace engine {

// Watches the save file and every folder on its path for what could take the file away from its path
// (renamed, removed, replaced, a folder above it moved or removed). The system queues each such change
// as it is made, so one look at the queue after a commit tells whether the commit may have landed in
// a file the next start would not find, for less than a look at the path costs.
class SaveFileWatch {
public:
    // Null where the system refuses the watch (or has none, as in the browser): the caller then looks
    // at the path itself.
    static std::unique_ptr<SaveFileWatch> Start(const std::filesystem::path& path);

    ~SaveFileWatch();
    SaveFileWatch(const SaveFileWatch&) = delete;
    SaveFileWatch& operator=(const SaveFileWatch&) = delete;

    // False in a forked copy of the process: the queue is the original's too, and is left to it.
    bool Watching() const;
    // True when something that may have taken the file from its path happened since the last call
    // (or the queue could not be read).
    bool SawChange();

private:
    struct Watched;
    SaveFileWatch(int events, std::unique_ptr<Watched> watched);
    bool Relevant(const void* event) const;

    int _events;  // the notification descriptor
    std::unique_ptr<Watched> _watched;
    unsigned _forkGeneration;
};

}  // namespace engine
