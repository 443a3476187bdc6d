#include "app/Program.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "app/RunLoop.h"
#include "core/tasks/EZ.h"
#include "engine/automation/Driver.h"
#include "engine/automation/InputCommands.h"
#include "engine/automation/SceneCommands.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/DefaultPrefsPath.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/time/RealClock.h"

namespace app {
namespace {

constexpr const char* kVersion = "cabyard 0.1.0";
constexpr glm::ivec2 kPortraitSize{450, 975};
// Driven and scripted runs step a fixed frame so the same commands give the same game.
constexpr double kDrivenFrameTime = 1.0 / 60.0;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

void OnInterrupt(int) { RunLoop::InterruptFlag() = true; }

}  // namespace

struct Program::Parts {
    std::unique_ptr<engine::SqlitePrefStore> store;
    engine::PrefStore* previousStore = nullptr;
    std::unique_ptr<engine::Clock> clock;
    engine::ManualClock* manualClock = nullptr;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Screen> screen;
    engine::Screen* previousScreen = nullptr;
    engine::SceneRenderer* renderer = nullptr;  // owned by the world
    std::unique_ptr<engine::SceneRenderer> offscreenRenderer;
    std::unique_ptr<RunLoop> loop;
    std::unique_ptr<engine::Driver> driver;

    ~Parts() {
        offscreenRenderer.reset();
        world.reset();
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
    Parts& p = *_parts;
    const bool driven = _options.drive || !_options.scriptPath.empty();

    // Set up: data, save, clock, world ------------------------------------------------------------
    std::filesystem::path data = engine::FindDataFolder(_options.dataDir);
    if (!std::filesystem::is_directory(data)) {
        engine::Log::Error("cabyard: no data folder at " + data.string() + " (give one with --data DIR)");
        return 1;
    }

    std::filesystem::path prefsPath = _options.prefsPath.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(_options.prefsPath);
    p.store = std::make_unique<engine::SqlitePrefStore>(prefsPath);
    if (_options.resetProgress) {
        p.store->DeleteAll();
        engine::Log::Info("cabyard: progress reset in " + prefsPath.string());
    }
    p.previousStore = engine::Prefs::SetCurrent(p.store.get());

    double fixedDt = _options.fixedDt.value_or(driven ? kDrivenFrameTime : 0.0);
    if (fixedDt > 0) {
        engine::RealClock now;
        auto manual = std::make_unique<engine::ManualClock>(now.UtcTicks(), now.ZoneOffsetTicks());
        p.manualClock = manual.get();
        p.clock = std::move(manual);
    } else {
        p.clock = std::make_unique<engine::RealClock>();
    }
    p.world = std::make_unique<engine::World>(*p.clock);
    p.world->Resources().SetDataFolder(data);
    RegisterAllComponents(p.world->Factory());
    // The global task runner, so chains made with SpawnGlobal run from the first frame on.
    KelCommon::Core::EZ::Initialization();
    if (!engine::LoadLayerTable(p.world->Resources(), "layers", p.world->Layers())) return 1;

    // Display ------------------------------------------------------------------------------------
    glm::ivec2 size = _options.windowWidth > 0 ? glm::ivec2{_options.windowWidth, _options.windowHeight} : kPortraitSize;
    if (_options.headless && !HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!_options.headless) {
        engine::WindowOptions windowOptions;
        windowOptions.size = size;
        windowOptions.fullscreen = _options.fullscreen;
        std::string error;
        p.window = engine::Window::Open(windowOptions, error);
        if (!p.window) {
            engine::Log::Error("cabyard: " + error + " (use --headless to run without a window)");
            return 1;
        }
    }
    p.screen = std::make_unique<engine::Screen>(p.window.get(), p.window ? p.window->DrawableSize() : size);
    p.screen->AllowFullscreen(_options.fullscreen);
    p.previousScreen = engine::Screen::SetCurrent(p.screen.get());
    if (p.window) {
        std::string error;
        auto renderer = engine::SceneRenderer::Create(*p.world, p.window.get(), p.screen.get(), error);
        if (!renderer) {
            engine::Log::Error("cabyard: " + error);
            return 1;
        }
        p.renderer = &p.world->AddSystem(std::move(renderer));
    }

    // Input reads the devices only when there is a window to have them; headless runs are fed
    // by the driver or the autopilot.
    engine::Input& input = p.world->AddSystem(std::make_unique<engine::Input>(p.window != nullptr));

    // Content ------------------------------------------------------------------------------------
    std::string scene = _options.scene;
    if (scene.empty()) {
        scene = "sandbox";
        engine::Log::Info("cabyard: the game's own scenes are still being built; showing the engine sandbox");
    }
    if (!p.world->LoadScene(scene)) {
        engine::Log::Error("cabyard: cannot load the scene \"" + scene + "\" from " + data.string());
        return 1;
    }

    // Loop ---------------------------------------------------------------------------------------
    p.loop = std::make_unique<RunLoop>(*p.world, p.manualClock, fixedDt, &input);
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    if (driven) {
        p.driver = std::make_unique<engine::Driver>(*p.loop);
        engine::RegisterSceneCommands(*p.driver, *p.world);
        engine::RegisterInputCommands(*p.driver, input);
        std::ifstream script;
        std::istream* in = &_commands;
        if (!_options.scriptPath.empty()) {
            script.open(_options.scriptPath);
            if (!script) {
                engine::Log::Error("cabyard: cannot read the script " + _options.scriptPath);
                return 1;
            }
            in = &script;
        }
        std::string line;
        while (!p.driver->QuitRequested() && !p.loop->QuitRequested() && std::getline(*in, line)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            _out << p.driver->HandleLine(line) << std::endl;
        }
    } else {
        p.loop->Run(_options.frames, _options.seconds);
    }

    // Shut down ----------------------------------------------------------------------------------
    int status = 0;
    if (!_options.screenshotPath.empty()) {
        std::string error;
        bool saved = p.renderer ? p.renderer->SaveScreenshot(_options.screenshotPath, error)
                                : engine::RenderWorldToPng(*p.world, p.screen->Size(), _options.screenshotPath, error);
        if (saved) {
            engine::Log::Info("cabyard: screenshot written to " + _options.screenshotPath);
        } else {
            engine::Log::Error("cabyard: no screenshot: " + error);
            status = 1;
        }
    }
    return status;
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
