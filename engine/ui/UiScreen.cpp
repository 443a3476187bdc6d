#include "engine/ui/UiScreen.h"

#include "engine/device/Screen.h"

namespace engine {

namespace {
glm::ivec2 lastDrawn{0, 0};
std::optional<UiRect> safeAreaOverride;
}  // namespace

glm::ivec2 UiScreenSize() {
    if (const Screen* screen = Screen::Current()) return screen->Size();
    if (lastDrawn.x > 0 && lastDrawn.y > 0) return lastDrawn;
    return {720, 1560};
}

void NoteDrawnScreenSize(glm::ivec2 size) {
    lastDrawn = size;
}

UiRect SafeArea() {
    if (safeAreaOverride) return *safeAreaOverride;
    return {{0, 0}, glm::vec2(UiScreenSize())};
}

void SetSafeAreaOverride(std::optional<UiRect> area) {
    safeAreaOverride = area;
}

}  // namespace engine
