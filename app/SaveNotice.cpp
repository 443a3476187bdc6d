#include "app/SaveNotice.h"

#include "core/interfaces/IToast.h"
#include "core/registry/ObservableService.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"

namespace app {
namespace {

// Another toast may take the notice's place, and every toast's timer hides whatever shows when it runs
// out: the notice is put back every second and asked to stay far longer than that.
constexpr double kRepeatSeconds = 1.0;
constexpr float kHoldSeconds = 600.0f;

bool Show(const char* message, float seconds) {
    bool shown = false;
    KelCommon::Core::ObservableService<Toast::IToast>::Try([&](Toast::IToast& toast) {
        toast.Show(message, seconds);
        shown = true;
    });
    return shown;
}

}  // namespace

void SaveNotice::Update() {
    const double now = _world.GetTime().RealTimeSinceStartup();
    if (_store.SavingFails()) {
        if (_shown && now - _shownAt < kRepeatSeconds) return;
        // No toast yet (the boot scene still loading): try again next frame.
        if (Show(kSavingFails, kHoldSeconds)) {
            _shown = true;
            _shownAt = now;
        }
        return;
    }
    if (_shown) {
        Show(kSavedAgain, 0.0f);
        _shown = false;
    }
}

}  // namespace app
