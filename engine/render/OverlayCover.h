#pragma once

#include <glm/vec2.hpp>

namespace engine {

class QuadBatch;

// Whole rows of the frame, from its top edge and from its bottom edge, that a 2D batch paints
// across the full width with an opaque flat colour (an advert's band, a cover): whatever the 3D
// pass would draw there ends up hidden, pixel for pixel.
struct CoveredRows {
    int top = 0;
    int bottom = 0;

    friend bool operator==(const CoveredRows&, const CoveredRows&) = default;
};

CoveredRows OpaqueBands(const QuadBatch& batch, glm::ivec2 frameSize);

}  // namespace engine
