/*
 * Checks that adverts and the game's own buttons never compete for the same place on the screen. A
 * table of dialogs is crossed with a table of devices, and for each pair a DialogScreen builds a
 * fresh world with its adverts up, opens the dialog by setting flags on its host model and lets it
 * fade in. The first test then compares rectangles and sends hit tests through the UI system; the
 * second checks how the advert band changes the safe area. Both swap the global current screen and
 * must put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/Registration.h"
#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "engine/ads/AdSimulator.h"
#include "engine/device/Screen.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "support/LogCapture.h"

namespace {

// The screens a player has, in render pixels: canvases are 720 wide, so these lay out at
// 720 × 1280, 720 × 1560, 720 × 1680 and 720 × 960.
struct Device {
    const char* name;
    glm::ivec2 pixels;
};
const Device kDevices[] = {{"phone 9:16", {1080, 1920}},
                           {"phone 9:19.5", {1080, 2340}},
                           {"phone 9:21", {1080, 2520}},
                           {"tablet 3:4", {1536, 2048}}};

// A dialog as the game opens it: the shipped template (placed as a level places it), the flags
// of its host model that open it and show its buttons ("!Flag": set false), and the buttons.
struct Dialog {
    const char* name;
    const char* placed;  // the template, or a small prefab placing it
    std::vector<const char*> open;
    // Child paths from the dialog's root, as FindChild takes them; a renamed node in a template
    // fails the test at its path.
    std::vector<const char*> buttons;
};

// These two are prefab sources rather than names: each places a template and gives its model
// component the data that a level would supply.
const char* const kPlacedStand = R"({"template": "car_stand", "name": "Stand",
    "components": [{"type": "ModelGarageCar", "data": "city_sedan"}]})";
const char* const kPlacedExit = R"({"template": "exit_target", "name": "Exit",
    "components": [{"type": "ModelGarageTarget", "data": "shuttle_van", "template": "shuttle_van_garage"}]})";

// To cover a new dialog, add an entry here; the test takes its flags and buttons from the table
// alone.
const std::vector<Dialog>& Dialogs() {
    static const std::vector<Dialog> dialogs{
        {"garage popup, one answer",
         "ui_popup",
         {"Visible", "!LabelNoVisible"},
         {"View/Window/Panel/Single/Accept"}},
        {"garage popup, two answers",
         "ui_popup",
         {"Visible", "LabelNoVisible"},
         {"View/Window/Panel/Pair/Decline", "View/Window/Panel/Pair/Accept"}},
        {"recharge offer",
         "ui_recharge",
         {"Visible"},
         {"View/Window/Panel/Pay", "View/Window/Panel/Watch", "View/Window/Panel/End"}},
        {"drivers' hire offer",
         "station_driver",
         {"WindowHireVisible"},
         {"Hire Offer/Window/Panel/Decline", "Hire Offer/Window/Panel/Accept"}},
        {"drivers' upgrade offer",
         "station_driver",
         {"WindowUpgradeVisible"},
         {"Upgrade Offer/Window/Panel/Decline", "Upgrade Offer/Window/Panel/Accept"}},
        {"dispatchers' hire offer",
         "station_dispatcher",
         {"WindowHireVisible"},
         {"Hire Offer/Window/Panel/Decline", "Hire Offer/Window/Panel/Accept"}},
        {"dispatchers' upgrade offer",
         "station_dispatcher",
         {"WindowUpgradeVisible"},
         {"Upgrade Offer/Window/Panel/Decline", "Upgrade Offer/Window/Panel/Accept"}},
        {"mechanics' hire offer",
         "station_mechanic",
         {"WindowHireVisible"},
         {"Hire Offer/Window/Panel/Decline", "Hire Offer/Window/Panel/Accept"}},
        {"mechanics' upgrade offer",
         "station_mechanic",
         {"WindowUpgradeVisible"},
         {"Upgrade Offer/Window/Panel/Decline", "Upgrade Offer/Window/Panel/Accept"}},
        {"cashier's upgrade offer",
         "station_cashier",
         {"WindowUpgradeVisible"},
         {"Upgrade Offer/Window/Panel/Accept"}},
        {"cashier's collect button",
         "station_cashier",
         {"BtnCollectVisible"},
         {"Collect Button/Window/Button"}},
        {"car panel",
         kPlacedStand,
         {"CanvasVisible", "BtnGasVisible", "BtnGearVisible"},
         {"Panel/Window/Card/Tank/Upgrade", "Panel/Window/Card/Tank/Free",
          "Panel/Window/Card/Durability/Upgrade", "Panel/Window/Card/Durability/Free",
          "Panel/Window/Card/Race"}},
        {"exit", kPlacedExit, {"CanvasVisible"}, {"Panel/Window/Card/Race"}},
        {"office panel",
         "ui_idle",
         {"Visible", "UpgradeDriverVisible", "UpgradeDispatcherVisible", "UpgradeCashierVisible",
          "CollectVisible"},
         {"View/Window/Panel/Close", "View/Window/Panel/Driver/Button", "View/Window/Panel/Dispatcher/Button",
          "View/Window/Panel/Cashier/Button", "View/Window/Panel/Collect/Button"}},
        {"garage heads-up display", "ui_garage", {"Visible"}, {"View/Window/Office"}},
    };
    return dialogs;
}

// One screen with adverts ready and every advert surface up (banner, native advert, floating
// icon, cross-promotion) before the dialog's scene comes alive, as in the game.
class DialogScreen {
public:
    // The world starts on the clock member, which is declared before it and so already exists. The
    // screen becomes current before the adverts and the dialog are created, so that they are laid
    // out for this device's pixels.
    explicit DialogScreen(glm::ivec2 pixels) : _screen(nullptr, pixels), world(clock) {
        _previous = engine::Screen::SetCurrent(&_screen);
        app::RegisterAllComponents(world.Factory());
        // EXPECT rather than ASSERT, because an ASSERT returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(engine::LoadLayerTable(world.Resources(), "layers", world.Layers()));
        ads = &world.AddSystem(std::make_unique<engine::AdSimulator>(world, engine::AdSetting::Ready));
        ads->ShowBanner("0");
        ads->ShowBigNative();
        ads->ShowFloatingIcon(100, 100);
        ads->ShowMutualPush(1);
    }
    // The objects go while this screen is still the current one. The previous screen is put back
    // before the members are destroyed, so the global pointer does not outlive _screen.
    ~DialogScreen() {
        world.DestroyAllObjects();
        engine::Screen::SetCurrent(_previous);
    }
    // The global current screen points at this object's own _screen, so a copy would have a screen
    // that was never made current.
    DialogScreen(const DialogScreen&) = delete;
    DialogScreen& operator=(const DialogScreen&) = delete;

    // Returns the dialog's root, or null when the prefab cannot be instantiated or its root yields
    // no model. Meant to be called once for each DialogScreen, since inline sources share one
    // prefab name.
    engine::SceneObject* Open(const Dialog& dialog) {
        std::string name = dialog.placed;
        // An opening brace marks inline JSON, which is registered under a name first because
        // Instantiate takes names.
        if (name.front() == '{') {
            world.Resources().AddPrefabSource("placed_dialog", name);
            name = "placed_dialog";
        }
        engine::SceneObject* root = world.Instantiate(name);
        if (!root) return nullptr;
        Frames(2);
        auto* host = root->FindComponent<KelCommon::Core::IModel>();
        if (!host) return nullptr;
        // Copied into a string so that the mark can be cut off: "!LabelNoVisible" sets
        // LabelNoVisible to false, while "Visible" sets Visible to true.
        for (std::string flag : dialog.open) {
            const bool value = flag.front() != '!';
            if (!value) flag.erase(0, 1);
            KelCommon::Core::ObservableData<bool> observable = host->Properties().Find<bool>(flag);
            // A missing flag, or one that is not a bool, fails the test with its name, yet the
            // remaining flags are still set.
            EXPECT_TRUE(observable) << dialog.name << " has no " << flag;
            if (observable) observable.SetValue(value);
        }
        // Thirty frames of 1/60 s make half a second of game time.
        Frames(30);  // the fade-in
        return root;
    }

    // The clock moves before each frame, so every frame sees a step of 1/60 s whatever the real
    // speed of the machine.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0 / 60);
            world.RunFrame();
        }
    }

    // Where a tap at a point (canvas units) lands: the object of the topmost graphic, or null.
    const engine::SceneObject* HitAt(glm::vec2 canvasPoint, float scale) const {
        // The hit test works in screen pixels: at a scale of 1.5 the canvas point (100, 200) is
        // tested at (150, 300). The const_cast is there because Ensure takes a world it may
        // change.
        const engine::UiHit hit =
            engine::UiSystem::Ensure(const_cast<engine::World&>(world)).HitTest(canvasPoint * scale);
        return hit.graphic ? &hit.graphic->GetObject() : nullptr;
    }

private:
    // Declared first and so destroyed last, after the world that was laid out on it.
    engine::Screen _screen;
    engine::Screen* _previous = nullptr;

public:
    testing_support::LogCapture log;
    engine::ManualClock clock;
    // Has to stay below the clock: members are built in this order and destroyed in reverse, so
    // the clock is there for the world's whole life.
    engine::World world;
    // Borrowed from the world, which owns the system; it is valid as long as the world is.
    engine::AdSimulator* ads = nullptr;
};

}  // namespace

// Every dialog the game opens, and the heads-up display's controls, on every screen with every
// advert surface up: no advert is drawn over a button, and a tap at each button's centre and
// just inside each of its edges reaches that button, never an advert and never the scene behind.
TEST(DialogsAboveAdverts, EveryButtonOfEveryDialogTakesItsOwnTapsOnEveryScreen) {
    for (const Device& device : kDevices) {
        for (const Dialog& dialog : Dialogs()) {
            SCOPED_TRACE(std::string(device.name) + ", " + dialog.name);
            // A new world for each pair, so no flag, object or advert carries over from one dialog
            // to the next.
            DialogScreen screen(device.pixels);
            engine::SceneObject* root = screen.Open(dialog);
            ASSERT_NE(root, nullptr);
            // Without this check the test could pass with no advert on the screen to get in the
            // way.
            ASSERT_TRUE(screen.ads->BannerShowing() && screen.ads->BigNativeShowing() &&
                        screen.ads->FloatingIconShowing() && screen.ads->MutualPushShowing());
            for (const char* path : dialog.buttons) {
                SCOPED_TRACE(path);
                engine::SceneObject* button = root->FindChild(path);
                ASSERT_NE(button, nullptr);
                // A flag missing from the dialog's list shows up here, as a button that is still
                // hidden.
                ASSERT_TRUE(button->IsActiveInHierarchy());
                const auto* rect = button->FindComponent<engine::RectTransform>();
                engine::Canvas* canvas = button->FindComponentInParents<engine::Canvas>();
                ASSERT_TRUE(rect && canvas && canvas->RootCanvas());
                // The root canvas sets the scale for everything below it; on a screen 1080 pixels
                // wide a canvas of 720 units gives 1.5.
                const float scale = canvas->RootCanvas()->ScaleFactor(engine::UiScreenSize());
                const engine::UiRect area = rect->CanvasRect();
                const glm::vec2 c = area.Center();
                // In canvas units, so the edge points keep the same place on the button on every
                // device.
                constexpr float kInside = 4.0f;
                const glm::vec2 points[] = {c,
                                            {area.min.x + kInside, c.y},
                                            {area.Max().x - kInside, c.y},
                                            {c.x, area.min.y + kInside},
                                            {c.x, area.Max().y - kInside}};
                // Paths below the advert band; the close button of the cross-promotion is checked
                // as a surface of its own.
                for (const char* surface : {"Banner", "Native", "Icon", "Push", "Push/Close"}) {
                    const engine::SceneObject* advert =
                        screen.world.Find(std::string("AdOverlay/Band/") + surface);
                    ASSERT_TRUE(advert && advert->IsActiveInHierarchy()) << surface;
                    const engine::UiRect drawn = advert->FindComponent<engine::RectTransform>()->CanvasRect();
                    // Two rectangles are apart when one ends before the other begins on either
                    // axis. Touching counts as apart: an advert reaching up to y = 100 does not
                    // cover a button that starts at 100.
                    const bool apart = drawn.Max().x <= area.min.x || area.Max().x <= drawn.min.x ||
                                       drawn.Max().y <= area.min.y || area.Max().y <= drawn.min.y;
                    EXPECT_TRUE(apart) << "the advert's " << surface << " covers the button";
                }
                for (const glm::vec2& point : points) {
                    const engine::SceneObject* hit = screen.HitAt(point, scale);
                    // The topmost graphic may be a label or an icon inside the button, so a hit on
                    // a descendant counts as well.
                    EXPECT_TRUE(hit && (hit == button || button->IsAncestorOf(*hit)))
                        << "a tap at (" << point.x << ", " << point.y << ") of a " << area.size.x << " × "
                        << area.size.y << " button at (" << area.min.x << ", " << area.min.y << ") reaches "
                        << (hit ? hit->Path() : std::string("nothing"));
                }
            }
        }
    }
}

// The adverts keep to their band at the bottom, and the game keeps the band out of its layout:
// with a network that plays the safe area ends above the band; with none, or one that fails,
// the game has the whole screen.
TEST(DialogsAboveAdverts, TheAdvertBandIsLeftOutOfTheSafeAreaOnlyWhileAdvertsCanShow) {
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        engine::Screen screen(nullptr, device.pixels);
        engine::Screen* previous = engine::Screen::SetCurrent(&screen);
        // Band heights are in canvas units and the safe area is in pixels, so 1080 pixels over 720
        // units means a factor of 1.5.
        const float scale = float(device.pixels.x) / 720.0f;
        {
            // This world lives in its own block, so it and its advert system are gone before the
            // next settings are tried.
            engine::ManualClock clock;
            engine::World world(clock);
            world.AddSystem(std::make_unique<engine::AdSimulator>(world, engine::AdSetting::Ready));
            EXPECT_FLOAT_EQ(engine::SafeArea().min.y, engine::AdSimulator::kBandHeight * scale);
            // Only the bottom edge moves; the top of the safe area stays at the top of the screen.
            EXPECT_FLOAT_EQ(engine::SafeArea().Max().y, float(device.pixels.y));
        }
        for (engine::AdSetting setting : {engine::AdSetting::None, engine::AdSetting::Fail}) {
            engine::ManualClock clock;
            engine::World world(clock);
            world.AddSystem(std::make_unique<engine::AdSimulator>(world, setting));
            EXPECT_EQ(engine::SafeArea().min.y, 0.0f);
        }
        // All the worlds of this pass are destroyed by now, so no advert system is left to hold
        // the band back.
        EXPECT_EQ(engine::SafeArea().min.y, 0.0f) << "the band goes with the network";
        // `screen` dies at the end of the pass, so the global pointer has to be put back first.
        // The checks above are EXPECTs, which do not leave the function; an ASSERT would skip this
        // line.
        engine::Screen::SetCurrent(previous);
    }
}
