#include "engine/prefs/SaveFileWatch.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define CABYARD_WATCHES_FILES 1
#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine {

// What each watch descriptor stands for: the file itself, or a folder on its path and the name in it
// that leads on to the file.
struct SaveFileWatch::Watched {
    struct Entry {
        int descriptor;
        bool file;
        std::string next;  // empty: any entry of the folder counts (it is on the path twice)
    };
    std::vector<Entry> entries;
};

#if defined(CABYARD_WATCHES_FILES)

namespace {

// Counts the forks whose child this process is: a watch made before one is not read here.
std::atomic<unsigned> g_forkGeneration{0};

void CountFork() {
    g_forkGeneration.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::unique_ptr<SaveFileWatch> SaveFileWatch::Start(const std::filesystem::path& path) {
    static std::once_flag registered;
    std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, CountFork); });

    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error).lexically_normal();
    if (error) return nullptr;
    const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (events < 0) return nullptr;
    auto watched = std::make_unique<Watched>();
    bool ok = true;
    auto add = [&](const std::filesystem::path& where, uint32_t mask, bool isFile, std::string next) {
        const int descriptor = inotify_add_watch(events, where.c_str(), mask);
        if (descriptor < 0) {
            ok = false;
            return;
        }
        for (Watched::Entry& entry : watched->entries) {
            if (entry.descriptor != descriptor) continue;
            entry.file = entry.file || isFile;
            entry.next.clear();
            return;
        }
        watched->entries.push_back({descriptor, isFile, std::move(next)});
    };
    // The file renamed or its last name removed (its link count changes), or the watch dropped.
    add(file, IN_MOVE_SELF | IN_DELETE_SELF | IN_ATTRIB, true, {});
    // Each folder on the way renamed or removed; in the save's own folder also the save's name made,
    // removed or renamed (a file or a link put in its place). The entries of the folders further up
    // are not watched: busy ones (the home folder, the temporary one) would fill the queue, and a
    // link on the way pointed elsewhere is rare enough to wait for the caller's look at the path.
    constexpr uint32_t kSelfMask = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR | IN_MASK_ADD;
    constexpr uint32_t kEntryMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    for (std::filesystem::path below = file; ok && below.has_relative_path(); below = below.parent_path()) {
        const bool own = below == file;
        add(below.parent_path(), own ? kSelfMask | kEntryMask : kSelfMask, false, below.filename().string());
    }
    if (!ok) {
        close(events);
        return nullptr;
    }
    return std::unique_ptr<SaveFileWatch>(new SaveFileWatch(events, std::move(watched)));
}

SaveFileWatch::SaveFileWatch(int events, std::unique_ptr<Watched> watched)
    : _events(events),
      _watched(std::move(watched)),
      _forkGeneration(g_forkGeneration.load(std::memory_order_relaxed)) {}

SaveFileWatch::~SaveFileWatch() {
    close(_events);  // in a forked copy, its own copy of the descriptor
}

bool SaveFileWatch::Watching() const {
    return _forkGeneration == g_forkGeneration.load(std::memory_order_relaxed);
}

bool SaveFileWatch::Relevant(const void* raw) const {
    const auto* event = static_cast<const inotify_event*>(raw);
    if (event->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_UNMOUNT)) return true;
    for (const Watched::Entry& entry : _watched->entries) {
        if (entry.descriptor != event->wd) continue;
        if (entry.file || (event->mask & (IN_MOVE_SELF | IN_DELETE_SELF))) return true;
        return entry.next.empty() || (event->len > 0 && entry.next == event->name);
    }
    return false;
}

bool SaveFileWatch::SawChange() {
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    for (;;) {
        const ssize_t got = read(_events, buffer, sizeof buffer);
        if (got < 0) return changed || (errno != EAGAIN && errno != EINTR);
        if (got == 0) return true;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            changed = changed || Relevant(event);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

#else

std::unique_ptr<SaveFileWatch> SaveFileWatch::Start(const std::filesystem::path&) {
    return nullptr;
}
SaveFileWatch::SaveFileWatch(int events, std::unique_ptr<Watched> watched)
    : _events(events), _watched(std::move(watched)), _forkGeneration(0) {}
SaveFileWatch::~SaveFileWatch() = default;
bool SaveFileWatch::Watching() const {
    return false;
}
bool SaveFileWatch::SawChange() {
    return true;
}
bool SaveFileWatch::Relevant(const void*) const {
    return true;
}

#endif

}  // namespace engine
