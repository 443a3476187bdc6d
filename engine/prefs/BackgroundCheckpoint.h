#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Folds a save's write-ahead log back into the file on a thread of its own, through a connection of
// its own, so that the syncs a checkpoint needs never hold up a frame's commit. After a complete fold
// it also starts the log over from its beginning, which costs one more sync, there too.
class BackgroundCheckpoint {
public:
    // Null where SQLite was built for one thread only (the browser) or the file does not open: the
    // caller then folds the log itself.
    static std::unique_ptr<BackgroundCheckpoint> Start(const std::filesystem::path& path,
                                                       int logSizeLimitBytes);

    ~BackgroundCheckpoint();
    BackgroundCheckpoint(const BackgroundCheckpoint&) = delete;
    BackgroundCheckpoint& operator=(const BackgroundCheckpoint&) = delete;

    // Asks for a fold and returns at once; false where there is no thread to do it (a forked copy).
    bool Request();
    // Held by the caller around each of its write transactions: the log's restart here writes too, and
    // waiting on this lock costs less than SQLite's busy sleeps.
    std::unique_lock<std::mutex> HoldWrites() { return std::unique_lock(_writes); }
    // Held by the caller around a fold of its own: none runs here meanwhile.
    std::unique_lock<std::mutex> HoldFolds() { return std::unique_lock(_folds); }

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };

    explicit BackgroundCheckpoint(sqlite3* db);
    void Run();
    void Fold();
    // A fork waits for a fold under way to end, so the copy finds every lock free; the copy has no
    // thread, and folds its log at each commit that makes it long, as where there is none.
    static void BeforeFork();
    static void AfterForkInParent();
    static void AfterForkInChild();
    void Lock();
    void Unlock();

    std::unique_ptr<sqlite3, CloseConnection> _db;
    std::mutex _folds;  // taken before _writes when both are
    std::mutex _writes;
    std::mutex _state;
    std::condition_variable _wake;
    bool _wanted = false;
    bool _stop = false;
    bool _threadElsewhere = false;  // in a forked copy: the thread stayed with the original
    std::thread _thread;            // last: it starts once everything above is ready
};

}  // namespace engine
