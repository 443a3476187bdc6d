// Save-store write cost: one write through SqlitePrefStore, and one through a connected observable,
// against a bare SQLite upsert of the same row with the same pragmas in the same run. The figures that
// matter are the ratios.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/support/RatioReport.h"
#include "core/observable/ObservableData.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace {

constexpr std::string_view kKey = "Core.Game.ModelGame.Level";

// A folder of its own under the temporary folder, removed with its files afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cabyard-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path File(const char* name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// The page size of the database at `path`, as SQLite reports it; 0 when it cannot be read.
int PageSizeOf(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    int pageSize = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        pageSize = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    sqlite3_close(db);
    return pageSize;
}

// The store's own statement, pragmas (the same journal mode and syncs) and page size on a plain
// connection: the floor a save write cannot go below. Its log is folded when SQLite folds one by
// default (at 1000 pages), and never cut: keeping the log short is part of what the store's write
// costs.
class BareUpsert {
public:
    BareUpsert(const std::filesystem::path& path, int pageSize) {
        sqlite3_open(path.c_str(), &_db);
        const std::string setup =
            "PRAGMA page_size=" + std::to_string(pageSize) +
            "; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA temp_store=MEMORY;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
            "('int','float','string')), value NOT NULL) WITHOUT ROWID";
        sqlite3_exec(_db, setup.c_str(), nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(_db,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr);
    }
    ~BareUpsert() {
        sqlite3_finalize(_upsert);
        sqlite3_close(_db);
    }
    BareUpsert(const BareUpsert&) = delete;
    BareUpsert& operator=(const BareUpsert&) = delete;

    bool Ready() const { return _upsert != nullptr; }

    void Write(std::string_view key, int32_t value) {
        sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text(_upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(_upsert, 3, value);
        if (sqlite3_step(_upsert) != SQLITE_DONE)
            std::fprintf(stderr, "bare upsert: %s\n", sqlite3_errmsg(_db));
        sqlite3_reset(_upsert);
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
};

double NanosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// A store on a fresh file, installed as the current one for connected observables while it lives.
class InstalledStore {
public:
    explicit InstalledStore(const std::filesystem::path& path)
        : _store(path), _previous(engine::Prefs::SetCurrent(&_store)) {}
    ~InstalledStore() { engine::Prefs::SetCurrent(_previous); }
    InstalledStore(const InstalledStore&) = delete;
    InstalledStore& operator=(const InstalledStore&) = delete;

    engine::SqlitePrefStore& Store() { return _store; }

private:
    engine::SqlitePrefStore _store;
    engine::PrefStore* _previous;
};

// Writes alternate with bare upserts of the same row in one loop, so that the machine's load, the disk
// and the page cache are the same for both. The reported time is `write`'s; `ratio` is its time over
// the bare upsert's.
template <typename Write>
void CompareWithBareUpsert(benchmark::State& state, const ScratchFolder& folder,
                           const engine::SqlitePrefStore& store, const char* ratioName, Write write) {
    const int pageSize = PageSizeOf(store.Path());
    BareUpsert bare(folder.File("bare.sqlite3"), pageSize);
    if (pageSize == 0 || !bare.Ready()) state.SkipWithError("the bare database could not be set up");
    double writeNs = 0, bareNs = 0;
    int32_t value = 0;
    for (auto _ : state) {
        ++value;
        auto start = std::chrono::steady_clock::now();
        write(value);
        const double writeTime = NanosecondsSince(start);
        start = std::chrono::steady_clock::now();
        bare.Write(kKey, value);
        const double bareTime = NanosecondsSince(start);
        writeNs += writeTime;
        bareNs += bareTime;
        state.SetIterationTime(writeTime * 1e-9);
    }
    const double writes = static_cast<double>(state.iterations());
    state.counters["write_us"] = writeNs / writes / 1000.0;
    state.counters["bare_us"] = bareNs / writes / 1000.0;
    state.counters["ratio"] = bareNs > 0 ? writeNs / bareNs : 0.0;
    bench::ReportRatio(ratioName, writeNs / writes / 1000.0, bareNs / writes / 1000.0, 1.2);
}

}  // namespace

static void StoreOverBareUpsert(benchmark::State& state) {
    ScratchFolder folder;
    engine::SqlitePrefStore store(folder.File("prefs.sqlite3"));
    if (!store.IsPersistent()) state.SkipWithError("the store could not create its file");
    CompareWithBareUpsert(state, folder, store, "save_store_write",
                          [&](int32_t value) { store.SetInt(kKey, value); });
}
BENCHMARK(StoreOverBareUpsert)->UseManualTime();

// The path a game counter takes: an observable connected to its key, written through the store.
static void ConnectedIntOverBareUpsert(benchmark::State& state) {
    ScratchFolder folder;
    InstalledStore installed(folder.File("prefs.sqlite3"));
    if (!installed.Store().IsPersistent()) state.SkipWithError("the store could not create its file");
    auto level = KelCommon::Core::ObservableData<int32_t>(0).ConnectPref(std::string(kKey), 0);
    CompareWithBareUpsert(state, folder, installed.Store(), "save_observable_write",
                          [&](int32_t value) { level.SetValue(value); });
}
BENCHMARK(ConnectedIntOverBareUpsert)->UseManualTime();
