#include "app/Program.h"

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/DriverCommands.h"
#include "app/FrameTimes.h"
#include "app/GameCommands.h"
#include "app/GameStart.h"
#include "app/GameStatus.h"
#include "app/Registration.h"
#include "app/RunLoop.h"
#include "app/SaveNotice.h"
#include "app/autopilot/GameAutopilot.h"
#include "app/pacing/PacingReport.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/IIdleGame.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"
#include "core/tasks/EZ.h"
#include "economy/idle/ModelCashier.h"
#include "engine/ads/AdSimulator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Driver.h"
#include "engine/device/Screen.h"
#include "engine/device/Vibration.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/DefaultPrefsPath.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/time/RealClock.h"
#include "engine/ui/UiResources.h"
#include "game/Initializer.h"
#include "game/ModelGame.h"
#include "game/levels/ModelLevelLoader.h"
#include "presentation/utils/Helpers.h"

namespace app {
namespace {

constexpr const char* kVersion = "cabyard 0.1.0";
constexpr glm::ivec2 kPortraitSize{450, 975};
// The window's size as the player last left it, "WIDTHxHEIGHT" in screen units.
constexpr const char* kWindowSizeKey = "__window_size";
// Headless and driven runs step a fixed frame: the same inputs give the same game.
constexpr double kFixedFrameTime = 1.0 / 60.0;
// The random seed of every run on the manual clock.
constexpr uint64_t kFixedRunSeed = 1;
// How long a run with no display and no say-so of its own plays by itself.
constexpr double kUnattendedSeconds = 30.0;

bool HasDisplay() {
    if (engine::platform::InBrowser()) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (wayland && *wayland) || (driver && *driver);
}

void OnInterrupt(int) {
    RunLoop::InterruptFlag() = true;
}

bool ReachedLevel(int level) {
    const auto* game = Core::Game::Initializer::Game();
    return game && game->CurLevel().Value() >= level;
}

}  // namespace

struct Program::Parts {
    std::unique_ptr<engine::SqlitePrefStore> store;
    engine::PrefStore* previousStore = nullptr;
    std::unique_ptr<engine::Clock> clock;
    engine::ManualClock* manualClock = nullptr;
    double fixedDt = 0.0;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Screen> screen;
    engine::Screen* previousScreen = nullptr;
    engine::SceneRenderer* renderer = nullptr;  // owned by the world
    engine::Input* input = nullptr;             // owned by the world
    std::unique_ptr<Autopilot> autopilot;
    std::unique_ptr<SaveNotice> notice;
    std::unique_ptr<PacingReport> pacing;
    std::function<std::unique_ptr<Autopilot>()> makeAutopilot;  // the one for what is loaded
    std::unique_ptr<RunLoop> loop;
    std::unique_ptr<engine::Driver> driver;
    FrameTimes frameTimes;

    ~Parts() {
        // The scene goes first, as at a change of level: its components may still call the
        // game's models on their way out, so those must outlive them.
        {
            // What the scene writes on its way out is one commit, like a frame's.
            engine::PrefBatch batch(store.get());
            if (world) world->DestroyAllObjects();
            StopGame();
            if (auto* audio = world ? engine::AudioSystem::Of(*world) : nullptr)
                audio->LetDeviceGoWithTheProcess();
            world.reset();
        }
        engine::Screen::SetCurrent(previousScreen);
        screen.reset();
        window.reset();
        engine::Prefs::SetCurrent(previousStore);
    }
};

Program::Program(Options options, std::istream& commands, std::ostream& out)
    : _options(std::move(options)), _commands(commands), _out(out), _parts(std::make_unique<Parts>()) {}

Program::~Program() = default;

int Program::Run() {
    // A plain start on a machine with no display (a server, a CI box) plays by itself, headless.
    const bool driven = _options.drive || !_options.scriptPath.empty();
    if (!_options.headless && !HasDisplay()) {
        _options.headless = true;
        if (!driven) {
            _options.autopilot = true;
            if (!_options.frames && !_options.seconds) _options.seconds = kUnattendedSeconds;
        }
        engine::Log::Info("cabyard: no display found; running headless with the autopilot");
    }

    std::filesystem::path data = engine::FindDataFolder(_options.dataDir);
    if (!std::filesystem::is_directory(data)) {
        engine::Log::Error("cabyard: no data folder at " + data.string() + " (give one with --data DIR)");
        return 1;
    }
    std::string fontError;
    if (!engine::UiResources::Shared().LoadFont(_options.fontPath, fontError)) {
        engine::Log::Error("cabyard: " + fontError);
        return 1;
    }
    if (!OpenSave() || !MakeWorld(data) || !OpenDisplay() || !LoadContent(data)) return 1;

    Parts& p = *_parts;
    const auto started = std::chrono::steady_clock::now();
    p.loop = std::make_unique<RunLoop>(*p.world, p.manualClock, p.fixedDt, p.input);
    if (_options.pacing) p.pacing = std::make_unique<PacingReport>();
    // Always: the driver's "autopilot" command may take the bot on or off at any frame.
    {
        p.loop->SetBeforeFrame([&p, until = _options.untilLevel] {
            if (p.pacing) p.pacing->Observe(*p.world);
            if (until && ReachedLevel(*until)) p.loop->RequestQuit();
            if (p.autopilot) p.autopilot->BeforeFrame(*p.world, *p.input);
        });
    }
    if (!_options.frameTimesPath.empty()) {
        std::string error;
        if (!p.frameTimes.OpenFile(_options.frameTimesPath, error)) {
            engine::Log::Error("cabyard: " + error);
            return 1;
        }
    }
    // A page is always timed: its script reads the frames' cost through the driver's "frame-times".
    const bool timed = driven || engine::platform::InBrowser() || !_options.frameTimesPath.empty();
    if (timed || p.notice) {
        p.loop->SetAfterFrame([&p, timed](long frame, double wallMs) {
            if (p.notice) p.notice->Update();
            if (timed) p.frameTimes.Record(frame, wallMs, GameStateName());
        });
    }
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    if (driven) {
        if (!RunDriven()) return 1;
    } else {
        // A page's script drives the game through this, as standard input does on the desktop.
        engine::Driver& driver = MakeDriver();
        engine::platform::ServeDriverCommands(
            [&driver](const std::string& line) { return driver.HandleLine(line); });
        p.loop->RunOnPlatform(_options.frames, _options.seconds);
    }
    SettleWallClock();
    if (p.pacing) p.pacing->Finish(*p.world);
    ReportRun(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return TakeScreenshot() ? 0 : 1;
}

// A run on the manual clock plays faster than the wall: its clock ends ahead of the real time.
// The save keeps what the run earned, but no wall-clock stamp later than now, or the next launch
// would see a stamp in the future and pay nothing for the time until it is reached.
void Program::SettleWallClock() const {
    const Parts& p = *_parts;
    if (!p.manualClock) return;
    const int64_t realNow = engine::RealClock().LocalTicks();
    if (p.manualClock->LocalTicks() <= realNow) return;
    auto* idle = KelCommon::Core::ObservableService<Core::IdleGame::IIdleGame>::Instance();
    if (idle) idle->Cashier().SettleOriginBy(realNow);
}

void Program::ReportRun(double wallSeconds) const {
    const Parts& p = *_parts;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    char line[200];
    std::snprintf(line, sizeof line,
                  "cabyard: ran %ld frames, %.1f s of game time in %.2f s (peak memory %ld MB)",
                  p.loop->FrameCount(), p.loop->GameSeconds(), wallSeconds, usage.ru_maxrss / 1024);
    engine::Log::Info(line);
    // Where the game stands, for whoever reads an unattended run.
    if (const auto* game = Core::Game::Initializer::Game()) {
        const auto* balance =
            KelCommon::Core::ObservableService<KelCommon::Utils::Balance::IBalance>::Instance();
        const auto* rating = KelCommon::Core::ObservableService<Core::Rating::IRating>::Instance();
        std::snprintf(line, sizeof line, "cabyard: level %d, %d coins, rating %d, %d drives in all",
                      game->CurLevel().Value(), balance ? balance->Observable().Value() : 0,
                      rating ? rating->Rating().Value() : 0, game->TotalRideCount().Value());
        engine::Log::Info(line);
    }
}

bool Program::OpenSave() {
    Parts& p = *_parts;
    std::filesystem::path path =
        _options.prefsPath.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(_options.prefsPath);
    if (const std::string unusable = engine::SqlitePrefStore::UnusablePath(path); !unusable.empty()) {
        engine::Log::Error("cabyard: cannot keep the save in " + engine::QuoteForLog(path.native()) + ": " +
                           unusable + " (give another with --prefs PATH)");
        return false;
    }
    p.store = std::make_unique<engine::SqlitePrefStore>(path);
    if (_options.resetProgress) {
        p.store->DeleteAll();
        engine::Log::Info("cabyard: progress reset in " + path.string());
    }
    p.previousStore = engine::Prefs::SetCurrent(p.store.get());
    return true;
}

glm::ivec2 Program::StoredWindowSize() const {
    const std::string stored = _parts->store->GetString(kWindowSizeKey, "");
    if (stored.empty()) return kPortraitSize;
    std::string error;
    if (std::optional<glm::ivec2> size = engine::ParseWindowSize(stored, error)) return *size;
    engine::Log::Warning(std::string("cabyard: the saved ") + kWindowSizeKey + " does not read: " + error +
                         "; opening at the usual size");
    return kPortraitSize;
}

bool Program::MakeWorld(const std::filesystem::path& data) {
    Parts& p = *_parts;
    const bool driven = _options.drive || !_options.scriptPath.empty();
    // Headless runs have no display to pace them: they step a fixed frame, as fast as they go.
    const bool fixed = _options.fixedDt || driven || _options.headless;
    p.fixedDt = _options.fixedDt.value_or(fixed ? kFixedFrameTime : 0.0);
    if (p.fixedDt > 0) {
        // The manual clock starts at the real wall time, so idle income sees the real absence.
        engine::RealClock now;
        auto manual = std::make_unique<engine::ManualClock>(now.UtcTicks(), now.ZoneOffsetTicks());
        p.manualClock = manual.get();
        p.clock = std::move(manual);
        // The game's dice too start the same every time, or the same frames and inputs would not
        // give the same game.
        KelCommon::Utils::Helpers::Rnd().Seed(kFixedRunSeed);
    } else {
        p.clock = std::make_unique<engine::RealClock>();
    }
    p.world = std::make_unique<engine::World>(*p.clock);
    p.world->Resources().SetDataFolder(data);
    RegisterAllComponents(p.world->Factory());
    // The global task runner, so chains made with SpawnGlobal run from the first frame on.
    KelCommon::Core::EZ::Initialization();
    return engine::LoadLayerTable(p.world->Resources(), "layers", p.world->Layers());
}

bool Program::OpenDisplay() {
    Parts& p = *_parts;
    glm::ivec2 size = _options.windowWidth > 0 ? glm::ivec2{_options.windowWidth, _options.windowHeight}
                                               : StoredWindowSize();
    if (_options.headless && std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!_options.headless) {
        engine::WindowOptions windowOptions;
        windowOptions.size = size;
        windowOptions.fullscreen = _options.fullscreen;
        std::string error;
        p.window = engine::Window::Open(windowOptions, error);
        if (!p.window) {
            engine::Log::Error("cabyard: " + error + " (use --headless to run without a window)");
            return false;
        }
    }
    p.screen = std::make_unique<engine::Screen>(p.window.get(), p.window ? p.window->DrawableSize() : size);
    p.screen->AllowFullscreen(_options.fullscreen);
    // The size the player drags the window to is the size it opens at next time.
    p.screen->SetResizeListener([store = p.store.get()](glm::ivec2 windowSize) {
        store->SetString(kWindowSizeKey, std::to_string(windowSize.x) + "x" + std::to_string(windowSize.y));
    });
    p.previousScreen = engine::Screen::SetCurrent(p.screen.get());
    if (p.window) {
        std::string error;
        auto renderer = engine::SceneRenderer::Create(*p.world, p.window.get(), p.screen.get(), error);
        if (!renderer) {
            engine::Log::Error("cabyard: " + error);
            return false;
        }
        p.renderer = &p.world->AddSystem(std::move(renderer));
    }
    // Input reads the devices only when there is a window to have them; headless runs are fed
    // by the driver or the autopilot.
    p.input = &p.world->AddSystem(std::make_unique<engine::Input>(p.window != nullptr));
    // Sound only with a window: a headless run has nobody to hear it.
    auto& audio = p.world->AddSystem(std::make_unique<engine::AudioSystem>(*p.world, p.window != nullptr));
    audio.MakeClipsAhead();
    engine::AdSetting ads = _options.noAds                  ? engine::AdSetting::None
                            : _options.ads == AdsMode::None ? engine::AdSetting::None
                            : _options.ads == AdsMode::Fail ? engine::AdSetting::Fail
                                                            : engine::AdSetting::Ready;
    auto& simulator = p.world->AddSystem(std::make_unique<engine::AdSimulator>(*p.world, ads));
    // Headless or on the autopilot, nobody closes an advert: it finishes by itself after its
    // countdown.
    simulator.autoComplete = _options.headless || _options.autopilot;
    engine::Vibration::Init();
    return true;
}

bool Program::LoadContent(const std::filesystem::path& data) {
    Parts& p = *_parts;
    const std::string& scene = _options.scene;
    if (scene.empty()) {
        // What the start-up writes (offline income, the first state) is one commit too.
        engine::PrefBatch batch(p.store.get());
        if (!StartGame(*p.world, {_options.noAds, _options.fsmLog})) return false;
        if (const auto* levels = Core::Game::Initializer::Levels();
            levels && !levels->Library().Problems().empty()) {
            engine::Log::Error(
                "cabyard: the game cannot be played from " + levels->Library().Label() + " (" +
                std::to_string(levels->Library().Problems().size()) +
                (levels->Library().Problems().size() == 1 ? " problem" : " problems") +
                ", above); fix the data folder, or use --scene sandbox for the engine sandbox");
            return false;
        }
        p.notice = std::make_unique<SaveNotice>(*p.store, *p.world);
        p.makeAutopilot = [] { return std::make_unique<GameAutopilot>(); };
        if (_options.autopilot) p.autopilot = p.makeAutopilot();
        return true;
    }
    if (!p.world->LoadScene(scene)) {
        engine::Log::Error("cabyard: cannot load the scene \"" + scene + "\" from " + data.string());
        return false;
    }
    p.makeAutopilot = [] { return std::make_unique<SandboxAutopilot>(); };
    if (_options.autopilot) p.autopilot = p.makeAutopilot();
    return true;
}

engine::Driver& Program::MakeDriver() {
    Parts& p = *_parts;
    p.driver = std::make_unique<engine::Driver>(*p.loop);
    engine::Driver& driver = *p.driver;
    RegisterDriverCommands(driver, *p.world, *p.input, p.frameTimes);
    RegisterStatusCommand(driver);
    // {"cmd":"autopilot","on":true|false}: the bot takes over the stick and the buttons, or lets go.
    driver.Register("autopilot", [&p](const nlohmann::json& command, nlohmann::ordered_json& reply) {
        const nlohmann::json& on = engine::Driver::Arg(command, "on");
        if (!on.is_boolean()) throw engine::DriverError{"\"on\" must be true or false"};
        if (on.get<bool>() && !p.autopilot && p.makeAutopilot) p.autopilot = p.makeAutopilot();
        if (!on.get<bool>() && p.autopilot) {
            p.autopilot.reset();
            p.input->ClearAxisOverride("Horizontal");
            p.input->ClearAxisOverride("Vertical");
        }
        reply["on"] = p.autopilot != nullptr;
    });
    driver.Register("screenshot", [this](const nlohmann::json& command, nlohmann::ordered_json& reply) {
        std::string path = engine::Driver::StringArg(command, "path");
        std::string error;
        if (!SaveScreenshot(path, error)) throw engine::DriverError{error};
        reply["path"] = path;
    });
    return driver;
}

bool Program::RunDriven() {
    Parts& p = *_parts;
    engine::Driver& driver = MakeDriver();
    std::ifstream script;
    std::istream* in = &_commands;
    if (!_options.scriptPath.empty()) {
        if (std::filesystem::is_directory(_options.scriptPath)) {
            engine::Log::Error("cabyard: the script " + engine::QuoteForLog(_options.scriptPath) +
                               " is a folder, not a file of commands");
            return false;
        }
        script.open(_options.scriptPath);
        if (!script) {
            engine::Log::Error("cabyard: cannot read the script " + _options.scriptPath);
            return false;
        }
        in = &script;
    }
    std::string line;
    while (!driver.QuitRequested() && !p.loop->QuitRequested() && std::getline(*in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        _out << driver.HandleLine(line) << std::endl;
    }
    return true;
}

bool Program::SaveScreenshot(const std::string& path, std::string& error) {
    Parts& p = *_parts;
    return p.renderer ? p.renderer->SaveScreenshot(path, error)
                      : engine::RenderWorldToPng(*p.world, p.screen->Size(), path, error);
}

bool Program::TakeScreenshot() {
    if (_options.screenshotPath.empty()) return true;
    std::string error;
    if (!SaveScreenshot(_options.screenshotPath, error)) {
        engine::Log::Error("cabyard: no screenshot: " + error);
        return false;
    }
    engine::Log::Info("cabyard: screenshot written to " + _options.screenshotPath);
    return true;
}

int RunMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "cabyard: " << parsed.error << "\n" << Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Usage();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << kVersion << "\n";
        return 0;
    }
    Program program(parsed.options, std::cin, std::cout);
    return program.Run();
}

}  // namespace app
