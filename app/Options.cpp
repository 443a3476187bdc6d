/*
 * Turns the command line into an Options value or a single error text. A table maps each flag to
 * whether it takes a value and to a setter that checks the value and stores it; ParseOptions only
 * splits arguments, looks flags up and calls the setters. A setter returns an empty string on
 * success and otherwise a sentence, which ParseOptions completes with the offending value. Parsing
 * stops at the first error, so the options are complete only when the error is empty.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/base/DecimalText.h"
#include "engine/device/Window.h"
#include "engine/log/Quote.h"

namespace app {
namespace {

// The finite check matters because NaN compares false with every limit: it would pass a test such
// as `s <= 0 || s > kMostSeconds`.
bool ParseDouble(const std::string& text, double& out) {
    return engine::ParseDecimal(text, out) && std::isfinite(out);
}

// from_chars skips no spaces, accepts no leading plus and reports overflow. It also stops at the
// first foreign character, so "10x" reads 10 but leaves `ptr` short of the end and fails.
bool ParseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

using Setter = std::function<std::string(Options&, const std::string&)>;

// The longest run a flag may ask for: a day of game time (as the driver allows), or its frames at 60 a
// second.
constexpr double kMostSeconds = 86400.0;
// 86400 * 60 = 5184000, the figure the --frames message spells out; change the two together. The
// same goes for 86400 in the --seconds message.
constexpr long kMostFrames = 86400L * 60L;
// Below a tenth of a millisecond the game clock barely moves: millions of frames for one second.
constexpr double kLeastFrameTime = 0.0001;
// Also written out in the --fixed-dt message, along with the lower limit.
constexpr double kMostFrameTime = 1.0;

// A value as an error quotes it: escaped where it is not text, cut where it is long.
std::string Shown(const std::string& value) {
    // Counted in bytes, not characters, so the cut can fall inside a multi-byte character; the
    // escaping runs after the cut and sees the broken tail. A value of 250 bytes shows its first
    // 200, an ellipsis and "(250 bytes)".
    constexpr std::size_t kMost = 200;
    std::string shown = "'" + engine::EscapeInvalidUtf8(value.substr(0, kMost));
    if (value.size() <= kMost) return shown + "'";
    return shown + "…' (" + std::to_string(value.size()) + " bytes)";
}

// A scene is a prefab's name, a path inside prefabs/ without its ".json": nothing that climbs out.
bool IsSceneName(const std::string& name) {
    // Checked on the raw text, before the path is split: a leading slash would make it absolute,
    // and a backslash separates folders on some platforms but is an ordinary character on others.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    // Parts are compared whole, so "a/../b" is refused while a name that merely starts with dots
    // is not. A trailing slash yields an empty last part and is refused too.
    for (const auto& part : std::filesystem::path(name)) {
        if (part == ".." || part == "." || part.empty()) return false;
    }
    return true;
}

// Builds the setter shared by the flags that store a path; the member pointer picks the field. An
// empty value is refused because an empty field means "not given" in Options, so "--prefs=" would
// otherwise pass for the default. `flag` and `what` are kept as bare pointers and must outlive the
// setter, as string literals do.
Setter PathSetter(std::string Options::*field, const char* flag, const char* what) {
    return [field, flag, what](Options& o, const std::string& v) {
        if (v.empty()) return std::string(flag) + " expects " + what;
        o.*field = v;
        return std::string();
    };
}

// `takesValue` decides how ParseOptions reads the arguments around the flag. A setter without a
// value is handed an empty string and ignores it.
struct Flag {
    bool takesValue;
    Setter set;
};

const std::map<std::string, Flag>& Flags() {
    // Built on the first call and shared afterwards, so an iterator from one call can be compared
    // with end() from another, as ParseOptions does.
    static const std::map<std::string, Flag> flags = {
        {"--headless",
         {false,
          [](Options& o, const std::string&) {
              o.headless = true;
              return std::string();
          }}},
        {"--autopilot",
         {false,
          [](Options& o, const std::string&) {
              o.autopilot = true;
              return std::string();
          }}},
        {"--drive",
         {false,
          [](Options& o, const std::string&) {
              o.drive = true;
              return std::string();
          }}},
        {"--no-ads",
         {false,
          [](Options& o, const std::string&) {
              o.noAds = true;
              return std::string();
          }}},
        {"--fsm-log",
         {false,
          [](Options& o, const std::string&) {
              o.fsmLog = true;
              return std::string();
          }}},
        {"--pacing",
         {false,
          [](Options& o, const std::string&) {
              o.pacing = true;
              return std::string();
          }}},
        {"--reset-progress",
         {false,
          [](Options& o, const std::string&) {
              o.resetProgress = true;
              return std::string();
          }}},
        {"--fullscreen",
         {false,
          [](Options& o, const std::string&) {
              o.fullscreen = true;
              return std::string();
          }}},
        {"--help",
         {false,
          [](Options& o, const std::string&) {
              // Only recorded here, like --version: the rest of the line is still parsed, and a
              // later mistake still gives an error.
              o.help = true;
              return std::string();
          }}},
        {"--version",
         {false,
          [](Options& o, const std::string&) {
              o.version = true;
              return std::string();
          }}},
        {"--seconds",
         {true,
          [](Options& o, const std::string& v) {
              double s = 0;
              // The parse is tested first, so the limits are only applied to a number that was
              // really read. Zero is refused, 86400 itself is allowed.
              if (!ParseDouble(v, s) || s <= 0 || s > kMostSeconds)
                  return std::string("--seconds expects a number of seconds above 0 and at most 86400");
              o.seconds = s;
              return std::string();
          }}},
        {"--until-level",
         {true,
          [](Options& o, const std::string& v) {
              long n = 0;
              // Level 0 is accepted, unlike 0 frames. The upper limit keeps the narrowing to int
              // below from losing anything.
              if (!ParseLong(v, n) || n < 0 || n > 1000000)
                  return std::string("--until-level expects a level number");
              o.untilLevel = static_cast<int>(n);
              return std::string();
          }}},
        {"--frames",
         {true,
          [](Options& o, const std::string& v) {
              long n = 0;
              if (!ParseLong(v, n) || n <= 0 || n > kMostFrames)
                  return std::string("--frames expects a whole number from 1 to 5184000");
              o.frames = n;
              return std::string();
          }}},
        {"--fixed-dt",
         {true,
          [](Options& o, const std::string& v) {
              double dt = 0;
              // Both ends are allowed: 0.0001 and 1 pass.
              if (!ParseDouble(v, dt) || dt < kLeastFrameTime || dt > kMostFrameTime)
                  return std::string("--fixed-dt expects a frame time in seconds from 0.0001 to 1");
              o.fixedDt = dt;
              return std::string();
          }}},
        {"--prefs", {true, PathSetter(&Options::prefsPath, "--prefs", "the path of a save file")}},
        {"--data", {true, PathSetter(&Options::dataDir, "--data", "the path of the assets folder")}},
        {"--screenshot",
         {true, PathSetter(&Options::screenshotPath, "--screenshot", "the path of a PNG file")}},
        {"--scene",
         {true,
          [](Options& o, const std::string& v) {
              // The name is judged by its form alone; whether such a prefab exists is not looked
              // at here.
              if (!IsSceneName(v))
                  return std::string("--scene expects the name of a prefab inside prefabs/, such as sandbox");
              o.scene = v;
              return std::string();
          }}},
        {"--script", {true, PathSetter(&Options::scriptPath, "--script", "the path of a file of commands")}},
        {"--frame-times",
         {true, PathSetter(&Options::frameTimesPath, "--frame-times", "the path of a text file")}},
        {"--font", {true, PathSetter(&Options::fontPath, "--font", "the path of a font file")}},
        {"--window",
         {true,
          [](Options& o, const std::string& v) {
              // The parser's own message is dropped in favour of one that names the flag and shows
              // an example.
              std::string ignored;
              auto size = engine::ParseWindowSize(v, ignored);
              if (!size)
                  return std::string("--window expects WIDTHxHEIGHT, each from 16 to 16384, such as 450x975");
              o.windowWidth = size->x;
              o.windowHeight = size->y;
              return std::string();
          }}},
        {"--ads",
         {true,
          [](Options& o, const std::string& v) {
              // The match is exact and case-sensitive, so "Ready" is an error. On an unknown word
              // the mode keeps its earlier value.
              if (v == "ready")
                  o.ads = AdsMode::Ready;
              else if (v == "none")
                  o.ads = AdsMode::None;
              else if (v == "fail")
                  o.ads = AdsMode::Fail;
              else
                  return std::string("--ads expects one of ready, none, fail");
              return std::string();
          }}},
    };
    return flags;
}

}  // namespace

// A repeated flag is no error: its setter runs again and the last value stays, so "--frames 10
// --frames 20" gives 20.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Only arguments that begin with "--" are split, and only at the first equals sign:
        // "--prefs=a=b" gives the name "--prefs" and the value "a=b".
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = Flags().find(name);
        if (it == Flags().end()) {
            // Quotes the whole argument, including a value given after an equals sign, since
            // `name` has already been shortened.
            result.error = "unknown option " + Shown(args[i]);
            return result;
        }
        // An inline value counts even when it is empty, so "--data=" reaches its setter and is
        // refused there, not answered with "needs a value".
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            // The next argument is taken as it stands, whatever it looks like, and stepping `i`
            // keeps it from being read as a flag in the next round.
            value = args[++i];
        } else if (!it->second.takesValue && inlineValue) {
            result.error = name + " takes no value";
            return result;
        }
        if (auto error = it->second.set(result.options, value); !error.empty()) {
            // Joins the setter's sentence to the value: "--frames 0" gives "--frames expects a
            // whole number from 1 to 5184000, not '0'". Setter messages therefore end without a
            // full stop.
            result.error = error + ", not " + Shown(value);
            return result;
        }
    }
    // Depends on several flags together, so it waits until all are read and their order does not
    // matter. --drive and --script lift the demand as well, although the message names only the
    // two limits.
    if (!result.options.screenshotPath.empty() && !result.options.frames && !result.options.seconds &&
        !result.options.drive && result.options.scriptPath.empty()) {
        result.error = "--screenshot needs --frames or --seconds, to know when to take it";
    }
    return result;
}

std::string Usage() {
    // Written by hand apart from the flag table, so a flag added there needs its line here too.
    // Neighbouring literals join into one string, which is why the --fixed-dt line can be split
    // across two of them with a single line break.
    return "usage: cabyard [options]\n"
           "  --headless            run with no window (rendering only for screenshots)\n"
           "  --autopilot           a bot plays through the player's own inputs\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --frames N            stop after N frames\n"
           "  --until-level N       stop once the game reaches level N\n"
           "  --fixed-dt DT         deterministic frames of DT seconds on the manual clock, as fast as "
           "possible\n"
           "  --prefs PATH          the save database (default: $XDG_DATA_HOME/cabyard/prefs.sqlite3)\n"
           "  --data DIR            the assets folder\n"
           "  --scene NAME          load one prefab instead of the game (sandboxes)\n"
           "  --screenshot PATH     write the last frame to a PNG file (with --frames or --seconds)\n"
           "  --drive               read automation commands as JSON lines on stdin\n"
           "  --script FILE         read automation commands from a file\n"
           "  --ads ready|none|fail how the advert simulator behaves (default: ready)\n"
           "  --no-ads              no adverts at all\n"
           "  --fsm-log             trace the game's state changes\n"
           "  --frame-times FILE    write one line per frame: frame, wall milliseconds, game state\n"
           "  --pacing              one line per level: minutes, rides, coins, upgrades, adverts\n"
           "  --reset-progress      forget the saved progress before starting\n"
           "  --window WxH          window size (default: portrait, fitted to the desktop)\n"
           "  --fullscreen          full screen instead of a window\n"
           "  --font PATH           the font file to use\n"
           "  --help                this text\n"
           "  --version             the program's version\n";
}

}  // namespace app
