// A whole save file as the game finds it at start: any bytes in place of prefs.sqlite3. The store
// must open it or set it aside and serve reads and a write without a fault, and it is held to what a
// player needs of it: whatever the file held, the game goes on saving, and the write is there after
// a reopen.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/SqlitePrefStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Keys the game keeps, read as it reads them; the answers do not matter, only that they come.
void ReadAsTheGameDoes(const engine::SqlitePrefStore& store) {
    (void)store.GetInt("CurLevel", 0);
    (void)store.GetString("Balance", "0");
    (void)store.GetFloat("Rating", 0.0f);
    (void)store.GetString("starter_cab", "{}");
    (void)store.HasKey("TutorialDone");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzzing::QuietLog quiet;
    static const std::filesystem::path folder = fuzzing::ScratchFolder("save");
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(entry, ignored);

    const std::filesystem::path path = folder / "prefs.sqlite3";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool persistent = false;
    {
        engine::SqlitePrefStore store(path);
        ReadAsTheGameDoes(store);
        store.SetInt("FuzzWrite", 42);
        persistent = store.IsPersistent();
    }
    engine::SqlitePrefStore reopened(path);
    ReadAsTheGameDoes(reopened);
    // The folder is writable: a damaged file is set aside and a fresh one started, so the game
    // always goes on saving.
    if (!persistent) fuzzing::Fail("a save file left the store unable to save: " + quiet.LastProblem());
    if (reopened.GetInt("FuzzWrite", 0) != 42)
        fuzzing::Fail("a write was not there after a reopen: " + quiet.LastProblem());
    return 0;
}
