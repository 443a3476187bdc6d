#include "tutorial/tutorial/ZTutorialHint.h"

#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/SceneObject.h"

namespace Tutorial {
namespace {

// Any step of a pressed pointer counts, not only the press: a finger already on the glass when
// the scene came up, or a second one, drags without a new press of the first. The axes count too:
// a player on the keys or a pad has moved as well.
bool PlayerMoved(const engine::Input& input) {
    return input.PrimaryDown() || !input.PointerEvents().empty() || input.GetAxis("Horizontal") != 0.0f ||
           input.GetAxis("Vertical") != 0.0f;
}

}  // namespace

void ZTutorialHint::OnAlive() {
    const engine::PrefStore* store = engine::Prefs::Current();
    if (store && store->HasKey(kHeededKey)) Dismiss();
}

void ZTutorialHint::OnFrame() {
    const engine::Input* input = engine::Input::Of(GetWorld());
    if (!input || !PlayerMoved(*input)) return;
    if (engine::PrefStore* store = engine::Prefs::Current()) store->SetInt(kHeededKey, 1);
    Dismiss();
}

void ZTutorialHint::Dismiss() {
    // Hidden at once, so not even the frame it came up in shows it; gone at the end of the frame.
    GetObject().SetActive(false);
    GetObject().Destroy();
}

}  // namespace Tutorial
