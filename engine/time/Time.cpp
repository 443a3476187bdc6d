/*
 * Sets a frame's time values; a scale changed later in the frame affects the next delta.
 */
#include "engine/time/Time.h"

namespace engine {

void Time::BeginFrame(double realNow, float unscaledDelta) {
    ++_frameCount;
    _frameStartRealTime = realNow;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _gameTime += _deltaTime;
}

}  // namespace engine
