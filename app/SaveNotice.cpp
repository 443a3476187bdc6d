#include "app/SaveNotice.h"

#include "core/interfaces/IToast.h"
#include "core/registry/ObservableService.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"

namespace app {
namespace {

// The notice stays up: it is shown for this long and shown again as it runs out.
constexpr float kNoticeSeconds = 4.0f;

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
        if (_shown && now - _shownAt < kNoticeSeconds - 0.25) return;
        // No toast yet (the boot scene still loading): try again next frame.
        if (Show(kSavingFails, kNoticeSeconds)) {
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
