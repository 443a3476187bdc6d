#include "engine/device/FramePacer.h"

#include <SDL2/SDL_timer.h>

namespace engine {

void FramePacer::SetTargetRate(int framesPerSecond) {
    _rate = framesPerSecond > 0 ? framesPerSecond : 0;
    _nextStart = -1;
}

double FramePacer::DelayAfterFrame(double now) {
    if (_rate <= 0) return 0;
    const double interval = 1.0 / _rate;
    if (_nextStart < 0) _nextStart = now;
    _nextStart += interval;
    if (_nextStart < now) {
        // Late by more than a whole frame: start again from now.
        _nextStart = now;
        return 0;
    }
    return _nextStart - now;
}

void FramePacer::WaitForNextFrame() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    auto now = [frequency] { return double(SDL_GetPerformanceCounter()) / frequency; };
    const double delay = DelayAfterFrame(now());
    if (delay <= 0) return;
    const double until = now() + delay;
    // The system's sleep overshoots by up to a millisecond or two; spin the rest.
    const double sleepFor = delay - 0.002;
    if (sleepFor > 0) SDL_Delay(Uint32(sleepFor * 1000.0));
    while (now() < until) {
    }
}

}  // namespace engine
