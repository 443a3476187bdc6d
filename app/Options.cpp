#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/base/DecimalText.h"
#include "engine/device/Window.h"

namespace app {
namespace {

bool ParseDouble(const std::string& text, double& out) {
    return engine::ParseDecimal(text, out) && std::isfinite(out);
}

bool ParseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

using Setter = std::function<std::string(Options&, const std::string&)>;

struct Flag {
    bool takesValue;
    Setter set;
};

const std::map<std::string, Flag>& Flags() {
    static const std::map<std::string, Flag> flags = {
        {"--headless", {false, [](Options& o, const std::string&) { o.headless = true; return std::string(); }}},
        {"--autopilot", {false, [](Options& o, const std::string&) { o.autopilot = true; return std::string(); }}},
        {"--drive", {false, [](Options& o, const std::string&) { o.drive = true; return std::string(); }}},
        {"--no-ads", {false, [](Options& o, const std::string&) { o.noAds = true; return std::string(); }}},
        {"--fsm-log", {false, [](Options& o, const std::string&) { o.fsmLog = true; return std::string(); }}},
        {"--reset-progress",
         {false, [](Options& o, const std::string&) { o.resetProgress = true; return std::string(); }}},
        {"--fullscreen", {false, [](Options& o, const std::string&) { o.fullscreen = true; return std::string(); }}},
        {"--help", {false, [](Options& o, const std::string&) { o.help = true; return std::string(); }}},
        {"--version", {false, [](Options& o, const std::string&) { o.version = true; return std::string(); }}},
        {"--seconds", {true, [](Options& o, const std::string& v) {
             double s = 0;
             if (!ParseDouble(v, s) || s <= 0) return std::string("--seconds expects a positive number of seconds");
             o.seconds = s;
             return std::string();
         }}},
        {"--frames", {true, [](Options& o, const std::string& v) {
             long n = 0;
             if (!ParseLong(v, n) || n <= 0) return std::string("--frames expects a positive whole number");
             o.frames = n;
             return std::string();
         }}},
        {"--fixed-dt", {true, [](Options& o, const std::string& v) {
             double dt = 0;
             if (!ParseDouble(v, dt) || dt <= 0 || dt > 1)
                 return std::string("--fixed-dt expects a frame time in seconds, above 0 and at most 1");
             o.fixedDt = dt;
             return std::string();
         }}},
        {"--prefs", {true, [](Options& o, const std::string& v) { o.prefsPath = v; return std::string(); }}},
        {"--data", {true, [](Options& o, const std::string& v) { o.dataDir = v; return std::string(); }}},
        {"--screenshot", {true, [](Options& o, const std::string& v) { o.screenshotPath = v; return std::string(); }}},
        {"--scene", {true, [](Options& o, const std::string& v) { o.scene = v; return std::string(); }}},
        {"--script", {true, [](Options& o, const std::string& v) { o.scriptPath = v; return std::string(); }}},
        {"--font", {true, [](Options& o, const std::string& v) { o.fontPath = v; return std::string(); }}},
        {"--window", {true, [](Options& o, const std::string& v) {
             std::string ignored;
             auto size = engine::ParseWindowSize(v, ignored);
             if (!size) return std::string("--window expects WIDTHxHEIGHT, each from 16 to 16384, such as 450x975");
             o.windowWidth = size->x;
             o.windowHeight = size->y;
             return std::string();
         }}},
        {"--ads", {true, [](Options& o, const std::string& v) {
             if (v == "ready") o.ads = AdsMode::Ready;
             else if (v == "none") o.ads = AdsMode::None;
             else if (v == "fail") o.ads = AdsMode::Fail;
             else return std::string("--ads expects one of ready, none, fail");
             return std::string();
         }}},
    };
    return flags;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = Flags().find(name);
        if (it == Flags().end()) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            value = args[++i];
        } else if (!it->second.takesValue && inlineValue) {
            result.error = name + " takes no value";
            return result;
        }
        if (auto error = it->second.set(result.options, value); !error.empty()) {
            result.error = error + ", not '" + value + "'";
            return result;
        }
    }
    if (!result.options.screenshotPath.empty() && !result.options.frames && !result.options.seconds &&
        !result.options.drive && result.options.scriptPath.empty()) {
        result.error = "--screenshot needs --frames or --seconds, to know when to take it";
    }
    return result;
}

std::string Usage() {
    return "usage: cabyard [options]\n"
           "  --headless            run with no window (rendering only for screenshots)\n"
           "  --autopilot           a bot plays through the player's own inputs\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --frames N            stop after N frames\n"
           "  --fixed-dt DT         deterministic frames of DT seconds on the manual clock, as fast as possible\n"
           "  --prefs PATH          the save database (default: $XDG_DATA_HOME/cabyard/prefs.sqlite3)\n"
           "  --data DIR            the assets folder\n"
           "  --scene NAME          load one prefab instead of the game (sandboxes)\n"
           "  --screenshot PATH     write the last frame to a PNG file (with --frames or --seconds)\n"
           "  --drive               read automation commands as JSON lines on stdin\n"
           "  --script FILE         read automation commands from a file\n"
           "  --ads ready|none|fail how the advert simulator behaves (default: ready)\n"
           "  --no-ads              no adverts at all\n"
           "  --fsm-log             trace the game's state changes\n"
           "  --reset-progress      forget the saved progress before starting\n"
           "  --window WxH          window size (default: portrait, fitted to the desktop)\n"
           "  --fullscreen          full screen instead of a window\n"
           "  --font PATH           the font file to use\n"
           "  --help                this text\n"
           "  --version             the program's version\n";
}

}  // namespace app
