/*
 * Builds and runs an interface screen: an animated figure with particle bursts on the left, and a
 * panel of buttons, a speed slider and a scroll list on the right. InstallUiDemo checks that the
 * pictures exist and registers BuildUiDemo, which creates the director first, because the building
 * functions fill its pointers and its list of controls as they go. From then on the director's
 * Update reads the keys, and the buttons, slider, list and the figure's Hop event call it back.
 * The cursor and the event system's selection are kept on the same control, whichever of keyboard
 * or mouse moved last.
 */
#include "UiDemo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Kit.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tovarin::Nestfall {
namespace {

using namespace Engine;
using Content::UiImage;
using Content::UiRect;
using Content::UiText;

constexpr Color kInk{0.3f, 0.17f, 0.08f, 1.0f};
constexpr Color kSoftInk{0.52f, 0.34f, 0.18f, 1.0f};
constexpr Color kCream{1.0f, 0.96f, 0.88f, 1.0f};
constexpr Color kBand{0.24f, 0.13f, 0.06f, 0.78f};
constexpr Color kFrame{0.56f, 0.36f, 0.2f, 1.0f};
constexpr Color kFrameFocus{0.96f, 0.56f, 0.22f, 1.0f};
constexpr Color kRowLight{1.0f, 0.95f, 0.86f, 1.0f};
constexpr Color kRowDark{0.97f, 0.89f, 0.76f, 1.0f};
constexpr Color kListBack{0.9f, 0.79f, 0.63f, 1.0f};

// World placement of the figure and its card; one world unit is 100 canvas units.
constexpr Vector2 kFigureAt{-5.6f, -0.4f};
constexpr float kFigureScale = 1.25f;
constexpr float kCardHeight = 7.2f;

constexpr float kFirstBurst = 1.4f;  // seconds; a screenshot after two seconds shows it
constexpr float kBurstEvery = 4.0f;
// Part of the slider's 0..1 range; times kMostSpeed it is a speed step of 0.1, the smallest change
// SpeedText shows.
constexpr float kSliderStep = 0.05f;
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatEvery = 0.08f;
constexpr float kMostSpeed = 2.0f;  // animation speed at the slider's right end

constexpr int kEntryCount = 20;
constexpr float kRowHeight = 64.0f;
constexpr float kRowGap = 8.0f;

// The figure's controller (assets/anim/samples): the idle loop, and a cheer that
// the "Cheer" trigger starts and that falls back to idle at its end. The cheer's
// "Hop" event throws hearts.
constexpr const char* kController = "anim/samples/ui_demo_figure.controller.json";

// The index is also the number in the EggIcon file name, so the order matters. The list takes its
// row index modulo 11: entries 12 to 20 repeat the first nine.
constexpr std::array<const char*, 11> kEggNames = {
    "Pink dots",    "Blue stripes", "Green zigzag", "Yellow stars", "Red hearts", "Purple rings",
    "Orange check", "Teal waves",   "Speckled",     "Night sky",    "Crowned"};

std::string SpeedText(float speed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fx", static_cast<double>(speed));
    return text;
}

// Makes its object the selected one when pressed: the scroll list is no control of
// the event system, but the cursor should follow a mouse press on it.
class SelectOnPress final : public Component, public PointerDownHandler {
public:
    void OnPointerDown(PointerEventData& /*data*/) override {
        if (EventSystem* events = Events(GetContext())) events->SetSelectedGameObject(&GetGameObject());
    }
};

// Receives the figure's animation events (they reach the animated object's components).
class FigureEvents final : public Component {};

// Runs the screen: the cursor, the keys, the bursts and the labels.
class UiDemoDirector final : public Component {
public:
    struct Control {
        GameObject* Object = nullptr;
        Vector2 CursorAt{};  // the arrow's place in the panel
    };

    // The pointers below are set by the building functions and belong to the scene; the methods
    // check them for null, so a part can be left out.
    Animator* Figure = nullptr;
    ParticleSystem* Stars = nullptr;
    ParticleSystem* Hearts = nullptr;
    Slider* SpeedSlider = nullptr;
    Text* SpeedLabel = nullptr;
    Text* StatusLabel = nullptr;
    Text* StateLabel = nullptr;
    ScrollRect* List = nullptr;
    Image* ListFrame = nullptr;
    RectTransform* ScrollThumb = nullptr;
    float ThumbTravel = 0.0f;  // canvas units the thumb moves from top to bottom
    RectTransform* Cursor = nullptr;
    /// The entries' labels; a mask cannot cut text, so those not wholly in view hide.
    std::vector<Text*> EntryLabels;
    // In cursor order, top to bottom: the three buttons, the slider, the list. Up and Down step
    // through it, and FollowSelection searches it.
    std::vector<Control> Controls;
    int ListControl = -1;
    int SliderControl = -1;

    void Start() override {
        if (SpeedSlider != nullptr) {
            SpeedSlider->OnValueChanged.AddListener(*this, [this](float v) { OnSpeed(v); });
            // The middle is speed 1.0x. OnSpeed is also called directly, so the label and the
            // figure are right whether or not SetValue reports a change.
            SpeedSlider->SetValue(0.5f);
            OnSpeed(SpeedSlider->Value());
        }
        if (List != nullptr) {
            List->OnValueChanged.AddListener(*this, [this](Vector2) { OnScrolled(); });
            OnScrolled();
        }
        MoveCursor(0);
    }

    // name is the button's label as passed to MakeButton, so renaming a button there means
    // renaming the case here. Another name is logged and shown in the status line and does nothing
    // more.
    void Pressed(const std::string& name) {
        Log::Info("Button pressed: {0}", name);
        if (StatusLabel != nullptr) StatusLabel->SetText("Last pressed: " + name);
        if (name == "Burst") {
            Burst();
        } else if (name == "Cheer") {
            if (Figure != nullptr) Figure->SetTrigger("Cheer");
        } else if (name == "Reset") {
            if (SpeedSlider != nullptr) SpeedSlider->SetValue(0.5f);
            if (List != nullptr) List->SetVerticalNormalizedPosition(1.0f);
        }
    }

    void Hop() {
        // The hearts system is given no bursts and does not play on awake; this call throws nine
        // at once. Its limit of 32 leaves room for three hops in quick succession.
        if (Hearts != nullptr) Hearts->Emit(9);
    }

    void Update() override {
        Context& ctx = GetContext();
        Input& input = ctx.GetInput();
        if (input.GetButtonDown("Cancel")) {
            ctx.GetPlatform().RequestQuit();
            return;
        }
        // Before the keys, so that Up, Down, Left and Right start from a control just chosen with
        // the mouse.
        FollowSelection();
        if (input.GetButtonDown("Vertical")) {
            // Up is positive; the controls run top to bottom, and wrap around.
            const int count = static_cast<int>(Controls.size());
            // Adding count keeps the remainder from going negative: with five controls, up from 0
            // is (0 - 1 + 5) % 5 = 4. It needs at least one control, which BuildPanel provides.
            const int step = input.GetAxisRaw("Vertical") > 0.0f ? -1 : 1;
            MoveCursor((cursor_ + step + count) % count);
        }
        // Key repeat takes unscaled time, so a change of the time scale does not alter its pace;
        // the burst timer below follows scaled time.
        HandleHorizontal(input.GetAxisRaw("Horizontal"), input.GetButtonDown("Horizontal"),
                         ctx.GetTime().UnscaledDeltaTime());

        burstTimer_ -= ctx.GetTime().DeltaTime();
        // Burst restarts the timer itself, so the button also puts off the next automatic burst to
        // four seconds later.
        if (burstTimer_ <= 0.0f) Burst();

        if (StateLabel != nullptr && Figure != nullptr) {
            const std::string& state = Figure->CurrentStateName();
            // Compared with a kept copy so that the label is set on a change of state, not in
            // every frame.
            if (state != shownState_) {
                shownState_ = state;
                StateLabel->SetText("Animator state: " + state);
            }
        }
    }

private:
    // Runs once the scroll view has clamped its content for the frame, before drawing.
    void OnScrolled() {
        if (List == nullptr || List->Viewport() == nullptr) return;
        if (ScrollThumb != nullptr) {
            // The scroll view counts 1 at the top and 0 at the bottom. The thumb hangs from the
            // bar's top, so at 0.75 it sits a quarter of ThumbTravel down.
            const float down = 1.0f - List->VerticalNormalizedPosition();
            ScrollThumb->SetAnchoredPosition({0.0f, -down * ThumbTravel});
        }
        const Rect view = List->Viewport()->CanvasRect();
        for (Text* label : EntryLabels) {
            // The glyphs leave some of the label's box empty; that part may be cut.
            const Rect r = label->GetRectTransform().CanvasRect();
            // A label is 50 units high, so up to 6 of them may lie outside the view at either
            // edge; with 7 outside it is hidden.
            const float slack = r.height * 0.12f;
            label->SetEnabled(r.y + slack >= view.y && r.y + r.height - slack <= view.y + view.height);
        }
    }

    // The slider's 0..1 value becomes 0 to 2 times normal speed: 0.55 gives 1.1 and the label
    // reads 1.1x.
    void OnSpeed(float value) {
        const float speed = value * kMostSpeed;
        if (Figure != nullptr) Figure->Speed = speed;
        if (SpeedLabel != nullptr) SpeedLabel->SetText(SpeedText(speed));
    }

    void Burst() {
        // Restarted before the null check: without a star system the timer would otherwise stay
        // below zero and Update would call this in each frame.
        burstTimer_ = kBurstEvery;
        if (Stars == nullptr) return;
        // Stop first: Play does nothing while the last burst is still emitting.
        Stars->Stop();
        Stars->Play();
    }

    // A mouse press selects a control by itself; the cursor goes with it.
    void FollowSelection() {
        EventSystem* events = Events(GetContext());
        GameObject* selected = events != nullptr ? events->CurrentSelected() : nullptr;
        // Nothing is selected, or the cursor is already there. A selected object that is no
        // control leaves the cursor where it was.
        if (selected == nullptr || (cursor_ >= 0 && Controls[cursor_].Object == selected)) return;
        for (int i = 0; i < static_cast<int>(Controls.size()); ++i) {
            if (Controls[i].Object == selected) {
                ShowCursor(i);
                return;
            }
        }
    }

    void MoveCursor(int index) {
        // Covers an empty Controls, where even index 0 from Start is out of range.
        if (index < 0 || index >= static_cast<int>(Controls.size())) return;
        if (EventSystem* events = Events(GetContext())) events->SetSelectedGameObject(Controls[index].Object);
        ShowCursor(index);
    }

    // index must be valid. Setting repeat_ to 0 drops the old control's delay: if Left or Right is
    // still held, the newly reached control takes its first step in the next HandleHorizontal
    // call.
    void ShowCursor(int index) {
        cursor_ = index;
        repeat_ = 0.0f;
        if (Cursor != nullptr) Cursor->SetAnchoredPosition(Controls[index].CursorAt);
        if (ListFrame != nullptr) ListFrame->SetColor(index == ListControl ? kFrameFocus : kFrame);
    }

    // Left/Right once per press, then repeating while held.
    void HandleHorizontal(float axis, bool pressed, float dt) {
        if (axis == 0.0f) {
            repeat_ = 0.0f;
            return;
        }
        if (pressed) {
            repeat_ = kRepeatDelay;
        } else {
            // Adding the interval instead of setting it keeps the rhythm: from 0.005 left, a frame
            // of 0.016 gives -0.011, a step is made and 0.069 remains. At most one step is made
            // per call.
            repeat_ -= dt;
            if (repeat_ > 0.0f) return;
            repeat_ += kRepeatEvery;
        }
        const float direction = axis > 0.0f ? 1.0f : -1.0f;
        if (cursor_ == SliderControl && SpeedSlider != nullptr) {
            SpeedSlider->SetValue(SpeedSlider->Value() + direction * kSliderStep);
        } else if (cursor_ == ListControl && List != nullptr && List->Content() != nullptr) {
            // Right goes down the list by one entry; the scroll view clamps the end.
            RectTransform* content = List->Content();
            const Vector2 at = content->AnchoredPosition();
            // A larger y moves the content up, which shows entries further down; one step is 64 +
            // 8 = 72 units.
            content->SetAnchoredPosition({at.x, at.y + direction * (kRowHeight + kRowGap)});
        }
    }

    int cursor_ = -1;
    float repeat_ = 0.0f;
    float burstTimer_ = kFirstBurst;
    std::string shownState_;
};

// ------------------------------------------------------------ building

struct Builder {
    Context& Ctx;
    UiDemoDirector* Director = nullptr;
    // Null until BuildPanel sets it; MakeButton, BuildSlider and BuildList place their parts under
    // it.
    Transform* Panel = nullptr;
};

void BuildWorld(Builder& b) {
    Context& ctx = b.Ctx;
    GameObject* cam = ctx.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>(CameraDef{.OrthographicSize = 5.4f, .ClearColor = {0.2f, 0.12f, 0.07f, 1.0f}});

    Content::SpriteObject(ctx, "Background", nullptr, "sprites/field/Background.png", {0, 0, 0}, 19.2f, -100);
    SpriteRenderer* card = Content::SpriteObject(ctx, "Card", nullptr, "sprites/ui/CharacterCard.png",
                                                 {kFigureAt.x, kFigureAt.y, 0}, 0.0f, -10);
    if (const Sprite* s = card->GetSprite()) {
        const float k = kCardHeight / s->WorldSize().y;
        card->GetTransform().SetLocalScale({k, k, 1});
    }

    GameObject* figure = ctx.CreateGameObject("Heroine");
    figure->GetTransform().SetLocalPosition({kFigureAt.x, kFigureAt.y, 0});
    figure->GetTransform().SetLocalScale({kFigureScale, kFigureScale, 1});
    Content::SpriteObject(ctx, "Body", &figure->GetTransform(), "sprites/heroine/Outfit0/Idle_0.png",
                          {0, 0, 0}, 0.0f, 10);
    b.Director->Figure = figure->AddComponent<Animator>(Animation(ctx).LoadController(kController));
    // The event handler outlives the Builder, which is a local of BuildUiDemo, so it captures the
    // director pointer and not b.
    UiDemoDirector* director = b.Director;
    figure->AddComponent<FigureEvents>()->RegisterEvent("Hop",
                                                        [director](std::string_view) { director->Hop(); });

    ParticleSystemDef stars;
    stars.Duration = 0.4f;
    stars.PlayOnAwake = false;
    stars.MaxParticles = 80;
    // 32 stars in all, well under the limit. The last ones start at 0.15 seconds and live at most
    // 1.5, so they are gone before the next automatic burst.
    stars.Bursts = {{0.0f, 22}, {0.15f, 10}};
    stars.StartLifetime = {0.9f, 1.5f};
    stars.StartSpeed = {3.0f, 5.0f};
    stars.StartSize = {0.45f, 0.75f};
    stars.StartRotation = {0.0f, 360.0f};
    stars.AngularVelocity = 120.0f;
    stars.SpreadAngle = 360.0f;
    stars.ShapeRadius = 0.35f;
    stars.GravityModifier = 0.12f;
    stars.EndColor = {1.0f, 0.75f, 0.45f, 0.0f};
    stars.SizeEnd = 0.45f;
    stars.ParticleSprite = LoadSprite(ctx, "sprites/fx/Star.png");
    GameObject* burst = ctx.CreateGameObject("StarBurst");
    burst->GetTransform().SetLocalPosition({kFigureAt.x, kFigureAt.y + 0.5f, 0});
    b.Director->Stars = burst->AddComponent<ParticleSystem>(stars);
    b.Director->Stars->SetSortingOrder(5);  // behind her: they fly out around her

    // Glints ride along as a child system, so one Play starts both.
    ParticleSystemDef glints = stars;
    // The copy keeps what is not set again here, such as the duration, the limit, PlayOnAwake, the
    // spread and the shape radius; a change to those above changes the glints too.
    glints.Bursts = {{0.05f, 14}};
    glints.StartLifetime = {0.5f, 0.9f};
    glints.StartSpeed = {3.5f, 6.0f};
    glints.StartSize = {0.2f, 0.35f};
    glints.AngularVelocity = 0.0f;
    glints.StartRotation = {0.0f, 0.0f};
    glints.GravityModifier = 0.0f;
    glints.StartColor = {1.0f, 0.86f, 0.42f, 1.0f};
    glints.EndColor = {1.0f, 0.7f, 0.3f, 0.0f};
    glints.ParticleSprite = LoadSprite(ctx, "sprites/fx/Sparkle.png");
    GameObject* glint = ctx.CreateGameObject("Glints", &burst->GetTransform());
    glint->AddComponent<ParticleSystem>(glints)->SetSortingOrder(21);

    ParticleSystemDef hearts;
    hearts.Duration = 0.1f;
    hearts.PlayOnAwake = false;
    hearts.MaxParticles = 32;
    hearts.StartLifetime = {0.7f, 1.0f};
    hearts.StartSpeed = {1.6f, 2.6f};
    hearts.StartSize = {0.4f, 0.6f};
    hearts.StartRotation = {-20.0f, 20.0f};
    hearts.Direction = 90.0f;
    hearts.SpreadAngle = 200.0f;  // a fan from her head, sideways more than up
    hearts.ShapeRadius = 0.3f;
    hearts.GravityModifier = 0.1f;
    hearts.EndColor = {1.0f, 1.0f, 1.0f, 0.0f};
    hearts.SizeEnd = 0.7f;
    hearts.ParticleSprite = LoadSprite(ctx, "sprites/fx/Heart.png");
    GameObject* heartObj = ctx.CreateGameObject("Hearts");
    heartObj->GetTransform().SetLocalPosition({kFigureAt.x, kFigureAt.y + 1.8f, 0});
    b.Director->Hearts = heartObj->AddComponent<ParticleSystem>(hearts);
    b.Director->Hearts->SetSortingOrder(22);
}

// Takes the left edge instead of the centre: UiText places the middle, so half the width is added.
// The title, 600 wide at left 64, is centred at 364.
Text* LeftText(Context& ctx, std::string name, Transform* parent, Vector2 anchor, float left, float y,
               Vector2 size, const std::string& text, float fontSize, Color color) {
    Text* t =
        UiText(ctx, std::move(name), parent, anchor, {left + size.x * 0.5f, y}, size, text, fontSize, color);
    t->Alignment = TextAlign::MiddleLeft;
    return t;
}

void BuildBands(Builder& b, Transform* canvas) {
    Context& ctx = b.Ctx;
    // Centred half its height below the top edge, so it touches it. Neither band is a raycast
    // target, so they do not catch the pointer.
    UiImage(ctx, "TopBand", canvas, {0.5f, 1}, {0, -56}, {1920, 112}, "", kBand)->RaycastTarget = false;
    LeftText(ctx, "Title", canvas, {0, 1}, 64, -56, {600, 80}, "Nestfall", 60, kCream);
    Text* sub =
        UiText(ctx, "Subtitle", canvas, {1, 1}, {-64 - 450, -56}, {900, 60},
               "engine demo: animator, particles, interface", 30, {kCream.r, kCream.g, kCream.b, 0.8f});
    sub->Alignment = TextAlign::MiddleRight;

    UiImage(ctx, "BottomBand", canvas, {0.5f, 0}, {0, 40}, {1920, 80}, "", kBand)->RaycastTarget = false;
    UiText(ctx, "Hint", canvas, {0.5f, 0}, {0, 40}, {1800, 60},
           "Up/Down  choose        Left/Right  adjust        Enter/Space  press        "
           "Mouse  click and drag        Esc  quit",
           28, {kCream.r, kCream.g, kCream.b, 0.85f});

    // Over the card in the world, which sits 100 canvas units to a world unit.
    b.Director->StateLabel =
        UiText(ctx, "StateLabel", canvas, {0.5f, 0.5f},
               {kFigureAt.x * 100.0f, kFigureAt.y * 100.0f + kCardHeight * 50.0f - 80.0f}, {460, 50},
               "Animator state: Idle", 32, kInk);
}

// name serves as the object's name, the label and the command given to Pressed. y counts from the
// panel's centre, upwards.
Button* MakeButton(Builder& b, const std::string& name, float y) {
    Image* image = UiImage(b.Ctx, "Btn" + name, b.Panel, {0.5f, 0.5f}, {-210, y}, {380, 104},
                           "sprites/ui/Button_Normal.png");
    auto* button = image->GetGameObject().AddComponent<Button>();
    button->Colors.Highlighted = {1.0f, 0.93f, 0.8f, 1.0f};
    button->Colors.Selected = {1.0f, 0.74f, 0.5f, 1.0f};
    button->Colors.Pressed = {0.85f, 0.7f, 0.5f, 1.0f};
    UiText(b.Ctx, "Label", &image->GetTransform(), {0.5f, 0.5f}, {0, 4}, {380, 104}, name, 40, kInk);
    UiDemoDirector* director = b.Director;
    // Both are captured by value: name refers to the caller's string, which is gone by the time
    // the button is clicked.
    button->OnClick.AddListener(*director, [director, name] { director->Pressed(name); });
    b.Director->Controls.push_back({&image->GetGameObject(), {-440, y}});
    return button;
}

void BuildSlider(Builder& b) {
    Context& ctx = b.Ctx;
    LeftText(ctx, "SpeedCaption", b.Panel, {0.5f, 0.5f}, -400, -152, {260, 44}, "Animation speed", 30, kInk);
    Text* value =
        UiText(ctx, "SpeedValue", b.Panel, {0.5f, 0.5f}, {-80, -152}, {120, 44}, SpeedText(1.0f), 30, kInk);
    value->Alignment = TextAlign::MiddleRight;
    b.Director->SpeedLabel = value;

    Image* track = UiImage(ctx, "SpeedSlider", b.Panel, {0.5f, 0.5f}, {-210, -204}, {380, 34},
                           "sprites/ui/SliderTrack.png");
    auto* slider = track->GetGameObject().AddComponent<Slider>();
    // The fill reaches the track's ends; the handle stops half its width short.
    RectTransform& fillArea =
        UiRect(ctx, "Fill Area", &track->GetTransform(), {0.5f, 0.5f}, {0, 0}, {372, 26});
    Image* fill =
        UiImage(ctx, "Fill", &fillArea.GetTransform(), {0, 0}, {0, 0}, {0, 0}, "sprites/ui/SliderFill.png");
    fill->RaycastTarget = false;
    slider->SetFillRect(&fill->GetRectTransform());
    // 322 is the track's 380 less the handle's 58, so the centre can move over this area while the
    // handle's edges stay on the track.
    RectTransform& handleArea =
        UiRect(ctx, "Handle Area", &track->GetTransform(), {0.5f, 0.5f}, {0, 0}, {322, 34});
    Image* handle = UiImage(ctx, "Handle", &handleArea.GetTransform(), {0, 0.5f}, {0, 0}, {58, 58},
                            "sprites/ui/SliderHandle.png");
    slider->SetHandleRect(&handle->GetRectTransform());
    slider->SetTargetGraphic(handle);
    slider->Colors.Selected = {1.0f, 0.8f, 0.55f, 1.0f};
    b.Director->SpeedSlider = slider;
    // Taken before the push, so it is the index the slider is about to get.
    b.Director->SliderControl = static_cast<int>(b.Director->Controls.size());
    b.Director->Controls.push_back({&track->GetGameObject(), {-440, -204}});
}

void BuildList(Builder& b) {
    Context& ctx = b.Ctx;
    constexpr Vector2 kAt{265, -25};
    constexpr Vector2 kSize{410, 530};
    UiText(ctx, "ListHeader", b.Panel, {0.5f, 0.5f}, {kAt.x, 280}, {410, 50}, "Scroll list", 40, kInk);
    Image* frame = UiImage(ctx, "ListFrame", b.Panel, {0.5f, 0.5f}, kAt, kSize, "", kFrame);
    frame->RaycastTarget = false;
    b.Director->ListFrame = frame;
    Transform* f = &frame->GetTransform();
    // Five units smaller on each side; the strip of frame left showing is what ShowCursor
    // recolours when the list has the cursor.
    UiImage(ctx, "ListBack", f, {0.5f, 0.5f}, {0, 0}, {kSize.x - 10, kSize.y - 10}, "", kListBack)
        ->RaycastTarget = false;

    // The view: an image so a press between the entries still starts a drag.
    constexpr float kViewWidth = 372.0f;
    Image* view =
        UiImage(ctx, "ScrollView", f, {0.5f, 0.5f}, {-12, 0}, {kViewWidth, kSize.y - 24}, "", kListBack);
    GameObject& viewObj = view->GetGameObject();
    viewObj.AddComponent<RectMask>();
    auto* scroll = viewObj.AddComponent<ScrollRect>();
    viewObj.AddComponent<SelectOnPress>();
    RectTransform& content = CreateUiObject(ctx, "Content", view->GetRectTransform());
    // Stretched across the view and hung from its top edge, so the content grows downwards and y 0
    // shows the first entry.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    scroll->SetContent(&content);

    for (int i = 0; i < kEntryCount; ++i) {
        const int egg = i % static_cast<int>(kEggNames.size());
        RectTransform& row = CreateUiObject(ctx, Format("Entry{0}", i + 1), content);
        row.GetGameObject().AddComponent<Image>()->SetColor(i % 2 == 0 ? kRowLight : kRowDark);
        Image* icon = UiImage(ctx, "Icon", &row.GetTransform(), {0, 0.5f}, {40, 0}, {50, 50},
                              Format("sprites/eggs/EggIcon_{0}.png", egg));
        icon->RaycastTarget = false;
        char number[8];
        std::snprintf(number, sizeof number, "%02d", i + 1);
        // Both labels of a row are registered, as OnScrolled hides them when the mask would have
        // to cut them; the row and its icon are left to the mask.
        b.Director->EntryLabels.push_back(
            LeftText(ctx, "Number", &row.GetTransform(), {0, 0.5f}, 80, 0, {60, 50}, number, 28, kSoftInk));
        b.Director->EntryLabels.push_back(LeftText(ctx, "Name", &row.GetTransform(), {0, 0.5f}, 136, 0,
                                                   {220, 50}, kEggNames[static_cast<std::size_t>(egg)], 30,
                                                   kInk));
    }
    auto* grid = content.GetGameObject().AddComponent<GridLayoutGroup>();
    grid->Columns = 1;
    grid->CellSize = {kViewWidth - 16, kRowHeight};
    grid->Spacing = {0, kRowGap};
    grid->Padding = {8, 8, 8, 8};
    grid->FitHeight = true;
    // The content's height is read a few lines below, so the layout has to be done now: 20 rows of
    // 64, 19 gaps of 8 and 16 of padding make 1448.
    grid->ForceRebuild();
    b.Director->List = scroll;

    // A thin bar on the right shows where the view is; it takes no input.
    constexpr float kTrackHeight = kSize.y - 40;
    const float contentHeight = content.Size().y;
    const float viewHeight = kSize.y - 24;
    // The thumb takes the share of the track that the view takes of the content: 490 * 506 / 1448
    // is about 171, leaving about 319 of travel. With short content min keeps it at the track's
    // length, and max keeps a long list's thumb at 40 or more.
    const float thumbHeight = std::max(40.0f, kTrackHeight * std::min(1.0f, viewHeight / contentHeight));
    Image* bar = UiImage(ctx, "ScrollBar", f, {0.5f, 0.5f}, {kSize.x * 0.5f - 18, 0}, {10, kTrackHeight}, "",
                         {0.8f, 0.64f, 0.46f, 1.0f});
    bar->RaycastTarget = false;
    Image* thumb =
        UiImage(ctx, "Thumb", &bar->GetTransform(), {0.5f, 1}, {0, 0}, {10, thumbHeight}, "", kFrame);
    thumb->RaycastTarget = false;
    // With the pivot at its top, position 0 touches the bar's top and OnScrolled's negative y
    // moves it down.
    thumb->GetRectTransform().SetPivot({0.5f, 1});
    thumb->GetRectTransform().SetAnchoredPosition({0, 0});
    b.Director->ScrollThumb = &thumb->GetRectTransform();
    b.Director->ThumbTravel = kTrackHeight - thumbHeight;

    b.Director->ListControl = static_cast<int>(b.Director->Controls.size());
    b.Director->Controls.push_back({&viewObj, {kAt.x - kSize.x * 0.5f - 30, kAt.y}});
}

void BuildPanel(Builder& b, Transform* canvas) {
    Context& ctx = b.Ctx;
    Image* panel =
        UiImage(ctx, "Panel", canvas, {0.5f, 0.5f}, {303, -40}, {1040, 720}, "sprites/ui/ConfirmPanel.png");
    panel->RaycastTarget = false;
    b.Panel = &panel->GetTransform();
    UiText(ctx, "ControlsHeader", b.Panel, {0.5f, 0.5f}, {-210, 280}, {380, 50}, "Controls", 40, kInk);
    // The order of these calls, followed by BuildSlider and BuildList, fixes the order the cursor
    // steps through, so it must match the layout on the panel.
    MakeButton(b, "Burst", 180);
    MakeButton(b, "Cheer", 60);
    MakeButton(b, "Reset", -60);
    BuildSlider(b);
    b.Director->StatusLabel = UiText(ctx, "Status", b.Panel, {0.5f, 0.5f}, {-210, -272}, {380, 40},
                                     "Last pressed: none", 28, kSoftInk);
    BuildList(b);

    Image* cursor =
        UiImage(ctx, "Cursor", b.Panel, {0.5f, 0.5f}, {0, 0}, {44, 44}, "sprites/ui/ArrowRight.png");
    cursor->RaycastTarget = false;
    b.Director->Cursor = &cursor->GetRectTransform();
}

void BuildUiDemo(Context& ctx) {
    GameObject* directorObj = ctx.CreateGameObject("UiDemo");
    // The director must exist before the building functions run, as they write through b.Director
    // without a check.
    Builder b{ctx, directorObj->AddComponent<UiDemoDirector>()};
    BuildWorld(b);
    GameObject* canvasObj = ctx.CreateGameObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    Transform* canvas = &canvasObj->GetTransform();
    BuildBands(b, canvas);
    BuildPanel(b, canvas);
    ctx.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
}

}  // namespace

bool InstallUiDemo(Context& context) {
    // The pictures come from the game's asset build; say so plainly when it is missing.
    const auto probe = context.GetResources().AssetPath("sprites/heroine/Outfit0/Idle_0.png");
    std::error_code ec;
    // One picture is probed for the whole set. The error_code form reports a missing or unreadable
    // path as false instead of throwing.
    if (!probe || !std::filesystem::is_regular_file(*probe, ec)) {
        Log::Error("The interface demo needs the game's pictures; none found under {0}",
                   context.GetResources().AssetRoot());
        return false;
    }
    context.RegisterScene(0, "UiDemo", BuildUiDemo);
    return true;
}

}  // namespace Tovarin::Nestfall
