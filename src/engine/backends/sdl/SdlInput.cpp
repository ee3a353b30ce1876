/*
 * Turns SDL's keyboard, mouse, touch and game controller events into held state in the game's
 * logical coordinates. A poll runs BeginPoll, then Handle for its events, then Write, which copies
 * the state into an InputState. A press lasts at least the poll it arrives in: when the release
 * comes in the same poll it is only noted, and the next BeginPoll carries it out, so a quick tap
 * still reaches one Write. Keys, mouse buttons, fingers and pad buttons each keep this rule with
 * their own pair of flags. Positions pass through a ScreenMapping, which needs the current sizes
 * before events are handled.
 */
#include "engine/backends/sdl/SdlInput_local.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace Engine {

// ----------------------------------------------------------------- mapping

void ScreenMapping::Update(Vector2 window, Vector2 output, Vector2 logical) {
    WindowSize = window;
    OutputSize = output;
    LogicalSize = logical;
    // A size below one pixel leaves an empty letterbox, which WindowToLogical takes as having no
    // mapping. It also keeps the divisions below away from zero.
    if (output.x < 1 || output.y < 1 || logical.x < 1 || logical.y < 1) {
        Letterbox = {};
        return;
    }
    // The smaller ratio fits the whole logical picture and leaves bars on the other axis. Output
    // 1920x1200 with logical 1280x720 gives min(1.5, 1.67) = 1.5, so the letterbox is 1920x1080 at
    // (0, 60).
    const float scale = std::min(output.x / logical.x, output.y / logical.y);
    const float w = std::round(logical.x * scale);
    const float h = std::round(logical.y * scale);
    Letterbox = {std::floor((output.x - w) * 0.5f), std::floor((output.y - h) * 0.5f), w, h};
}

// Gives (0, 0) while there is no mapping. Points over the bars are not clamped, so they come out
// below zero or beyond LogicalSize. With a 960x600 window on the 1920x1200 output above, window
// point (480, 300) becomes output (960, 600) and then logical (640, 360).
Vector2 ScreenMapping::WindowToLogical(Vector2 window) const {
    if (Letterbox.width < 1 || Letterbox.height < 1 || WindowSize.x < 1 || WindowSize.y < 1) {
        return {};
    }
    // Window coordinates differ from drawable pixels on high-density displays.
    const Vector2 output{window.x * OutputSize.x / WindowSize.x, window.y * OutputSize.y / WindowSize.y};
    return {(output.x - Letterbox.x) * LogicalSize.x / Letterbox.width,
            (output.y - Letterbox.y) * LogicalSize.y / Letterbox.height};
}

// SDL gives finger positions as fractions of the window, so they are scaled to window coordinates
// first and then share the letterbox arithmetic with the mouse.
Vector2 ScreenMapping::NormalizedToLogical(Vector2 n) const {
    return WindowToLogical({n.x * WindowSize.x, n.y * WindowSize.y});
}

// ----------------------------------------------------------------- codes

std::optional<Key> KeyFromScancode(SDL_Scancode code) {
    // Scancodes name physical key positions, so the result does not change with the keyboard
    // layout. The range arithmetic below relies on Key listing its letters, digits 1 to 9 and
    // function keys consecutively, in SDL's order.
    const int c = static_cast<int>(code);
    if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (c - SDL_SCANCODE_A));
    }
    // SDL places 0 after 9, so it is outside this range and has its own case below.
    if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Num1) + (c - SDL_SCANCODE_1));
    }
    if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (c - SDL_SCANCODE_F1));
    }
    switch (code) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
        default: return std::nullopt;
    }
}

std::optional<PadButton> PadButtonFromSdl(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

std::optional<PadAxis> PadAxisFromSdl(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::TriggerRight;
        default: return std::nullopt;
    }
}

namespace {

// Sticks -1..1 with y up (SDL's y points down); triggers 0..1.
float AxisValue(PadAxis axis, Sint16 raw) {
    // The raw range is lopsided, -32768 to 32767, so each side has its own divisor and both ends
    // reach exactly 1 in size.
    float v = raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
    if (axis == PadAxis::LeftY || axis == PadAxis::RightY) v = -v;
    return std::clamp(v, -1.0f, 1.0f);
}

// SDL numbers the middle button before the right one; here right is 1 and middle 2. Other buttons
// give -1, which SetMouse drops.
int MouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// ----------------------------------------------------------------- input

SdlInput::~SdlInput() {
    // Each entry in pads_ owns one open of its controller, so this has to run before SDL shuts its
    // controller subsystem down.
    for (Pad& p : pads_)
        SDL_GameControllerClose(p.Controller);
}

// Has to run before the poll's first event. Noted releases are carried out before their flags are
// cleared; in the other order a tapped key would stay down.
void SdlInput::BeginPoll() {
    keys_ &= ~keysReleaseNext_;
    keysReleaseNext_.reset();
    keysDownThisPoll_.reset();
    for (int b = 0; b < 3; ++b) {
        if (mouseReleaseNext_[b]) mouse_[b] = false;
        mouseReleaseNext_[b] = false;
        mouseDownThisPoll_[b] = false;
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.ReleaseNext; });
    for (Finger& f : fingers_)
        f.DownThisPoll = false;
    for (Pad& p : pads_) {
        p.Buttons &= ~p.ReleaseNext;
        p.ReleaseNext.reset();
        p.DownThisPoll.reset();
    }
}

// Down, up, down within one poll ends as held, because the second press cancels the noted release.
// An up for a key pressed in an earlier poll takes effect at once.
void SdlInput::SetKey(Key key, bool down) {
    const auto k = static_cast<std::size_t>(key);
    if (down) {
        keys_.set(k);
        keysDownThisPoll_.set(k);
        keysReleaseNext_.reset(k);
    } else if (keysDownThisPoll_.test(k)) {
        keysReleaseNext_.set(k);
    } else {
        keys_.reset(k);
    }
}

void SdlInput::SetMouse(int b, bool down) {
    // Without this the cast below would turn -1 into a huge index.
    if (b < 0) return;
    const auto i = static_cast<std::size_t>(b);
    if (down) {
        mouse_[i] = true;
        mouseDownThisPoll_[i] = true;
        mouseReleaseNext_[i] = false;
    } else if (mouseDownThisPoll_[i]) {
        mouseReleaseNext_[i] = true;
    } else {
        mouse_[i] = false;
    }
}

// Looks up by instance id, not device index. The pointer is into pads_, so don't keep it across
// OpenPad or ClosePad, which add and erase entries.
SdlInput::Pad* SdlInput::FindPad(SDL_JoystickID id) {
    for (Pad& p : pads_) {
        if (p.Id == id) return &p;
    }
    return nullptr;
}

void SdlInput::OpenPad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("Game controller {0} could not be opened: {1}", deviceIndex, SDL_GetError());
        return;
    }
    // A device index can shift as pads come and go, and later events name the pad by instance id,
    // so that is what is stored.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (FindPad(id) != nullptr) {
        SDL_GameControllerClose(controller);  // opening again only raised its count
        return;
    }
    Pad pad;
    pad.Controller = controller;
    pad.Id = id;
    // Buttons already held when it was plugged in send no event.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        auto mapped = PadButtonFromSdl(b);
        if (mapped && SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b))) {
            // DownThisPoll stays clear, so a release in this same poll takes effect at once.
            pad.Buttons.set(static_cast<std::size_t>(*mapped));
        }
    }
    // Axes send events only when they move, so a stick already held over would otherwise read as
    // centred.
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        if (auto mapped = PadAxisFromSdl(a)) {
            pad.Axes[static_cast<std::size_t>(*mapped)] = AxisValue(
                *mapped, SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(a)));
        }
    }
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Game controller connected: {0}", name != nullptr ? name : "unnamed");
}

void SdlInput::ClosePad(SDL_JoystickID id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (it->Id != id) continue;
        SDL_GameControllerClose(it->Controller);
        // Erasing invalidates the iterator, which is why the function returns without going on
        // with the loop.
        pads_.erase(it);  // its buttons and axes go with it
        Log::Info("Game controller disconnected");
        return;
    }
}

void SdlInput::Handle(const SDL_Event& e, const ScreenMapping& mapping) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A repeat would count as a new press: it would delay a release in the same poll, and
            // press a key again after ReleaseKeysAndMouse had cleared it.
            if (e.key.repeat != 0) break;
            if (auto key = KeyFromScancode(e.key.keysym.scancode)) SetKey(*key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled as touches
            mousePosition_ =
                mapping.WindowToLogical({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The click brings its own position, so it lands in the right place even when no
            // motion event came first.
            mousePosition_ =
                mapping.WindowToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            SetMouse(MouseIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 at = mapping.NormalizedToLogical({e.tfinger.x, e.tfinger.y});
            auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const Finger& f) { return f.Id == e.tfinger.fingerId; });
            if (e.type == SDL_FINGERDOWN) {
                // A finger id can still be listed here if it was lifted earlier in this poll; its
                // entry is then reused and the noted release cancelled.
                if (it == fingers_.end()) {
                    fingers_.push_back({e.tfinger.fingerId, at, true, false});
                } else {
                    it->Position = at;
                    it->DownThisPoll = true;
                    it->ReleaseNext = false;
                }
            } else if (it != fingers_.end()) {
                // The position is updated on lifting too, so a tap kept until the next poll
                // reports where it ended. Motion or lifting of an unlisted finger is ignored.
                it->Position = at;
                if (e.type == SDL_FINGERUP) {
                    if (it->DownThisPoll) {
                        it->ReleaseNext = true;
                    } else {
                        fingers_.erase(it);
                    }
                }
            }
            break;
        }
        // The added event carries a device index, while the removed, button and axis events carry
        // the instance id.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = FindPad(e.cbutton.which);
            auto button = PadButtonFromSdl(e.cbutton.button);
            if (pad == nullptr || !button) break;
            const auto b = static_cast<std::size_t>(*button);
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                pad->Buttons.set(b);
                pad->DownThisPoll.set(b);
                pad->ReleaseNext.reset(b);
            } else if (pad->DownThisPoll.test(b)) {
                pad->ReleaseNext.set(b);
            } else {
                pad->Buttons.reset(b);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = FindPad(e.caxis.which);
            auto axis = PadAxisFromSdl(e.caxis.axis);
            if (pad == nullptr || !axis) break;
            // Axes have no press rule: the last value in a poll wins.
            pad->Axes[static_cast<std::size_t>(*axis)] = AxisValue(*axis, e.caxis.value);
            break;
        }
        default: break;
    }
}

// Clears the flags along with the state, so a key-up arriving later finds nothing to postpone.
// Fingers, pads and the mouse position are left alone.
void SdlInput::ReleaseKeysAndMouse() {
    keys_.reset();
    keysDownThisPoll_.reset();
    keysReleaseNext_.reset();
    mouse_ = {};
    mouseDownThisPoll_ = {};
    mouseReleaseNext_ = {};
}

void SdlInput::Write(InputState& out) const {
    out.Keys = keys_;
    // Cleared first because `out` may hold the last poll's values, and the axes are compared
    // against what is already there.
    out.PadButtons.reset();
    out.PadAxes = {};
    for (const Pad& p : pads_) {
        out.PadButtons |= p.Buttons;
        // Of several pads, the one pushed furthest drives each axis.
        for (std::size_t a = 0; a < out.PadAxes.size(); ++a) {
            // Compares sizes but keeps the sign: -0.9 beats 0.4. On a tie the earlier pad stays.
            // Each axis is chosen by itself, so X and Y may come from different pads.
            if (std::fabs(p.Axes[a]) > std::fabs(out.PadAxes[a])) out.PadAxes[a] = p.Axes[a];
        }
    }
    for (int b = 0; b < 3; ++b)
        out.MouseButtons[b] = mouse_[static_cast<std::size_t>(b)];
    out.MousePosition = mousePosition_;
    out.Touches.clear();  // keeps its storage
    // Fingers already lifted but waiting for the next BeginPoll are still listed, which is how a
    // short tap is seen.
    for (const Finger& f : fingers_)
        out.Touches.push_back({f.Id, f.Position});
}

}  // namespace Engine
