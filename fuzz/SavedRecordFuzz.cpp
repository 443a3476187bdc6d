// The records and numbers the game reads back from its save, each from any stored text: a car's
// VehicleState (JSON), a 64-bit count (decimal text) and the plain kinds. The first byte picks the
// kind; the rest is what the save holds under the key.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/observable/JsonRecord.h"
#include "core/observable/PrefCodec.h"
#include "economy/data/VehicleState.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

template <typename T>
void LoadAndSaveBack(engine::MemoryPrefStore& store, const T& def) {
    using Codec = KelCommon::Core::PrefCodec<T>;
    const T loaded = Codec::Load(store, "fuzzed", def);
    // What loads must save and load again to the same value, or a save would drift at every start.
    Codec::Save(store, "fuzzed", loaded);
    const T again = Codec::Load(store, "fuzzed", def);
    bool same = false;
    if constexpr (KelCommon::Core::JsonRecord<T>)
        same = KelCommon::Core::ToJson(loaded) == KelCommon::Core::ToJson(again);
    else
        same = loaded == again;
    if (!same) fuzzing::Fail("a stored value did not survive being saved and loaded again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzzing::QuietLog quiet;
    if (size == 0) return 0;
    const std::string_view text = fuzzing::AsText(data + 1, size - 1);
    engine::MemoryPrefStore store;
    store.SetString("fuzzed", text);
    switch (data[0] % 4) {
        case 0:
            LoadAndSaveBack(store, Core::Garage::VehicleState{});
            break;
        case 1:
            LoadAndSaveBack<int64_t>(store, 7);
            break;
        case 2:
            LoadAndSaveBack<std::string>(store, "");
            break;
        default:
            // A key stored as text, read as a number: the default comes back.
            LoadAndSaveBack<int32_t>(store, 3);
            LoadAndSaveBack<float>(store, 0.5f);
            break;
    }
    return 0;
}
