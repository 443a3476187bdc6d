/*
 * Puts one file through a store's open, read and batched write, and reports how it fared.
 */
#include "engine/prefs/SaveFileProbe.h"

#include "engine/prefs/SqlitePrefStore.h"

namespace engine {

SaveProbeResult OpenFileAsSave(const std::filesystem::path& path) {
    SqlitePrefStore store(path);
    SaveProbeResult result;
    result.movedAside = !store.MovedAsideTo().empty();
    result.entries = store.Entries().size();
    {
        PrefBatch frame(&store);
        store.SetInt("Balance", store.GetInt("Balance", 0) + 1);
    }
    // Asked after the batch's scope has ended, so its commit counts.
    result.persistent = store.IsPersistent() && !store.SavingFails();
    return result;
}

}  // namespace engine
