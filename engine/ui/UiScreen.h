#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

// The render size the interface lays out against when it is not drawing (pointer hit tests,
// safe-area maths): the current Screen's, else the size last drawn, else 720 × 1560.
glm::ivec2 UiScreenSize();
void NoteDrawnScreenSize(glm::ivec2 size);

// The safe area in render pixels from the bottom-left (y up): the part of the screen free of
// notches and rounded corners (on the desktop the whole window; tests may set another), less the
// advert band at its bottom. Dialogs and heads-up displays lay out inside it.
UiRect SafeArea();
// The device's part alone, where the advert band itself sits.
UiRect DeviceSafeArea();
void SetSafeAreaOverride(std::optional<UiRect> area);

// Canvas units (of the 720-wide reference canvas) at the bottom of the safe area kept for the
// advert network's banner, native advert, icon and cross-promotion, so none of them ever lies
// over the game's controls. 0: no band (no adverts this run).
void SetAdvertBand(float canvasUnits);
float AdvertBand();

}  // namespace engine
