/*
 * Feeds keyboard, gamepad, mouse, touch and quit events to an Input and checks the state it
 * reports after a poll. Events arrive either through SDL's queue or through the Inject calls, and
 * PollInput turns what has gathered into held keys, one-frame edges, axis values and tracked
 * pointers. Pointer steps that are accepted also go to registered sinks, which the tests record.
 * The last tests check the plain functions behind this: window-to-frame mapping, the stick dead
 * zone and key names.
 */
#include <cmath>
#include <limits>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/ScreenMapping.h"

namespace {

using engine::Input;
using engine::PointerEvent;
using engine::PointerPhase;

// An Input reading SDL's real event queue; events pushed with SDL_PushEvent arrive at the
// next poll, as the player's would.
class InputTest : public ::testing::Test {
protected:
    // SDL's queue is shared by the whole process, so events left by an earlier test would
    // otherwise be read by this one's first poll.
    void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // Queues one key event; nothing changes in the Input until the next PollInput. The ASSERT
    // returns from this helper only, so a failed push is reported but the calling test carries on.
    static void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Sends the raw signed 16-bit value SDL uses for sticks. One event carries one axis, so moving
    // a stick on both axes takes two calls.
    static void PushStick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = Uint8(axis);
        event.caxis.value = value;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    Input input{true};
};

struct AxisCase {
    SDL_Keycode key;
    float horizontal;
    float vertical;
};

TEST_F(InputTest, EachMovementKeyDrivesItsAxisWhileHeld) {
    const AxisCase cases[] = {
        {SDLK_a, -1, 0}, {SDLK_LEFT, -1, 0}, {SDLK_d, 1, 0},  {SDLK_RIGHT, 1, 0},
        {SDLK_w, 0, 1},  {SDLK_UP, 0, 1},    {SDLK_s, 0, -1}, {SDLK_DOWN, 0, -1},
    };
    // One Input serves the whole table, so a key must be released and read back as zero before the
    // next one is pressed.
    for (const auto& c : cases) {
        PushKey(c.key, true);
        input.PollInput();
        EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal) << SDL_GetKeyName(c.key);
        EXPECT_EQ(input.GetAxis("Vertical"), c.vertical) << SDL_GetKeyName(c.key);
        // No event was queued for this poll: the axis follows the held state, not the arrival of a
        // press.
        input.PollInput();  // still held next frame
        EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal) << SDL_GetKeyName(c.key);
        PushKey(c.key, false);
        input.PollInput();
        EXPECT_EQ(input.GetAxis("Horizontal"), 0);
        EXPECT_EQ(input.GetAxis("Vertical"), 0);
    }
}

TEST_F(InputTest, OppositeKeysCancelAndUnknownAxesReadZero) {
    PushKey(SDLK_a, true);
    PushKey(SDLK_RIGHT, true);
    input.PollInput();
    // The two keys belong to different pairs, A and the right arrow, yet still add up to -1 + 1 =
    // 0 on the shared axis.
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
}

TEST_F(InputTest, KeyDownLastsOneFrameAndRepeatsAreNotNewPresses) {
    PushKey(SDLK_SPACE, true);
    input.PollInput();
    EXPECT_TRUE(input.GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(input.GetKey(SDLK_SPACE));
    EXPECT_TRUE(input.AnyKeyDown());
    // The desktop resends a held key with the repeat flag set. Counting that as a press would make
    // GetKeyDown fire again while the key is held.
    PushKey(SDLK_SPACE, true, /*repeat=*/true);
    input.PollInput();
    EXPECT_FALSE(input.GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(input.GetKey(SDLK_SPACE));
    PushKey(SDLK_SPACE, false);
    input.PollInput();
    EXPECT_TRUE(input.GetKeyUp(SDLK_SPACE));
    EXPECT_FALSE(input.GetKey(SDLK_SPACE));
    // A poll without events is enough to end the key-up edge.
    input.PollInput();
    EXPECT_FALSE(input.GetKeyUp(SDLK_SPACE));
}

TEST_F(InputTest, GamepadLeftStickDrivesTheSameAxesPastItsDeadZone) {
    PushStick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    PushStick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    input.PollInput();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0);

    PushStick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    // SDL's stick Y grows downwards while the Vertical axis grows upwards, so the sign is flipped
    // on the way in.
    PushStick(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away from the player: up
    input.PollInput();
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1);

    // 3000 of 32767 is about 0.09, inside the dead zone of 0.2, so the axis reads exactly zero.
    PushStick(SDL_CONTROLLER_AXIS_LEFTY, 3000);  // resting wobble
    input.PollInput();
    EXPECT_EQ(input.GetAxis("Vertical"), 0);

    PushStick(SDL_CONTROLLER_AXIS_LEFTY, 16384);  // half way down
    input.PollInput();
    // Half deflection is rescaled from the edge of the dead zone: (0.5 - 0.2) / 0.8 = 0.375,
    // negative because the stick points down.
    EXPECT_NEAR(input.GetAxis("Vertical"), -(0.5f - 0.2f) / 0.8f, 1e-3f);
    PushKey(SDLK_w, true);  // a key beats a weaker stick
    input.PollInput();
    // The stick is still at -0.375. The stronger source wins outright; adding the two would give
    // 0.625.
    EXPECT_EQ(input.GetAxis("Vertical"), 1);
}

// An unplugged pad sends no centring event, so the removal itself must clear the last stick value
// or the axis would stay at -1.
TEST_F(InputTest, GamepadUnpluggedMidPushLetsTheAxesGo) {
    PushStick(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    input.PollInput();
    ASSERT_FLOAT_EQ(input.GetAxis("Horizontal"), -1);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12345;  // never opened: still no stick held afterwards
    ASSERT_EQ(SDL_PushEvent(&removed), 1) << SDL_GetError();
    input.PollInput();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    EXPECT_EQ(input.Stick(), glm::vec2(0));
}

TEST_F(InputTest, InjectedKeysStickAndOverridesActLikeThePlayers) {
    input.InjectKey(SDLK_d, true);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);  // not before the next poll
    input.PollInput();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1);
    EXPECT_TRUE(input.GetKeyDown(SDLK_d));
    input.InjectKey(SDLK_d, false);
    // An injected stick uses the axes' own direction and skips the dead zone: -0.5 reads back as
    // -0.5, neither flipped nor rescaled.
    input.InjectStick({0, -0.5f});
    input.PollInput();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -0.5f);
    // An override works without a poll and is limited to the axis range, so 3 reads as 1.
    input.SetAxisOverride("Horizontal", 3);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1);
    input.ClearAxisOverride("Horizontal");
    // Unlike an injected key, an injected stick takes effect at once: the reads below happen
    // without another poll.
    input.InjectStick({0, 0});
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
}

// F11 is the desktop's full-screen key: it goes to the screen, and the game never sees it.
TEST_F(InputTest, F11TogglesFullScreenAndIsNoGameKey) {
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto window = engine::Window::Open(options, error);
    ASSERT_TRUE(window) << error;
    engine::Screen screen(window.get(), {1, 1});
    // The current screen is a process-wide setting, so the previous one is kept and put back at
    // the end, before this local screen goes away.
    engine::Screen* previous = engine::Screen::SetCurrent(&screen);
    ASSERT_FALSE(screen.Fullscreen());
    PushKey(SDLK_F11, true);
    input.PollInput();
    EXPECT_FALSE(input.GetKeyDown(SDLK_F11));
    // Some video drivers cannot go full screen. What happened is recorded instead of required, so
    // the checks on repeats and on switching back hold either way.
    const bool went = screen.Fullscreen();
    PushKey(SDLK_F11, false);
    PushKey(SDLK_F11, true, true);  // a held key's repeats change nothing
    input.PollInput();
    EXPECT_EQ(screen.Fullscreen(), went);
    // The release makes the next press a new one, which toggles a second time.
    PushKey(SDLK_F11, false);
    PushKey(SDLK_F11, true);
    input.PollInput();
    EXPECT_FALSE(screen.Fullscreen()) << "and back";
    engine::Screen::SetCurrent(previous);
    // Skipping comes last so that the checks above have already run on drivers without full
    // screen.
    if (!went) GTEST_SKIP() << "this video driver has no full screen; the key reached it all the same";
}

TEST_F(InputTest, QuitEventReachesTheApp) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(input.QuitRequested());
    input.PollInput();
    EXPECT_TRUE(input.QuitRequested());
}

// Keeps a copy of each delivered event, so a test can check the number, order and contents after
// polling.
class RecordingSink final : public engine::PointerSink {
public:
    void OnPointerEvent(const PointerEvent& event) override { events.push_back(event); }
    std::vector<PointerEvent> events;
};

// Pointers are followed by id. Of the first four steps only two reach the sink: the hovering mouse
// is not pressed, and the second Down of pointer 7 repeats a press already in progress. The
// primary pointer is the first one pressed, so its position stays (10, 20) and ignores both the
// hover and the repeated press.
TEST_F(InputTest, PointersAreTrackedByIdAndOnlyPressedOnesReachTheInterface) {
    RecordingSink sink;
    input.AddPointerSink(&sink);
    input.InjectPointer({PointerEvent::kMousePointer, PointerPhase::Move, {5, 5}});  // hover
    input.InjectPointer({7, PointerPhase::Down, {10, 20}});
    input.InjectPointer({8, PointerPhase::Down, {300, 400}});
    input.InjectPointer({7, PointerPhase::Down, {11, 21}});  // already down
    input.PollInput();
    EXPECT_TRUE(input.PrimaryDown());
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(10, 20));
    ASSERT_EQ(sink.events.size(), 2u);

    input.InjectPointer({8, PointerPhase::Move, {310, 400}});
    input.InjectPointer({7, PointerPhase::Up, {12, 22}});
    input.InjectPointer({7, PointerPhase::Up, {12, 22}});  // not down any more
    input.PollInput();
    EXPECT_FALSE(input.PrimaryDown());
    EXPECT_TRUE(input.PrimaryUp());
    // Pointer 8 is still down, but it does not take over as the primary pointer when 7 lifts.
    EXPECT_FALSE(input.PrimaryHeld());
    EXPECT_EQ(input.TouchCount(), 1);
    // Two new events, the move of 8 and the first release of 7; the second release finds no
    // pressed pointer and is dropped.
    ASSERT_EQ(sink.events.size(), 4u);
    EXPECT_EQ(sink.events[2].pointerId, 8);
    EXPECT_EQ(sink.events[3].phase, PointerPhase::Up);

    input.ReleaseEverything();  // focus lost: the other finger is cancelled
    EXPECT_EQ(input.TouchCount(), 0);
    // The sink is a local while the Input belongs to the fixture and lives longer, so it must be
    // unregistered before the test returns.
    input.RemovePointerSink(&sink);
}

// A press or move with a non-finite position is ignored, so pointer 5 never counts as down and
// pointer 6 stays at (40, 50). A release must still go through, otherwise the pointer would stay
// pressed for good; it is reported at the last good position.
TEST_F(InputTest, PointerStepsAtNoPlaceMoveNothingButReleasesStillLetGo) {
    RecordingSink sink;
    input.AddPointerSink(&sink);
    const float nan = std::nanf("");
    input.InjectPointer({5, PointerPhase::Down, {nan, 3}});
    input.InjectPointer({6, PointerPhase::Down, {40, 50}});
    input.InjectPointer({6, PointerPhase::Move, {nan, nan}});
    input.PollInput();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(40, 50));
    input.InjectPointer({6, PointerPhase::Up, {std::numeric_limits<float>::infinity(), 0}});
    input.PollInput();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.PrimaryUp());
    // Only the valid press and the release were delivered.
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[1].position, glm::vec2(40, 50));
    input.RemovePointerSink(&sink);
}

TEST_F(InputTest, MouseButtonAndFingerEventsFromSdl) {
    RecordingSink sink;
    input.AddPointerSink(&sink);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 40;
    down.button.y = 50;
    SDL_PushEvent(&down);
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&right);
    // SDL can also report a finger as a mouse press, marked with this id. Accepting it would count
    // one touch twice, once as the mouse and once as the finger.
    SDL_Event touchAsMouse = down;
    touchAsMouse.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&touchAsMouse);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    SDL_PushEvent(&finger);
    input.PollInput();
    // Four events went in and two come out: the left button and the finger. The right button and
    // the mouse copy of a touch are dropped.
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[0].pointerId, PointerEvent::kMousePointer);
    EXPECT_EQ(sink.events[1].pointerId, 3);
    input.RemovePointerSink(&sink);
}

TEST(InputMappingTest, WindowPointsMapIntoTheLetterboxedFrameWithYUp) {
    // A 720 × 1560 frame shown in a 900 × 1560 window: 90-pixel bars left and right.
    EXPECT_EQ(engine::WindowToRenderPixels({90, 0}, {900, 1560}, {900, 1560}, {720, 1560}),
              glm::vec2(0, 1560));
    // Taking off the 90-pixel bar gives 450 - 90 = 360, and the bottom edge of the window becomes
    // y = 0.
    EXPECT_EQ(engine::WindowToRenderPixels({450, 1560}, {900, 1560}, {900, 1560}, {720, 1560}),
              glm::vec2(360, 0));
    // Half-size window on a double-density display: same frame point.
    EXPECT_EQ(engine::WindowToRenderPixels({180, 390}, {360, 780}, {720, 1560}, {720, 1560}),
              glm::vec2(360, 780));
}

// The dead zone looks at the length of the stick vector, not at each axis. (0.1, 0.1) has length
// 0.14, below 0.2, and gives zero; 0.6 gives (0.6 - 0.2) / 0.8 = 0.5; (0.8, 0.6) has length 1 and
// comes out unchanged.
TEST(InputMappingTest, DeadZoneIsRoundAndStretchesToTheRim) {
    EXPECT_EQ(engine::ApplyStickDeadZone({0.1f, 0.1f}), glm::vec2(0));
    EXPECT_NEAR(engine::ApplyStickDeadZone({0.6f, 0}).x, 0.5f, 1e-6f);
    const glm::vec2 rim = engine::ApplyStickDeadZone({0.8f, 0.6f});
    EXPECT_NEAR(rim.x, 0.8f, 1e-6f);
    EXPECT_NEAR(rim.y, 0.6f, 1e-6f);
}

// Lookup ignores case, as "escape" shows, and an unknown name gives an empty result rather than
// some default key. "A" maps to SDLK_a because SDL names letter keys in upper case.
TEST(InputKeyNamesTest, DataFilesNameKeysAsSdlDoes) {
    EXPECT_EQ(engine::KeyFromName("Space"), engine::KeyCode(SDLK_SPACE));
    EXPECT_EQ(engine::KeyFromName("escape"), engine::KeyCode(SDLK_ESCAPE));
    EXPECT_EQ(engine::KeyFromName("A"), engine::KeyCode(SDLK_a));
    EXPECT_FALSE(engine::KeyFromName("NoSuchKey"));
    EXPECT_EQ(engine::KeyName(SDLK_LEFT), "Left");
}

}  // namespace
