#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Trackable;

// Asynchronous waits that resume on the main thread: each entry is a callback due at a real time.
// The frame loop runs due entries once per frame, right after input is polled, so a resumed
// routine sees the frame it resumes in. A wait measures real time: pausing does not stretch it.
class Scheduler {
public:
    using Handle = std::uint64_t;

    // Runs `resume` in the first frame that starts at least `seconds` of real time after `now`.
    // With an `owner`, the call is dropped if the owner has expired by then.
    Handle Wait(double now, double seconds, std::function<void()> resume, const Trackable* owner = nullptr);
    // Forgets a pending wait; unknown or finished handles are ignored.
    void Cancel(Handle handle);

    // Runs the entries due at `now`, earliest first. Waits added while running are first due
    // in a later frame, even with zero seconds.
    void RunDue(double now);
    std::size_t Pending() const { return _entries.size(); }
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        Handle handle = 0;
        double due = 0.0;
        std::function<void()> resume;
        std::weak_ptr<void> ownerToken;
        bool owned = false;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    std::vector<std::shared_ptr<Entry>> _running;  // the batch being run, still cancellable
    Handle _next = 1;
};

}  // namespace engine
