#pragma once

namespace KelCommon::Utils {

// Two-dimensional gradient noise that drifts smoothly between 0 and 1 (mostly near 0.5): 0.5 at
// every whole-number point, continuous everywhere, the same for the same point on every run.
float PerlinNoise(double x, double y);

}  // namespace KelCommon::Utils
