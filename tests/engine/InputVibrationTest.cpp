#include <gtest/gtest.h>

#include "engine/device/Vibration.h"

namespace {

// The test machine has no haptic device: vibration is then nothing, quietly, and a pulse is
// still counted so the game's impacts can be checked.
TEST(InputVibrationTest, WithoutAHapticDevicePopsDoNothingButAreCounted) {
    engine::Vibration::Init();
    engine::Vibration::Init();
    const int before = engine::Vibration::PopCount();
    engine::Vibration::Pop();
    engine::Vibration::Pop();
    EXPECT_EQ(engine::Vibration::PopCount(), before + 2);
    engine::Vibration::Shutdown();
    engine::Vibration::Pop();  // after shutdown: still harmless
    EXPECT_EQ(engine::Vibration::PopCount(), before + 3);
}

}  // namespace
