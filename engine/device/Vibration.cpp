/*
 * Turns pulse requests into rumble through one shared State that Init fills, Pop reads and
 * Shutdown resets. At most one haptic device is held open; without one, Pop falls back to the open
 * game controllers.
 */
#include "engine/device/Vibration.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr Uint32 kPopMilliseconds = 40;
constexpr float kPopStrength = 0.6f;

struct State {
    bool initialised = false;
    bool subsystem = false;
    SDL_Haptic* haptic = nullptr;
    int pops = 0;
};

State& Get() {
    static State state;
    return state;
}

// Controllers are opened by the input pump; rumble whichever are open.
void RumbleControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* controller =
                SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
            // SDL takes motor strength as 0 to 65535, so 0.6 becomes 39321 for both motors.
            const auto strength = Uint16(kPopStrength * 0xFFFF);
            SDL_GameControllerRumble(controller, strength, strength, kPopMilliseconds);
        }
    }
}

}  // namespace

void Vibration::Init() {
    State& state = Get();
    if (state.initialised) return;
    // Set before the attempt, so a failed start is not tried again until Shutdown clears it.
    state.initialised = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    state.subsystem = true;
    for (int i = 0; i < SDL_NumHaptics() && !state.haptic; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            state.haptic = haptic;
            // SDL gives no name for some devices.
            const char* name = SDL_HapticName(i);
            Log::Info(std::string("Vibration on ") + (name ? name : "(unnamed device)"));
        } else {
            // A device that cannot rumble is closed at once and the search goes on.
            SDL_HapticClose(haptic);
        }
    }
}

void Vibration::Pop() {
    State& state = Get();
    // Counted before looking for a device, so requests that move nothing still show.
    ++state.pops;
    if (state.haptic) {
        SDL_HapticRumblePlay(state.haptic, kPopStrength, kPopMilliseconds);
    } else if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        RumbleControllers();
    }
}

void Vibration::Shutdown() {
    State& state = Get();
    // The device has to be closed while its subsystem is still up.
    if (state.haptic) SDL_HapticClose(state.haptic);
    if (state.subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    const int pops = state.pops;
    state = State{};
    // The count outlives the reset, so it runs on across a later Init.
    state.pops = pops;
}

bool Vibration::HasHapticDevice() {
    return Get().haptic != nullptr;
}

int Vibration::PopCount() {
    return Get().pops;
}

}  // namespace engine
