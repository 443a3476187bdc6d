/*
 * Shares one store pointer across the program and never deletes the store.
 */
#include "engine/prefs/PrefStore.h"

namespace engine::Prefs {
namespace {
PrefStore* g_current = nullptr;
}

PrefStore* Current() {
    return g_current;
}

PrefStore* SetCurrent(PrefStore* store) {
    // Read before the overwrite, so callers can restore it.
    PrefStore* previous = g_current;
    g_current = store;
    return previous;
}

}  // namespace engine::Prefs
