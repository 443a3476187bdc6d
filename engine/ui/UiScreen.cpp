/*
 * Keeps the screen size, safe area and advert band in file-level state that layout and hit tests
 * read. SafeArea starts from DeviceSafeArea and takes the band off its bottom.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>

#include "engine/device/Screen.h"

namespace engine {

namespace {
glm::ivec2 lastDrawn{0, 0};
std::optional<UiRect> safeAreaOverride;
float advertBand = 0.0f;
// Screen canvases are 720 units wide, whatever the screen's pixels.
constexpr float kReferenceWidth = 720.0f;
}  // namespace

glm::ivec2 UiScreenSize() {
    if (const Screen* screen = Screen::Current()) return screen->Size();
    if (lastDrawn.x > 0 && lastDrawn.y > 0) return lastDrawn;
    return {720, 1560};
}

void NoteDrawnScreenSize(glm::ivec2 size) {
    lastDrawn = size;
}

UiRect DeviceSafeArea() {
    if (safeAreaOverride) return *safeAreaOverride;
    return {{0, 0}, glm::vec2(UiScreenSize())};
}

UiRect SafeArea() {
    UiRect area = DeviceSafeArea();
    const glm::vec2 screen(UiScreenSize());
    if (advertBand <= 0.0f || screen.x <= 0.0f) return area;
    // Canvas units to pixels: on a screen 1080 wide, a band of 100 becomes 150 pixels. Capping at
    // the area's height keeps the remaining height from going negative.
    const float band = std::min(advertBand * screen.x / kReferenceWidth, area.size.y);
    area.min.y += band;
    area.size.y -= band;
    return area;
}

void SetAdvertBand(float canvasUnits) {
    // Negative values, and NaN through the argument order, become 0: no band.
    advertBand = std::max(0.0f, canvasUnits);
}

float AdvertBand() {
    return advertBand;
}

void SetSafeAreaOverride(std::optional<UiRect> area) {
    safeAreaOverride = area;
}

}  // namespace engine
