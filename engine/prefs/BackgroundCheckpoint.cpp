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

void BackgroundCheckpoint::Run() {
    for (;;) {
        {
            std::unique_lock lock(_state);
            _wake.wait(lock, [this] { return _wanted || _stop; });
            if (_stop) return;
            _wanted = false;
        }
        Fold();
    }
}

void BackgroundCheckpoint::Fold() {
    std::lock_guard folds(_folds);
    int logFrames = 0;
    int folded = 0;
    // A passive fold never takes the write lock: the game's commits go on meanwhile.
    if (sqlite3_wal_checkpoint_v2(_db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded) !=
            SQLITE_OK ||
        logFrames <= 0 || folded < logFrames)
        return;
    // Everything is in the file: the next write starts the log over (and syncs its first page). Make
    // it this one, a write that changes nothing, so the game's next commit does not pay for it. SQLite
    // writes no page for an update that leaves its bytes as they were, so the version is moved and put
    // back in one transaction: the page is written, the same as before.
    std::lock_guard writes(_writes);
    sqlite3_exec(_db.get(),
                 "BEGIN IMMEDIATE; UPDATE meta SET value = value + 1 WHERE key = 'schema_version';"
                 "UPDATE meta SET value = value - 1 WHERE key = 'schema_version'; COMMIT;",
                 nullptr, nullptr, nullptr);
    if (!sqlite3_get_autocommit(_db.get())) sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace engine
