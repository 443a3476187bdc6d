/*
 * Holds callbacks until their due time, then runs them as one batch. RunDue moves the due entries
 * out of _entries before calling any, so a callback can add waits without disturbing the loop.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Trackable.h"
#include "engine/log/Log.h"

namespace engine {

Scheduler::Handle Scheduler::Wait(double now, double seconds, std::function<void()> resume,
                                  const Trackable* owner) {
    auto entry = std::make_shared<Entry>();
    entry->handle = _next++;
    entry->due = now + (seconds > 0.0 ? seconds : 0.0);
    entry->resume = std::move(resume);
    if (owner) {
        entry->ownerToken = owner->Token();
        // An empty weak_ptr also reports expired, so this flag tells a wait without an owner from
        // one whose owner is gone.
        entry->owned = true;
    }
    _entries.push_back(entry);
    return entry->handle;
}

void Scheduler::Cancel(Handle handle) {
    // Searching the running batch too lets a callback stop a later one due in the same frame.
    for (auto* list : {&_entries, &_running}) {
        for (auto& entry : *list) {
            if (entry->handle == handle) entry->cancelled = true;
        }
    }
}

void Scheduler::RunDue(double now) {
    auto& due = _running;
    auto firstLater = std::stable_partition(_entries.begin(), _entries.end(),
                                            [now](const auto& entry) { return entry->due <= now; });
    due.assign(_entries.begin(), firstLater);
    _entries.erase(_entries.begin(), firstLater);
    // Both steps are stable, so entries with equal due times run in the order they were added.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->due < b->due; });

    for (auto& entry : due) {
        if (entry->cancelled || !entry->resume) continue;
        if (entry->owned && entry->ownerToken.expired()) continue;
        try {
            entry->resume();
        } catch (const std::exception& error) {
            Log::Error(std::string("A resumed wait failed: ") + error.what());
        } catch (...) {
            Log::Error("A resumed wait failed with an unknown exception");
        }
    }
    due.clear();
}

}  // namespace engine
