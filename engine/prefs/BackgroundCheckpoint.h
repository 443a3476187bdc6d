#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Folds a save's write-ahead log back into the file on a thread of its own, through a connection of
// its own, so that the syncs a checkpoint needs never hold up a frame's commit. After a complete fold
// it also starts the log over from its beginning, which costs one more sync, there too; asked to
// empty the log (the game is idle), it truncates it instead.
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
    // Asks for the log to be folded back whole and emptied, and returns at once with the request's
    // number; 0 where there is no thread to do it.
    uint64_t RequestEmptying();
    enum class Answer { Pending, Done, Failed };
    // What became of that request. A commit of the game's after it makes it fail: the log is then
    // emptied only at another request.
    Answer Emptying(uint64_t request);
    // Held by the caller around each of its write transactions: the log's restart and its emptying
    // here write too, and waiting on this lock costs less than SQLite's busy sleeps. It also counts
    // them, so that the thread knows whether the game wrote while it folded.
    std::unique_lock<std::mutex> HoldWrites() {
        std::unique_lock lock(_writes);
        ++_writesSoFar;
        return lock;
    }
    // Held by the caller around a fold of its own: none runs here meanwhile.
    std::unique_lock<std::mutex> HoldFolds() { return std::unique_lock(_folds); }

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };

    explicit BackgroundCheckpoint(sqlite3* db);
    void Run();
    bool FoldPassively(uint64_t& writesBefore, int& logFrames);
    void Fold();
    bool FoldAndEmpty();
    template <typename Step>
    bool WithoutWaiting(Step step);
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
    uint64_t _writesSoFar = 0;  // under _writes
    bool _wanted = false;
    uint64_t _emptyingAsked = 0;  // the last request's number, under _state as are the two below
    uint64_t _emptyingAnswered = 0;
    bool _emptied = false;
    bool _stop = false;
    bool _threadElsewhere = false;  // in a forked copy: the thread stayed with the original
    std::thread _thread;            // last: it starts once everything above is ready
};

}  // namespace engine
