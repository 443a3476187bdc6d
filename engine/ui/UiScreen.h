#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

// The render size the interface lays out against when it is not drawing (pointer hit tests,
// safe-area maths): the current Screen's, else the size last drawn, else 720 × 1560.
glm::ivec2 UiScreenSize();
void NoteDrawnScreenSize(glm::ivec2 size);

// The device's safe area in render pixels from the bottom-left (y up): the part of the screen
// free of notches and rounded corners. On the desktop the whole window; tests may set another.
UiRect SafeArea();
void SetSafeAreaOverride(std::optional<UiRect> area);

}  // namespace engine
