#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

enum class AdsMode { Ready, None, Fail };

// Everything the command line can say. Defaults are a windowed game with the player's own save.
struct Options {
    bool headless = false;
    bool autopilot = false;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::optional<double> fixedDt;
    std::string prefsPath;  // empty: the default location
    std::string dataDir;    // empty: found beside the program or through CABYARD_DATA
    std::string screenshotPath;
    std::string frameTimesPath;  // empty: frame times are not written
    std::string scene;           // empty: the game; otherwise a single prefab (a sandbox)
    bool drive = false;
    std::string scriptPath;
    AdsMode ads = AdsMode::Ready;
    bool noAds = false;
    bool fsmLog = false;
    bool pacing = false;            // a line per level: time, rides, coins, purchases, adverts
    std::optional<int> untilLevel;  // the run ends once the game reaches this level
    bool resetProgress = false;
    bool fullscreen = false;
    int windowWidth = 0;  // 0: the portrait default
    int windowHeight = 0;
    std::string fontPath;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
