// SDL events to named inputs: keys and fingers pushed into SDL's queue, a virtual
// game controller plugged in and pulled out, and the window-to-canvas mapping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/sdl/SdlInput_local.h"
#include "engine/backends/sdl/SdlRig.h"

namespace {

using namespace Engine;

// Only queues the event; the input state changes when the next Frame() takes it in. A failed
// ASSERT here leaves this helper, not the test that called it.
void PushKey(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Positions are fractions of the window, 0 to 1, as SDL reports touches. All fingers share one
// touch device, so only the id tells them apart.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Each test gets its own rig, so no held key or finger carries over. Tests push events first and
// then call Frame(), and the Down and Up answers hold for that one frame.
class SdlInputTest : public ::testing::Test {
protected:
    Input& input() { return rig.context->GetInput(); }
    void Frame() { rig.context->RunFrame(); }
    SdlTest::Rig rig;  // 320 x 240
};

TEST_F(SdlInputTest, KeysReachTheNamedInputs) {
    PushKey(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_TRUE(input().GetButtonDown("Jump"));
    // One key feeds two named inputs: Space is both Jump and Submit.
    EXPECT_TRUE(input().GetButton("Submit"));
    EXPECT_TRUE(input().GetKey(Key::Space));
    Frame();
    EXPECT_TRUE(input().GetButton("Jump")) << "held until released";
    EXPECT_FALSE(input().GetButtonDown("Jump"));
    PushKey(SDL_SCANCODE_SPACE, false);
    PushKey(SDL_SCANCODE_LEFT, true);
    Frame();
    EXPECT_TRUE(input().GetButtonUp("Jump"));
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), -1.0f);
    // Left is still held here, so the axis sums -1 and +1 to 0.
    PushKey(SDL_SCANCODE_D, true);
    Frame();
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0.0f) << "left and right cancel";
}

// Both events arrive in one frame. The press must still show in that frame, with the release held
// over to the next, or a quick tap would be lost to a game that looks once per frame.
TEST_F(SdlInputTest, ATapShorterThanAFrameIsSeenForOneFrame) {
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    Frame();
    EXPECT_TRUE(input().GetButtonDown("Cancel"));
    Frame();
    EXPECT_FALSE(input().GetButton("Cancel"));
    EXPECT_TRUE(input().GetButtonUp("Cancel"));
}

TEST_F(SdlInputTest, WindowShortcutsAndFocusLoss) {
    // Alt+Enter and F11 switch full screen and are not the game's keys.
    PushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    Frame();
    EXPECT_TRUE(rig.platform->FullScreen());
    EXPECT_FALSE(input().GetButton("Submit"));
    PushKey(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    // The second shortcut undoes the first, so full screen must read false again after this frame.
    PushKey(SDL_SCANCODE_F11, true);
    Frame();
    EXPECT_FALSE(rig.platform->FullScreen());
    EXPECT_FALSE(input().GetKey(Key::F11));

    PushKey(SDL_SCANCODE_RIGHT, true);
    Frame();
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 1.0f);
    // No key-up for Right is pushed, so the axis can return to 0 only through the focus loss.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    Frame();
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0.0f) << "released when the focus went";
    EXPECT_TRUE(input().FocusLost()) << "the game hears of it for one frame";
    Frame();
    EXPECT_FALSE(input().FocusLost());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(rig.platform->QuitRequested());
}

TEST_F(SdlInputTest, FingersAreTouchesAndTheFirstIsThePointer) {
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Frame();
    ASSERT_TRUE(input().HasTouch());
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    // On the 320 x 240 canvas 0.5 * 320 = 160 and 0.25 * 240 = 60.
    EXPECT_EQ(input().PointerPosition(), (Vector2{160, 60}));

    PushFinger(SDL_FINGERDOWN, 9, 0.1f, 0.1f);
    // Finger 7 moves in the same frame as finger 9 lands; the pointer must follow 7 to 0.75 * 320
    // = 240 and 0.5 * 240 = 120.
    PushFinger(SDL_FINGERMOTION, 7, 0.75f, 0.5f);
    Frame();
    EXPECT_EQ(input().Raw().Touches.size(), 2u);
    EXPECT_EQ(input().PointerPosition(), (Vector2{240, 120})) << "the first finger leads";

    // Once 7 lifts, the pointer jumps to where 9 rests: 0.1 * 320 = 32 and 0.1 * 240 = 24.
    PushFinger(SDL_FINGERUP, 7, 0.75f, 0.5f);
    Frame();
    EXPECT_EQ(input().PointerPosition(), (Vector2{32, 24})) << "the other finger takes over";
    PushFinger(SDL_FINGERUP, 9, 0.1f, 0.1f);
    Frame();
    EXPECT_FALSE(input().HasTouch());
    // The button's release is checked when the last finger lifts.
    EXPECT_TRUE(input().GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, MouseButtonsAndPosition) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 50;
    SDL_PushEvent(&e);
    Frame();
    // The engine counts the right button as 1, whereas SDL_BUTTON_RIGHT is 3.
    EXPECT_TRUE(input().GetMouseButtonDown(1));
    EXPECT_FALSE(input().GetMouseButton(0));
    EXPECT_EQ(input().PointerPosition(), (Vector2{100, 50}));
    // The canvas at twice the surface's size: positions scale with it.
    rig.platform->RequestResolution(640, 480, false);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    SDL_PushEvent(&move);
    Frame();
    // The same window point as before, now times 640 / 320 = 2.
    EXPECT_EQ(input().PointerPosition(), (Vector2{200, 100}));
}

// A virtual controller, as SDL offers for tests.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Axis and button counts cover the whole controller enums, so Button() and Axis() can pass
        // the enum values straight through as joystick indices.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
        joystick_ = SDL_JoystickOpen(index);
        if (joystick_ == nullptr) throw std::runtime_error(SDL_GetError());
        // The instance id stays with this device, while the index from attaching can shift as
        // others come and go; Detach() therefore searches by id.
        id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPad() { Detach(); }
    // A copy would close the same joystick handle a second time.
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Button(SDL_GameControllerButton b, bool down) {
        // SDL holds a virtual button or axis value until its next joystick update, so a test sees
        // it only after running a frame.
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    // May be called mid-test and again by the destructor: the null handle makes the second call do
    // nothing.
    void Detach() {
        if (joystick_ == nullptr) return;
        // Detaching takes a device index, so the current one is looked up from the id. The loop
        // stops at the match, since removal changes the indices.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

TEST_F(SdlInputTest, VirtualPadPressesJumpAndPullingItOutReleases) {
    // Without this hint SDL drops joystick input while the program's window lacks the keyboard
    // focus, as it may in a test run.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    for (int plug = 0; plug < 2; ++plug) {  // plugged in twice: hot-plug works again
        VirtualPad pad;
        Frame();  // the platform opens it
        pad.Button(SDL_CONTROLLER_BUTTON_A, true);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // up on the stick
        Frame();
        EXPECT_TRUE(input().GetButtonDown("Jump")) << "plug " << plug;
        EXPECT_EQ(input().GetAxisRaw("Horizontal"), -1.0f);
        // SDL's stick y grows downwards, so -32768 is fully up and the engine's axis must flip it
        // to +1.
        EXPECT_EQ(input().GetAxisRaw("Vertical"), 1.0f) << "stick y is up";
        // The tolerance accepts scaling by 32768, exactly -1, or by 32767, about -1.00003.
        EXPECT_NEAR(input().Raw().PadAxes[static_cast<int>(PadAxis::LeftX)], -1.0f, 1e-4f);

        pad.Detach();  // mid-press
        Frame();
        EXPECT_FALSE(input().GetButton("Jump")) << "plug " << plug;
        EXPECT_TRUE(input().GetButtonUp("Jump"));
        EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0.0f);
        EXPECT_FALSE(input().Raw().PadButtons.any());
        // One more frame lets the release edge pass before the next pad is plugged in.
        Frame();
    }
}

TEST(ScreenMapping, WindowPointsLandOnTheCanvas) {
    struct Case {
        const char* what;
        // The window size is in window points and the output in pixels; they differ on a high
        // density display, where point (320, 180) is pixel (640, 360) and lands at (960, 540) on
        // the canvas.
        Vector2 window, output, logical;
        // In output pixels: the canvas scaled to fit and centred. For 1920 x 1080 in 1024 x 768
        // the scale is 1024 / 1920, the height 576, and each bar (768 - 576) / 2 = 96.
        Rect letterbox;
        Vector2 point, expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"same size", {1280, 720}, {1280, 720}, {1280, 720}, {0, 0, 1280, 720}, {10, 20}, {10, 20}},
        {"canvas larger", {1280, 720}, {1280, 720}, {1920, 1080}, {0, 0, 1280, 720}, {640, 360}, {960, 540}},
        {"bars top and bottom", {1024, 768}, {1024, 768}, {1920, 1080}, {0, 96, 1024, 576}, {512, 96}, {960, 0}},
        {"bars left and right", {1000, 500}, {1000, 500}, {800, 600}, {166, 0, 667, 500}, {166, 500}, {0, 600}},
        {"high density display", {640, 360}, {1280, 720}, {1920, 1080}, {0, 0, 1280, 720}, {320, 180}, {960, 540}},
        {"minimised", {0, 0}, {0, 0}, {1920, 1080}, {0, 0, 0, 0}, {5, 5}, {0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScreenMapping m;
        m.Update(c.window, c.output, c.logical);
        EXPECT_EQ(m.Letterbox, c.letterbox) << c.what;
        const Vector2 p = m.WindowToLogical(c.point);
        // Half a canvas unit allows for the letterbox being whole pixels: 800 x 600 in 1000 x 500
        // is 666.67 wide and is kept as 667. The minimised case has zero sizes and must give (0,
        // 0), not a division by zero.
        EXPECT_NEAR(p.x, c.expected.x, 0.5f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 0.5f) << c.what;
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.what;
    }
}

TEST(SdlKeys, ScancodesMapToEngineKeys) {
    // Samples the ends of each run of keys. SDL places the scancode of 0 after 9, so both are
    // listed, and the two Enter keys must stay distinct.
    const std::vector<std::pair<SDL_Scancode, Key>> cases = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
        {SDL_SCANCODE_RALT, Key::RightAlt},
    };
    for (auto [code, key] : cases) {
        EXPECT_EQ(KeyFromScancode(code), key) << SDL_GetScancodeName(code);
    }
    EXPECT_FALSE(KeyFromScancode(SDL_SCANCODE_F13).has_value());
    EXPECT_EQ(PadButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadButton::DpadRight);
    EXPECT_FALSE(PadButtonFromSdl(SDL_CONTROLLER_BUTTON_PADDLE1).has_value());
}

}  // namespace
