#pragma once

namespace engine {

// The device's vibration: SDL haptics where the machine has a haptic device, else the rumble
// of a connected game controller, else nothing at all. Static like the platform plugin the
// game talks to: Init once at start, Pop on impacts. Main thread only.
class Vibration {
public:
    // Opens the first haptic device; safe to call again (it does nothing then).
    static void Init();
    // A short pulse (about 40 ms); nothing without a device.
    static void Pop();
    static void Shutdown();

    static bool HasHapticDevice();
    // Pulses asked for since start, device or not: what tests and the log can see.
    static int PopCount();
};

}  // namespace engine
