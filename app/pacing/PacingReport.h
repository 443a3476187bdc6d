#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace app {

// Watches a run from outside the game's models and says, once per level, how it was paced:
// simulated minutes, rides, coins at the end, purchases, adverts shown, how soon the first paid
// purchase came and the longest time the player stood still. One "pacing:" line per level
// finished, and one for the level still in play when the run ends.
class PacingReport {
public:
    // Called once per frame, before the frame runs.
    void Observe(engine::World& world);
    // The line of the level in play, marked unfinished (none for a level just begun).
    void Finish(const engine::World& world);

private:
    struct Level {
        int number = -1;
        double startedAt = 0.0;
        int ridesAtStart = 0;
        int purchases = 0;
        int adverts = 0;
        double firstPaidAt = -1.0;  // seconds after the level began
        double longestStill = 0.0;
    };

    void StartLevel(int number, double now);
    void Report(double now, bool finished, int coins) const;
    void WatchStillness(const glm::vec3* position, double now);

    Level _level;
    int _rides = 0;
    int _balance = 0;
    int _owned = -1;  // hires, upgrades and cars held: a rise is a purchase
    bool _videoShowing = false;
    glm::vec3 _stillAt{0.0f};
    double _stillSince = -1.0;
};

}  // namespace app
