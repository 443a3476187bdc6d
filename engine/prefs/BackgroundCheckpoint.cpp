#include "engine/prefs/BackgroundCheckpoint.h"

#include <pthread.h>
#include <sqlite3.h>

#include <new>
#include <set>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

// A fold waits this long for the game's own write at most; it is retried at the next request.
constexpr int kBusyTimeoutMs = 200;

std::mutex& LiveMutex() {
    static std::mutex mutex;
    return mutex;
}
std::set<BackgroundCheckpoint*>& Live() {
    static std::set<BackgroundCheckpoint*> live;
    return live;
}

}  // namespace

void BackgroundCheckpoint::Lock() {
    _folds.lock();
    _writes.lock();
    _state.lock();
}

void BackgroundCheckpoint::Unlock() {
    _state.unlock();
    _writes.unlock();
    _folds.unlock();
}

void BackgroundCheckpoint::BeforeFork() {
    LiveMutex().lock();
    for (BackgroundCheckpoint* folder : Live()) folder->Lock();
}

void BackgroundCheckpoint::AfterForkInParent() {
    for (BackgroundCheckpoint* folder : Live()) folder->Unlock();
    LiveMutex().unlock();
}

void BackgroundCheckpoint::AfterForkInChild() {
    for (BackgroundCheckpoint* folder : Live()) {
        folder->_threadElsewhere = true;
        folder->Unlock();
        // The copy of the condition still counts the original's thread as waiting on it, and
        // destroying it would wait for that thread for ever: it is made afresh over the copy, which
        // holds nothing but that count.
        new (&folder->_wake) std::condition_variable();
    }
    LiveMutex().unlock();
}

void BackgroundCheckpoint::CloseConnection::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

std::unique_ptr<BackgroundCheckpoint> BackgroundCheckpoint::Start(const std::filesystem::path& path,
                                                                  int logSizeLimitBytes) {
    if (!platform::HasWorkerThreads() || sqlite3_threadsafe() == 0) return nullptr;
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, CloseConnection> db(raw);
    if (code != SQLITE_OK) return nullptr;
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // The game's connection alone decides when the log is folded and removed at its close.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_wal_autocheckpoint(raw, 0);
    // The same syncs as the game's connection: the log before a fold, the file after it, the log's
    // first page when it starts over; and the same bound on the log's size when it does.
    const std::string settings =
        "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(logSizeLimitBytes) + ";";
    if (sqlite3_exec(raw, settings.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return nullptr;
    return std::unique_ptr<BackgroundCheckpoint>(new BackgroundCheckpoint(db.release()));
}

BackgroundCheckpoint::BackgroundCheckpoint(sqlite3* db) : _db(db), _thread([this] { Run(); }) {
    static std::once_flag registered;
    std::call_once(registered, [] { pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild); });
    std::lock_guard lock(LiveMutex());
    Live().insert(this);
}

BackgroundCheckpoint::~BackgroundCheckpoint() {
    {
        std::lock_guard lock(LiveMutex());
        Live().erase(this);
    }
    if (_threadElsewhere) {
        _thread.detach();
        return;
    }
    {
        std::lock_guard lock(_state);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

bool BackgroundCheckpoint::Request() {
    if (_threadElsewhere) return false;
    {
        std::lock_guard lock(_state);
        _wanted = true;
    }
    _wake.notify_one();
    return true;
}

uint64_t BackgroundCheckpoint::RequestEmptying() {
    if (_threadElsewhere) return 0;
    uint64_t request;
    {
        std::lock_guard lock(_state);
        request = ++_emptyingAsked;
    }
    _wake.notify_one();
    return request;
}

BackgroundCheckpoint::Answer BackgroundCheckpoint::Emptying(uint64_t request) {
    std::lock_guard lock(_state);
    if (_emptyingAnswered < request) return Answer::Pending;
    return _emptyingAnswered == request && _emptied ? Answer::Done : Answer::Failed;
}

void BackgroundCheckpoint::Run() {
    for (;;) {
        uint64_t emptying = 0;
        {
            std::unique_lock lock(_state);
            _wake.wait(lock, [this] { return _wanted || _emptyingAsked != _emptyingAnswered || _stop; });
            // Quitting abandons what was asked for: the game's connection folds the log at its close.
            if (_stop) return;
            _wanted = false;
            if (_emptyingAsked != _emptyingAnswered) emptying = _emptyingAsked;
        }
        if (emptying == 0) {
            Fold();
            continue;
        }
        const bool emptied = FoldAndEmpty();
        std::lock_guard lock(_state);
        _emptyingAnswered = emptying;
        _emptied = emptied;
    }
}

// With the game's write lock held, SQLite's own lock is free but for another program's connection;
// rather than wait for that one (and have the game's next commit wait the longer), the step fails, to
// be tried again at the next request.
template <typename Step>
bool BackgroundCheckpoint::WithoutWaiting(Step step) {
    sqlite3_busy_timeout(_db.get(), 0);
    const bool done = step();
    sqlite3_busy_timeout(_db.get(), kBusyTimeoutMs);
    return done;
}

// A passive fold never takes the write lock: the game's commits go on meanwhile, and its syncs (the
// log's before it copies, the file's after) are all taken here. True when it left nothing of the log
// unfolded; `writesBefore` is the count of the game's commits before it.
bool BackgroundCheckpoint::FoldPassively(uint64_t& writesBefore, int& logFrames) {
    {
        std::lock_guard writes(_writes);
        writesBefore = _writesSoFar;
    }
    int folded = 0;
    return sqlite3_wal_checkpoint_v2(_db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded) ==
               SQLITE_OK &&
           folded >= logFrames;
}

void BackgroundCheckpoint::Fold() {
    std::lock_guard folds(_folds);
    uint64_t writesBefore = 0;
    int logFrames = 0;
    if (!FoldPassively(writesBefore, logFrames) || logFrames <= 0) return;
    // Everything is in the file: the next write starts the log over (and syncs its first page). Make
    // it this one, a write that changes nothing, so the game's next commit does not pay for it. SQLite
    // writes no page for an update that leaves its bytes as they were, so the version is moved and put
    // back in one transaction: the page is written, the same as before. A commit of the game's since
    // the fold has either started the log over itself or left pages unfolded, so that no write can
    // start it over now: this one would only lengthen it, and is left out.
    std::lock_guard writes(_writes);
    if (_writesSoFar != writesBefore) return;
    WithoutWaiting([this] {
        sqlite3_exec(_db.get(),
                     "BEGIN IMMEDIATE; UPDATE meta SET value = value + 1 WHERE key = 'schema_version';"
                     "UPDATE meta SET value = value - 1 WHERE key = 'schema_version'; COMMIT;",
                     nullptr, nullptr, nullptr);
        if (!sqlite3_get_autocommit(_db.get()))
            sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return true;
    });
}

// The log folded back whole and cut to nothing, its syncs all taken by the passive fold while the
// game may commit: the truncating fold that follows, under the game's write lock, finds every page in
// the file already, so it copies and syncs nothing, and the lock is held only while the log is cut.
bool BackgroundCheckpoint::FoldAndEmpty() {
    std::lock_guard folds(_folds);
    uint64_t writesBefore = 0;
    int logFrames = 0;
    if (!FoldPassively(writesBefore, logFrames)) return false;
    std::lock_guard writes(_writes);
    if (_writesSoFar != writesBefore) return false;
    return WithoutWaiting([this] {
        return sqlite3_wal_checkpoint_v2(_db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
               SQLITE_OK;
    });
}

}  // namespace engine
