#pragma once

namespace app {

// When a car held on the stick has been slow for long enough, it is pinned against something:
// back it off for a while, then try again.
class BackOff {
public:
    BackOff(double stuckAfter, double backFor) : _stuckAfter(stuckAfter), _backFor(backFor) {}

    // Counts the time the car has been slow; true on the frame a back-off starts.
    bool Stuck(bool slow, double now) {
        if (!slow) {
            _slowSince = -1.0;
            return false;
        }
        if (_slowSince < 0) _slowSince = now;
        if (now - _slowSince <= _stuckAfter) return false;
        _slowSince = -1.0;
        Start(now);
        return true;
    }
    void Start(double now) { _backUntil = now + _backFor; }
    bool Backing(double now) const { return now < _backUntil; }

private:
    double _stuckAfter;
    double _backFor;
    double _slowSince = -1.0;
    double _backUntil = -1.0;
};

}  // namespace app
