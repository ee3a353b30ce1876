// The game scene (build index 2): play field, dropper, heroine, cut-scene player,
// egg pools, heads-up panels, pause menu and game-over screen.
#include <string>

#include "content/Content.h"
#include "content/Kit.h"
#include "cutscene/HMachine.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SortingGroup.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/AnimationUtil.h"
#include "flow/CameraUtil.h"
#include "game/EggMachine.h"
#include "game/Figures.h"
#include "game/GameManager.h"
#include "game/PlayCues.h"
#include "ui/GameOverUI.h"
#include "ui/HintUI.h"
#include "ui/MainUI.h"
#include "ui/MenuBarUI.h"
#include "ui/MenuUI.h"
#include "ui/MobileUI.h"
#include "ui/NextUI.h"
#include "ui/RetryUI.h"
#include "ui/ScorePopUI.h"
#include "ui/ScoreUI.h"
#include "ui/StampUI.h"
#include "ui/UIManager.h"

namespace Tovarin::Nestfall::Content {
namespace {

using Engine::Color;
using Engine::Context;
using Engine::GameObject;
using Engine::Json;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

constexpr Color kGold{1.0f, 0.84f, 0.35f, 1.0f};

// The work sheet the builders below pass along. Each one fills in what it creates and later ones
// read it, so the pointers are null until their builder has run. It lives only as long as
// BuildGameScene; whatever must outlast that is copied into components, mainly the GameManager at
// the end.
struct Scene {
    Context& Ctx;
    const Json& Data;
    Engine::Camera* MainCamera = nullptr;
    GameObject* UiCamera = nullptr;
    Transform* Hud = nullptr;      // the heads-up canvas, under the UI camera
    Transform* PlayHud = nullptr;  // the part of it that belongs to play
    Engine::CanvasGroup* PlayHudGroup = nullptr;
    Transform* Intro = nullptr;  // dimmer and skip gauge, shown while the HUD is off
    GameManager* Gm = nullptr;
    // The type is written out in full because the member has the same name and would otherwise
    // change the meaning of that name inside the struct. The same goes for Puzzle below.
    Tovarin::Nestfall::Standing* Standing = nullptr;
    Tovarin::Nestfall::Puzzle* Puzzle = nullptr;
    GameObject* Dropper = nullptr;
    Transform* FirePoint = nullptr;
    Engine::Image* Dimmer = nullptr;
    GameObject* DimmerText = nullptr;
    float FloorY = -4.35f;           // top of the field's floor
    // Starting values only: BuildField replaces both corners with ones derived from the walls and
    // floor it really builds.
    Vector2 FieldMin{-4.5f, -6.0f};  // eggs beyond this box have left the field
    Vector2 FieldMax{4.5f, 10.0f};
};

// Makes an object with a box collider and no rigid body, so it stays where it is put. The centre
// is local to the parent and the size is that of the collider; a picture, if wanted, is added by
// the caller as a child. A null tag leaves the object's tag untouched.
GameObject* StaticBox(Context& ctx, std::string name, Transform* parent, Vector2 center, Vector2 size,
                      const char* tag, bool trigger) {
    GameObject* obj = ctx.CreateGameObject(std::move(name), parent);
    obj->GetTransform().SetLocalPosition({center.x, center.y, 0});
    if (tag != nullptr) obj->SetTag(tag);
    auto* box = obj->AddComponent<Engine::BoxCollider2D>();
    box->Size = size;
    box->Trigger = trigger;
    box->Friction = 0.45f;
    return obj;
}

Engine::Animator* AnimatorFrom(GameObject& obj, Context& ctx, std::string_view controller) {
    return obj.AddComponent<Engine::Animator>(Engine::Animation(ctx).LoadController(controller));
}

// Two cameras draw in turn: the main one shows the world, then the UI camera adds the heads-up
// display. The default size of 5.4 gives a view 10.8 units high, so at 1080 lines one unit is 100
// pixels. The 19.2 wide background and the game-over screen's 0.01 scale rely on that ratio, so a
// different size in game.json calls for changing them too.
void BuildCameras(Scene& s) {
    const Json& cam = s.Data.Get("camera");
    GameObject* main = s.Ctx.CreateGameObject("Main Camera");
    Engine::CameraDef def;
    def.OrthographicSize = Num(cam, "orthographicSize", 5.4f, {0.5, 500});
    def.ClearColor = ColorOf(cam.Get("clearColor"), def.ClearColor);
    s.MainCamera = main->AddComponent<Engine::Camera>(def);
    main->AddComponent<CameraUtil>()->UseSubCameras = true;

    s.UiCamera = s.Ctx.CreateGameObject("UICamera");
    Engine::CameraDef uiDef;
    uiDef.OrthographicSize = def.OrthographicSize;
    // Drawn after the main camera because of its greater depth, it must leave the picture already
    // there; clearing would wipe out the world.
    uiDef.Clear = Engine::CameraClear::Nothing;
    uiDef.Depth = 1.0f;
    uiDef.DrawsWorld = false;  // it serves the heads-up display; the world is the main camera's
    s.UiCamera->AddComponent<Engine::Camera>(uiDef);
}

// Derives the whole field from a few numbers in game.json, so colliders, pictures and the
// out-of-field box stay in step. It also leaves FloorY, FieldMin, FieldMax and Puzzle in the scene
// record for the dropper and the GameManager.
void BuildField(Scene& s) {
    Context& ctx = s.Ctx;
    const Json& f = s.Data.Get("field");
    SpriteObject(ctx, "Background", nullptr, "sprites/field/Background.png", {0, 0, 0}, 19.2f, -100);

    GameObject* field = ctx.CreateGameObject("PlayField");
    s.Puzzle = field->AddComponent<Puzzle>();
    Transform* t = &field->GetTransform();
    const float half = Num(f, "innerHalfWidth", 3.45f, {0.5, 50});
    const float wall = Num(f, "wallThickness", 0.5f, {0.05, 10});
    const float floorY = Num(f, "floorY", -4.35f, {-100, 100});
    const float floorT = Num(f, "floorThickness", 0.6f, {0.05, 10});
    s.FloorY = floorY;
    float top = Num(f, "wallTopY", 3.9f, {-100, 100});
    // Walls that barely clear the floor, or end below it, would leave no field to play in. With
    // the floor at -4.35, a top of -4 is less than -3.35, so it is reported and replaced by -4.35
    // + 8.25 = 3.9, the same as the default.
    if (top < floorY + 1.0f) {
        Engine::Log::Error(
            "data/game.json: field.wallTopY ({0}) must lie at least 1 above field.floorY ({1}); "
            "the walls rise 8.25 above the floor",
            top, floorY);
        top = floorY + 8.25f;
    }
    // The walls reach down to the floor's underside, and the floor runs out to their outer faces,
    // so the corners overlap and leave no gap. With the defaults the height is 3.9 + 4.95 = 8.85
    // and the centre lies at -0.525.
    const float wallH = top - (floorY - floorT);
    const float wallY = (top + floorY - floorT) * 0.5f;
    // Half a unit past the walls' outer faces or under the floor, or six units above
    // the walls, an egg can no longer come back into play.
    s.FieldMin = {-(half + wall) - 0.5f, floorY - floorT - 0.5f};
    // With the default numbers the box runs from (-4.45, -5.45) to (4.45, 9.9).
    s.FieldMax = {half + wall + 0.5f, top + 6.0f};

    // A little above the floor's foot and flatter, so it stays clear of the screen's edge.
    auto* rim = SpriteObject(ctx, "NestRim", t, "sprites/field/NestRim.png", {0, floorY - floorT + 0.12f, 0},
                             2 * half + 2 * wall + 0.6f, 12);
    // The scale already set for the rim's width is read back and kept in x; only the height is
    // reduced, to 82 percent.
    const Vector3 rimScale = rim->GetTransform().LocalScale();
    rim->GetTransform().SetLocalScale({rimScale.x, rimScale.y * 0.82f, 1});
    for (int side : {-1, 1}) {
        // The centre lies half a wall outside the inner half width, so the inner face falls
        // exactly on it: with the defaults the centre is at 3.7 and the face at 3.45.
        GameObject* w = StaticBox(ctx, side < 0 ? "WallL" : "WallR", t, {side * (half + wall * 0.5f), wallY},
                                  {wall, wallH}, "Wall", false);
        auto* look = SpriteObject(ctx, "Look", &w->GetTransform(), "sprites/field/Wall.png", {0, 0, 0}, 0, 5);
        // Dividing the collider's size by the sprite's own world size makes the picture cover the
        // box exactly, whatever the image's resolution. Without a sprite there is no size to
        // divide by, so the scale is left alone.
        if (const Engine::Sprite* sp = look->GetSprite()) {
            look->GetTransform().SetLocalScale({wall / sp->WorldSize().x, wallH / sp->WorldSize().y, 1});
        }
    }
    // Centred half its thickness below floorY, so the upper face is the height the rest of the
    // scene calls the floor. Unlike the walls it gets no tag.
    GameObject* floor = StaticBox(ctx, "Floor", t, {0, floorY - floorT * 0.5f}, {2 * half + 2 * wall, floorT},
                                  nullptr, false);
    auto* floorLook =
        SpriteObject(ctx, "Look", &floor->GetTransform(), "sprites/field/Floor.png", {0, 0, 0}, 0, 6);
    if (const Engine::Sprite* sp = floorLook->GetSprite()) {
        floorLook->GetTransform().SetLocalScale(
            {(2 * half + 2 * wall) / sp->WorldSize().x, floorT / sp->WorldSize().y, 1});
    }

    // deadLineY is the lower edge of the trigger zone, not its middle. With the defaults the zone
    // spans 2.75 to 3.3 and its centre is at 3.025. The drawn line and the warning use the lower
    // edge, so all three must keep working from lineY.
    const float lineY = Num(f, "deadLineY", 2.75f, kWorldPlace);
    const float lineH = Num(f, "deadLineHeight", 0.55f, kWorldSize);
    GameObject* dead =
        StaticBox(ctx, "DeadLine", t, {0, lineY + lineH * 0.5f}, {2 * half, lineH}, "DeadLine", true);
    s.Puzzle->DeadLine = dead;
    // The puzzle and the warning share this one line: the puzzle holds its object, the warning its
    // renderer.
    auto* line = SpriteObject(ctx, "Line", t, "sprites/field/DeadLine.png", {0, lineY, 0}, 2 * half, 8);
    s.Puzzle->Line = &line->GetGameObject();
    auto* warning = field->AddComponent<DeadLineWarning>();
    warning->Line = line;
    warning->LineY = lineY;
    warning->Margin = Num(f, "warningMargin", 1.0f, kWorldSize);
    GameObject* circle = ctx.CreateGameObject("Circle", t);
    circle->GetTransform().SetLocalPosition(Vec3(f.Get("circle"), {0, -4.1f, 0}, kWorldPlace));
    s.Puzzle->Circle = circle;
    // The animator goes on the field object itself, beside the Puzzle component, rather than on a
    // child.
    s.Puzzle->Anim = AnimatorFrom(*field, ctx, "anim/field/field.controller.json");
}

// Needs BuildField to have run, since the guide takes its floor height from there. The dropper
// object carries no scale of its own: picture and fire point are separate children, so each can be
// adjusted alone.
void BuildDropper(Scene& s) {
    const Json& d = s.Data.Get("dropper");
    s.Dropper = s.Ctx.CreateGameObject("PlayerTentacle");
    s.Dropper->GetTransform().SetLocalPosition({0, Num(d, "y", 4.55f, kWorldPlace), 0});
    auto* look = SpriteObject(s.Ctx, "Look", &s.Dropper->GetTransform(), "sprites/dropper/Dropper_0.png",
                              {0, 0, 0}, 0, 30);
    // Only the picture is scaled. The fire point keeps its distance in world units: with the
    // defaults it sits at 4.55 - 0.75 = 3.8, however large the dropper is drawn.
    const float k = Num(d, "scale", 0.55f, kScale);
    look->GetTransform().SetLocalScale({k, k, 1});
    AnimatorFrom(look->GetGameObject(), s.Ctx, "anim/dropper/dropper.controller.json");
    s.Dropper->AddComponent<HideUnderOverlays>()->Looks.push_back(look);
    GameObject* fire = s.Ctx.CreateGameObject("FirePoint", &s.Dropper->GetTransform());
    fire->GetTransform().SetLocalPosition({0, Num(d, "firePointY", -0.75f, kWorldPlace), 0});
    s.FirePoint = &fire->GetTransform();

    // The guide from the held egg down to where it will land: faint, under the eggs.
    GameObject* guideObj = s.Ctx.CreateGameObject("DropGuide");
    // The guide component sits on its own object, apart from the bar, so the bar can be switched
    // off while the guide stays active.
    auto* guide = guideObj->AddComponent<DropGuide>();
    GameObject* bar = s.Ctx.CreateGameObject("GuideBar");
    // Order 15 puts the bar over the floor (6), the dead line (8) and the nest rim (12) but behind
    // the dropper (30).
    SpriteObject(s.Ctx, "Look", &bar->GetTransform(), "sprites/ui/White.png", {0, 0, 0}, 1.0f, 15)
        ->SetColor({1.0f, 0.97f, 0.9f, 0.3f});
    // Hidden at first, as no egg is held while the scene is being built.
    bar->SetActive(false);
    guide->Bar = bar;
    guide->FloorY = s.FloorY;
}

// The figure's scale is on the parent, so it applies to the body picture and to whatever else is
// put beneath it. The first idle frame and the controller both belong to outfit 0, so picture and
// animation agree from the start.
void BuildStanding(Scene& s) {
    const Json& st = s.Data.Get("standing");
    GameObject* fig = s.Ctx.CreateGameObject("Standing");
    fig->GetTransform().SetLocalPosition(
        {Num(st, "x", -6.8f, kWorldPlace), Num(st, "y", -1.7f, kWorldPlace), 0});
    const float k = Num(st, "scale", 1.0f, kScale);
    fig->GetTransform().SetLocalScale({k, k, 1});
    SpriteObject(s.Ctx, "Body", &fig->GetTransform(), "sprites/heroine/Outfit0/Idle_0.png", {0, 0, 0}, 0, 40);
    s.Standing = fig->AddComponent<Standing>();
    fig->AddComponent<AnimationUtil>();  // the clips' voice cues
    s.Standing->Anim = AnimatorFrom(*fig, s.Ctx, "anim/standing/outfit0.controller.json");
}

// A null parent makes a canvas at the top of the scene. The order ranks canvases against each
// other: the intro uses 50 and the heads-up display 10.
Engine::Canvas* MakeCanvas(Context& ctx, std::string name, Transform* parent, Engine::Camera* camera,
                           int order) {
    GameObject* obj = ctx.CreateGameObject(std::move(name), parent);
    Engine::CanvasDef def;
    def.SortingOrder = order;
    auto* canvas = obj->AddComponent<Engine::Canvas>(def);
    canvas->SetCamera(camera);
    return canvas;
}

// Uses the main camera and hangs from no other object, so it does not depend on the UI camera's
// object being active. Siblings are created from back to front: dimmer, disc, gauge, words.
void BuildIntroCanvas(Scene& s) {
    Engine::Canvas* canvas = MakeCanvas(s.Ctx, "IntroCanvas", nullptr, s.MainCamera, 50);
    s.Intro = &canvas->GetTransform();
    // Opaque and as large as the reference screen, so it covers the field completely at the start.
    // The GameManager receives it as LoadingDimded, along with the text below.
    s.Dimmer = UiImage(s.Ctx, "LoadingDimded", s.Intro, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, "",
                       {0.06f, 0.04f, 0.03f, 1.0f});
    s.DimmerText = &UiText(s.Ctx, "LoadingDimdedText", s.Intro, {0.5f, 0.5f}, {0, -40}, {800, 80},
                           "Get ready!", 48, kCream)
                        ->GetGameObject();

    GameObject* mainUiObj = s.Ctx.CreateGameObject("MainUI", s.Intro);
    auto* mainUI = mainUiObj->AddComponent<MainUI>();
    // The disc and ring stay for the whole intro; the gold gauge fills over them
    // while the pointer is held, and the words sit on top.
    const Vector2 corner{-140, 140};
    Engine::RectTransform& hint = UiRect(s.Ctx, "SkipHint", s.Intro, {1, 0}, corner, {190, 190});
    UiImage(s.Ctx, "SkipDisc", &hint.GetTransform(), {0.5f, 0.5f}, {0, 0}, {190, 190}, "sprites/fx/Glow.png",
            {0.05f, 0.03f, 0.02f, 0.8f});
    UiImage(s.Ctx, "SkipBack", &hint.GetTransform(), {0.5f, 0.5f}, {0, 0}, {170, 170},
            "sprites/ui/SkipGauge.png", {1, 1, 1, 0.45f});
    mainUI->SkipHint = &hint.GetGameObject();
    Engine::RectTransform& group = UiRect(s.Ctx, "SkipGroup", s.Intro, {1, 0}, corner, {170, 170});
    // The group holds the gauge alone, so its opacity can change without touching the disc or the
    // words, which belong to other objects.
    mainUI->SkipGroup = group.GetGameObject().AddComponent<Engine::CanvasGroup>();
    mainUI->SkipGauge = UiImage(s.Ctx, "SkipGauge", &group.GetTransform(), {0.5f, 0.5f}, {0, 0}, {170, 170},
                                "sprites/ui/SkipGauge.png", kGold);
    // The ring is uncovered clockwise or back by the fill amount, starting from the top, instead
    // of being resized.
    mainUI->SkipGauge->Fill = Engine::ImageFill::Radial360;
    mainUI->SkipGauge->FillOrigin = Engine::ImageFillOrigin::Top;
    mainUI->SkipHintLabel =
        &UiText(s.Ctx, "SkipLabel", s.Intro, {1, 0}, corner, {160, 70}, "HOLD\nTO SKIP", 28, kCream)
             ->GetGameObject();
}

// Most panels come in two parts: an object carrying the logic component and separate images and
// texts that it reaches through pointers set here. A new display element therefore has to be both
// created and assigned to its component.
void BuildHud(Scene& s, UIManager& ui) {
    (void)ui;
    Context& ctx = s.Ctx;
    // The canvas is a child of the UI camera's object, so switching off that object takes the
    // whole heads-up display with it.
    Engine::Canvas* canvas =
        MakeCanvas(ctx, "HUD", &s.UiCamera->GetTransform(), s.UiCamera->GetComponent<Engine::Camera>(), 10);
    s.Hud = &canvas->GetTransform();
    // Everything of play in one group, so the game-over screen can set it aside.
    Engine::RectTransform& play = UiRect(ctx, "PlayHud", s.Hud, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    s.PlayHud = &play.GetTransform();
    // Only what hangs from PlayHud belongs to this group. The pause menu, the game-over scores and
    // buttons and the retry banner are attached to Hud directly, so fading the group leaves them
    // visible.
    s.PlayHudGroup = play.GetGameObject().AddComponent<Engine::CanvasGroup>();
    Transform* hud = s.PlayHud;

    // Score and best score.
    GameObject* scoreObj = ctx.CreateGameObject("ScoreUI", hud);
    auto* score = scoreObj->AddComponent<ScoreUI>();
    Engine::Image* panel =
        UiImage(ctx, "ScorePanel", hud, {1, 1}, {-330, -120}, {520, 200}, "sprites/ui/Panel.png");
    UiText(ctx, "ScoreCaption", &panel->GetTransform(), {0.5f, 0.5f}, {0, 58}, {480, 40}, "SCORE", 30, kInk);
    score->ScoreText =
        UiText(ctx, "ScoreText", &panel->GetTransform(), {0.5f, 0.5f}, {0, 8}, {480, 70}, "0", 62, kInk);
    score->BestScoreText = UiText(ctx, "BestScoreText", &panel->GetTransform(), {0.5f, 0.5f}, {50, -58},
                                  {300, 40}, "0", 32, kInk);
    UiText(ctx, "BestCaption", &panel->GetTransform(), {0.5f, 0.5f}, {-130, -58}, {120, 40}, "BEST", 28,
           {0.62f, 0.38f, 0.14f, 1});

    // Next egg.
    GameObject* nextObj = ctx.CreateGameObject("NextUI", hud);
    auto* next = nextObj->AddComponent<NextUI>();
    Engine::Image* nextPanel =
        UiImage(ctx, "NextPanel", hud, {1, 1}, {-330, -340}, {260, 200}, "sprites/ui/Panel.png");
    UiText(ctx, "NextCaption", &nextPanel->GetTransform(), {0.5f, 0.5f}, {0, 66}, {240, 40}, "NEXT", 30,
           kInk);
    for (int k = 0; k < kEggKindCount; ++k) {
        // Bigger kinds get bigger icons: kind 0 is 70 units wide, kind 5 is 70 + 30 = 100. They
        // all share one spot on the panel, and NextEggs files each under its kind so one can be
        // picked out.
        const float size = 70.0f + 6.0f * static_cast<float>(k);
        Engine::Image* icon =
            UiImage(ctx, "Egg_" + std::to_string(k), &nextPanel->GetTransform(), {0.5f, 0.5f}, {0, -14},
                    {size, size}, Engine::Format("sprites/eggs/EggIcon_{0}.png", k));
        icon->RaycastTarget = false;
        next->NextEggs.Set(k, &icon->GetGameObject());
    }

    // Stamps.
    GameObject* stampObj = ctx.CreateGameObject("StampUI", hud);
    auto* stamps = stampObj->AddComponent<StampUI>();
    // Both beside the next egg, clear of the cut-scene card below; when both show, the
    // later cheat stamp lies over the clear one as a second rubber stamp would.
    stamps->ClearStamp =
        &UiImage(ctx, "ClearStamp", hud, {1, 1}, {-125, -325}, {170, 170}, "sprites/ui/StampClear.png")
             ->GetGameObject();
    stamps->CheatStamp =
        &UiImage(ctx, "CheatStamp", hud, {1, 1}, {-110, -360}, {170, 170}, "sprites/ui/StampCheat.png")
             ->GetGameObject();

    // "+N" over each merge, above the eggs and under the panels.
    GameObject* popObj = ctx.CreateGameObject("ScorePopUI", hud);
    auto* pops = popObj->AddComponent<ScorePopUI>();
    pops->Canvas = canvas;
    pops->WorldCamera = s.MainCamera;
    // The labels are made once and reused from a fixed set of slots. The shadow is created before
    // its label so that it lies behind it, and both stay hidden until a merge needs them.
    for (ScorePopUI::Slot& slot : pops->Slots) {
        slot.Shadow = UiText(ctx, "PopShadow", hud, {0.5f, 0.5f}, {0, 0}, {420, 130}, "", 46,
                             {0.2f, 0.1f, 0.05f, 0.8f});
        slot.Label = UiText(ctx, "Pop", hud, {0.5f, 0.5f}, {0, 0}, {420, 130}, "", 46, kGold);
        slot.Shadow->GetGameObject().SetActive(false);
        slot.Label->GetGameObject().SetActive(false);
    }

    // On-screen controls.
    Engine::RectTransform& mobileRect = UiRect(ctx, "MobileUI", hud, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto* mobile = mobileRect.GetGameObject().AddComponent<MobileUI>();
    // Low in the corner, clear of the heroine's feet.
    Engine::Image* stickBase = UiImage(ctx, "JoyStick", &mobileRect.GetTransform(), {0, 0}, {150, 132},
                                       {236, 236}, "sprites/ui/JoystickBase.png", {1, 1, 1, 0.85f});
    mobile->JoyStick = stickBase->GetGameObject().AddComponent<Engine::Joystick>();
    mobile->JoyStick->Axes = Engine::JoystickAxes::Horizontal;
    mobile->JoyStick->Snap = true;
    mobile->JoyStick->SnapThreshold = 0.25f;
    Engine::Image* knob = UiImage(ctx, "Knob", &stickBase->GetTransform(), {0.5f, 0.5f}, {0, 0}, {108, 108},
                                  "sprites/ui/JoystickKnob.png");
    // A touch on the knob has to reach the base beneath, which carries the joystick component.
    knob->RaycastTarget = false;
    mobile->JoyStick->SetHandle(&knob->GetRectTransform());
    Engine::Image* fire = UiImage(ctx, "BtnFire", &mobileRect.GetTransform(), {1, 0}, {-170, 150}, {200, 200},
                                  "sprites/ui/BtnFire.png");
    fire->GetGameObject().AddComponent<Engine::Button>()->OnClick.AddListener(
        *mobile, [mobile] { mobile->OnClickBtnFire(); });
    // The egg a press drops, above the button's arrow.
    for (int k = 0; k < kEggKindCount; ++k) {
        // One icon per kind is made in advance, hidden, and stored under its kind's number, so
        // FireEggs needs room for kEggKindCount entries. The icons ignore the pointer, otherwise
        // they would catch the press meant for the button.
        Engine::Image* icon =
            UiImage(ctx, "FireEgg_" + std::to_string(k), &fire->GetTransform(), {0.5f, 0.5f}, {0, 12},
                    {92, 92}, Engine::Format("sprites/eggs/EggIcon_{0}.png", k));
        icon->RaycastTarget = false;
        icon->GetGameObject().SetActive(false);
        mobile->FireEggs[static_cast<std::size_t>(k)] = &icon->GetGameObject();
    }
    Engine::Image* menuBtn = UiImage(ctx, "BtnMenu", &mobileRect.GetTransform(), {0, 1}, {90, -90},
                                     {120, 120}, "sprites/ui/BtnMenu.png");
    menuBtn->GetGameObject().AddComponent<Engine::Button>()->OnClick.AddListener(
        *mobile, [mobile] { mobile->OnClickBtnMenu(); });

    // How to play, for the first game of a save: over the field's empty upper half.
    Engine::Image* hintPanel =
        UiImage(ctx, "HintPanel", hud, {0.5f, 0.5f}, {0, 110}, {800, 260}, "sprites/ui/Panel.png");
    // The panel covers part of the screen during play, so it must not take clicks.
    hintPanel->RaycastTarget = false;
    UiText(ctx, "HintTitle", &hintPanel->GetTransform(), {0.5f, 0.5f}, {0, 82}, {740, 50}, "HOW TO PLAY", 34,
           {0.62f, 0.38f, 0.14f, 1});
    UiText(ctx, "HintText", &hintPanel->GetTransform(), {0.5f, 0.5f}, {0, -22}, {740, 150},
           "Arrows, A/D, the pad or the joystick aim\nSpace or the drop button drops an egg\nTwo alike eggs "
           "merge into a bigger one",
           28, kInk);
    hintPanel->GetGameObject().SetActive(false);
    // HintUI sits on an object of its own: the panel starts switched off, and the component that
    // controls it should not be switched off along with it.
    ctx.CreateGameObject("HintUI", hud)->AddComponent<HintUI>()->Panel = &hintPanel->GetGameObject();

    // The menu bar: its layout is hidden at start.
    Engine::RectTransform& bar = UiRect(ctx, "MenuBarUI", hud, {0.5f, 1}, {0, -40}, {600, 60});
    auto* barUi = bar.GetGameObject().AddComponent<MenuBarUI>();
    barUi->Layout = &UiText(ctx, "Layout", &bar.GetTransform(), {0.5f, 0.5f}, {0, 0}, {600, 60},
                            "ESC  pause     SPACE  drop", 26, kCream)
                         ->GetGameObject();
}

void BuildRetryBanner(Scene& s) {
    // Parked off screen: centred at 2400 and 1920 wide, its left edge is at 1440, while the screen
    // ends at 960. The animator on the same object handles its movement.
    Engine::Image* banner =
        UiImage(s.Ctx, "RetryUI", s.Hud, {0.5f, 0.5f}, {2400, 0}, {1920, 420}, "sprites/ui/RetryBanner.png");
    banner->RaycastTarget = false;
    GameObject& obj = banner->GetGameObject();
    obj.AddComponent<RetryUI>();
    AnimatorFrom(obj, s.Ctx, "anim/ui/retry.controller.json");
    // Switched off only after its components and animator are in place.
    obj.SetActive(false);
}

// Builds one row and hands back three parts: the slider as the result, the highlight and the value
// text through the pointers, which must not be null. The caption is both the visible word and the
// prefix of the object names, so each row needs its own.
Engine::Slider* VolumeRow(Context& ctx, Transform* parent, float y, const std::string& caption,
                          Engine::Image** highlight, Engine::Text** value) {
    *highlight =
        UiImage(ctx, caption + "Highlight", parent, {0.5f, 0.5f}, {0, y}, {860, 96}, "", {1, 1, 1, 1});
    UiText(ctx, caption + "Caption", parent, {0.5f, 0.5f}, {-300, y}, {220, 60}, caption, 36, kInk)
        ->Alignment = Engine::TextAlign::MiddleLeft;
    Engine::Image* track = UiImage(ctx, caption + "Slider", parent, {0.5f, 0.5f}, {40, y}, {420, 30},
                                   "sprites/ui/SliderTrack.png");
    auto* slider = track->GetGameObject().AddComponent<Engine::Slider>();
    Engine::Image* fill = UiImage(ctx, "Fill", &track->GetTransform(), {0.5f, 0.5f}, {0, 0}, {420, 30},
                                  "sprites/ui/SliderFill.png");
    fill->RaycastTarget = false;
    slider->SetFillImage(fill);
    // The handle moves within an area as wide as the track, which keeps it aligned with the fill
    // image.
    Engine::RectTransform& handleArea =
        UiRect(ctx, "Handle Area", &track->GetTransform(), {0.5f, 0.5f}, {0, 0}, {420, 30});
    Engine::Image* handle = UiImage(ctx, "Handle", &handleArea.GetTransform(), {0, 0.5f}, {0, 0}, {54, 54},
                                    "sprites/ui/SliderHandle.png");
    slider->SetHandleRect(&handle->GetRectTransform());
    // The handle, not the track, shows the slider's hover and press tint.
    slider->SetTargetGraphic(handle);
    *value = UiText(ctx, caption + "Value", parent, {0.5f, 0.5f}, {340, y}, {120, 60}, "100", 36, kInk);
    return slider;
}

void BuildPauseMenu(Scene& s) {
    Context& ctx = s.Ctx;
    Engine::RectTransform& root = UiRect(ctx, "MenuUI", s.Hud, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto* menu = root.GetGameObject().AddComponent<MenuUI>();
    // Besides darkening the play field, the shade covers the whole screen and stays a pointer
    // target, so clicks beside the window do not reach the controls below.
    UiImage(ctx, "Shade", &root.GetTransform(), {0.5f, 0.5f}, {0, 0}, {1920, 1080}, "", {0, 0, 0, 0.45f});
    Engine::Image* window = UiImage(ctx, "Window", &root.GetTransform(), {0.5f, 0.5f}, {0, 0}, {980, 840},
                                    "sprites/ui/PauseMenuPanel.png");
    // Only the window is given as the scaling target; the shade is its sibling and keeps covering
    // the full screen.
    menu->ScaleTargetTransform = &window->GetTransform();
    Transform* w = &window->GetTransform();
    // Full transparency means an unselected row shows no highlight at all, although the highlight
    // image is created opaque white.
    menu->SliderBaseColor = {1, 1, 1, 0};
    menu->SliderSelectColor = {1.0f, 0.86f, 0.5f, 0.55f};
    // The same margin above the first row (below the header) and under the last button.
    menu->BGMSlider = VolumeRow(ctx, w, 256, "Music", &menu->BGMSliderImage, &menu->BGMText);
    menu->SESlider = VolumeRow(ctx, w, 146, "Effects", &menu->SESliderImage, &menu->SEText);
    menu->HVoiceSlider = VolumeRow(ctx, w, 36, "Voice", &menu->HVoiceSliderImage, &menu->HVoiceText);
    menu->BGMSlider->OnValueChanged.AddListener(*menu, [menu](float v) { menu->OnValueChangedBGM(v); });
    menu->SESlider->OnValueChanged.AddListener(*menu, [menu](float v) { menu->OnValueChangedSE(v); });
    menu->HVoiceSlider->OnValueChanged.AddListener(*menu, [menu](float v) { menu->OnValueChangedHVoice(v); });
    // The cream buttons of the other screens.
    const auto button = [&](const char* name, const char* label, float y) {
        // The buttons are 90 high and 100 apart, which leaves 10 between them. The last one ends
        // at -293 - 45 = -338, 82 above the window's lower edge at -420, so another button would
        // not fit without moving the rest.
        MenuButtonDef def;
        def.Position = {0, y};
        def.Size = {440, 90};
        def.Label = label;
        def.FontSize = 38;
        def.Marker = false;
        return MenuButton(ctx, name, w, def);
    };
    menu->BtnReturn = button("BtnReturn", "BACK TO GAME", -93);
    menu->BtnRetry = button("BtnRetry", "RETRY", -193);
    menu->BtnTitle = button("BtnTitle", "TITLE", -293);
    menu->BtnReturn->OnClick.AddListener(*menu, [menu] { menu->OnClickBtnReturnGame(); });
    menu->BtnRetry->OnClick.AddListener(*menu, [menu] { menu->OnClickBtnRetry(); });
    menu->BtnTitle->OnClick.AddListener(*menu, [menu] { menu->OnClickBtnTitle(); });
    // Hidden last, once the rows, buttons and listeners are all connected.
    root.GetGameObject().SetActive(false);
}

// The screen is split in two. Sprites, heroine and egg pile live in the world, where physics
// applies; scores and buttons are on the heads-up canvas. GameOverUI holds pointers into both
// halves and is what keeps them together, so it must have been given every part by the end of this
// method. BuildHud has to run first to supply Hud and PlayHudGroup.
void BuildGameOver(Scene& s) {
    Context& ctx = s.Ctx;
    const Json& g = s.Data.Get("gameOver");
    // The screen lives in the world, drawn above the field and the cut scenes, so the
    // replayed eggs can fall on it. One local unit is one pixel of the 1080p screen.
    GameObject* root = ctx.CreateGameObject("GameOverScreen");
    root->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    // The group is sorted as one unit at 2000, so the small orders used inside it, from -1 for the
    // dimmer to 5 for the heroine, rank its members only among themselves.
    root->AddComponent<Engine::SortingGroup>(2000);
    GameObject* guiObj = ctx.CreateGameObject("GameOverUI", &root->GetTransform());
    auto* gui = guiObj->AddComponent<GameOverUI>();
    gui->GameOverAlertBasePos = Vec3(g.Get("alertBasePos"), {1220, 0, 0}, kCanvasPlace);

    GameObject* alert = ctx.CreateGameObject("GameOverAlert", &root->GetTransform());
    auto* band = SpriteObject(ctx, "Band", &alert->GetTransform(), "sprites/ui/White.png", {0, 0, 0}, 0, 1);
    band->SetColor({0.25f, 0.12f, 0.1f, 0.6f});
    if (const Engine::Sprite* sp = band->GetSprite()) {
        band->GetTransform().SetLocalScale({1920 / sp->WorldSize().x, 300 / sp->WorldSize().y, 1});
    }
    gui->GameOverAlert = alert;
    gui->GameOverAlertText = &SpriteObject(ctx, "GameOverAlertText", &alert->GetTransform(),
                                           "sprites/ui/GameOverAlert.png", gui->GameOverAlertBasePos, 1240, 2)
                                  ->GetGameObject();

    // Behind the panel, everything grows dark: field, dropper and cut scenes.
    gui->Dimmer =
        SpriteObject(ctx, "Dimmer", &root->GetTransform(), "sprites/ui/White.png", {0, 0, 0}, 0, -1);
    gui->Dimmer->SetColor({0.05f, 0.03f, 0.02f, 0.62f});
    if (const Engine::Sprite* sp = gui->Dimmer->GetSprite()) {
        // Considerably larger than the 1920 by 1080 screen, so its edges stay out of sight. Its
        // order of -1 keeps it behind the panel at 0.
        gui->Dimmer->GetTransform().SetLocalScale({4000 / sp->WorldSize().x, 2400 / sp->WorldSize().y, 1});
    }
    gui->Dimmer->GetGameObject().SetActive(false);
    gui->PlayHud = s.PlayHudGroup;

    GameObject* panel = ctx.CreateGameObject("GameOverObject", &root->GetTransform());
    // Local units are pixels here: the panel covers the field.
    SpriteObject(ctx, "Panel", &panel->GetTransform(), "sprites/ui/GameOverPanel.png", {0, 0, 0}, 1120, 0);
    gui->GameOverObject = panel;
    GameObject* figure = ctx.CreateGameObject("GameOverStanding", &panel->GetTransform());
    figure->GetTransform().SetLocalPosition({-300, -60, 0});
    // Heroine sprites are sized in world units, but this parent counts in pixels. Multiplied by
    // the root's 0.01, a scale of 90 shows her at 0.9 of her world size.
    figure->GetTransform().SetLocalScale({90, 90, 1});
    SpriteObject(ctx, "Body", &figure->GetTransform(), "sprites/heroine/Outfit0/GameOver_0.png", {0, 0, 0}, 0,
                 5);
    auto* standing = figure->AddComponent<GameOverStanding>();
    figure->AddComponent<AnimationUtil>();
    standing->Anim = AnimatorFrom(*figure, ctx, "anim/gameover/outfit0.controller.json");
    gui->GameOverStanding = standing;

    GameObject* firePos = ctx.CreateGameObject("EggFirePos", &panel->GetTransform());
    // Local to the panel, like the ground, so drop point and posts move together. The default x of
    // 260 lies between the default posts at 200 - 330 = -130 and 200 + 330 = 530; changing one of
    // these values in game.json means checking the others.
    firePos->GetTransform().SetLocalPosition(Vec3(g.Get("eggFirePos"), {260, 250, 0}, kCanvasPlace));
    gui->EggFirePos = &firePos->GetTransform();
    const float groundY = Num(g, "groundY", -260.0f, kCanvasPlace);
    const float groundHalf = Num(g, "groundHalfWidth", 330.0f, {1, 10000});
    const float wallHeight = Num(g, "wallHeight", 520.0f, {1, 10000});
    GameObject* ground = ctx.CreateGameObject("GameOverGround", &panel->GetTransform());
    ground->GetTransform().SetLocalPosition({Num(g, "groundX", 200.0f, kCanvasPlace), groundY, 0});
    auto* groundBox = ground->AddComponent<Engine::BoxCollider2D>();
    // The box is 30 high and centred on groundY, so with the default of -260 the eggs come to rest
    // at -245.
    groundBox->Size = {groundHalf * 2, 30};
    // Posts on both sides hold the pile in, up to near the drop point.
    for (int side : {-1, 1}) {
        auto* lip = ground->AddComponent<Engine::BoxCollider2D>();
        lip->Size = {20, wallHeight};
        // The offset puts the post's foot level with the ground box's underside, 15 below its
        // centre. With the defaults the top is at -260 + 505 = 245, just short of the drop point
        // at 250; a taller post could reach above it.
        lip->Offset = {side * groundHalf, wallHeight * 0.5f - 15};
        auto* post =
            SpriteObject(ctx, side < 0 ? "PostL" : "PostR", &ground->GetTransform(), "sprites/field/Wall.png",
                         {side * groundHalf, wallHeight * 0.5f - 15, 0}, 0, 4);
        // The picture is drawn 24 wide over a collider of 20, so it extends 2 past each side of
        // it.
        if (const Engine::Sprite* sp = post->GetSprite()) {
            post->GetTransform().SetLocalScale({24 / sp->WorldSize().x, wallHeight / sp->WorldSize().y, 1});
        }
    }
    SpriteObject(ctx, "Look", &ground->GetTransform(), "sprites/field/Floor.png", {0, 0, 0}, groundHalf * 2,
                 3);
    // A pile never covers more than part of the space between the posts; one local
    // unit here is a hundredth of a world unit.
    const float inner = (groundHalf * 2 - 20) * 0.01f;
    // With the defaults the space between the posts is (660 - 20) * 0.01 = 6.4 world units. The
    // pile may then be 6.08 wide and cover 6.4 * 3 * 0.55 = 10.56 square units. The 20 is one
    // post's width, since half of each post stands inside groundHalf.
    gui->PileWidth = inner * 0.95f;
    gui->PileArea =
        inner * Num(g, "pileHeight", 300.0f, {1, 10000}) * 0.01f * Num(g, "pileFill", 0.55f, kUnit);
    gui->GameOverGround = ground;

    // The scores sit on the panel's upper left, above the heroine; they are on the
    // heads-up canvas (for the text) and follow the panel as it slides.
    Engine::RectTransform& board = UiRect(ctx, "GameOverScore", s.Hud, {0.5f, 0.5f}, {0, 1920}, {1120, 740});
    // It waits above the screen: centred at 1920 and 740 high, its lower edge is at 1550, while
    // the screen's top is at 540.
    gui->ScoreBoard = &board;
    Transform* b = &board.GetTransform();
    const Color brown{0.62f, 0.38f, 0.14f, 1};
    UiText(ctx, "ScoreCaption", b, {0.5f, 0.5f}, {-300, 300}, {420, 40}, "SCORE", 30, brown);
    gui->FinalScoreText = UiText(ctx, "FinalScore", b, {0.5f, 0.5f}, {-300, 250}, {420, 72}, "0", 66, kInk);
    UiText(ctx, "BestCaption", b, {0.5f, 0.5f}, {-370, 196}, {120, 40}, "BEST", 28, brown);
    gui->BestScoreText = UiText(ctx, "BestScore", b, {0.5f, 0.5f}, {-250, 196}, {220, 40}, "0", 34, kInk);
    Engine::Image* badge = UiImage(ctx, "NewBest", b, {0.5f, 0.5f}, {-60, 292}, {200, 60},
                                   "sprites/ui/Button_Normal.png", kGold);
    badge->RaycastTarget = false;
    UiText(ctx, "Label", &badge->GetTransform(), {0.5f, 0.5f}, {0, 2}, {200, 60}, "NEW BEST", 30, kInk);
    // A child of the board, so it stays out of sight for as long as the board is switched off.
    gui->NewBestMark = &badge->GetGameObject();
    board.GetGameObject().SetActive(false);

    // The two buttons are part of the heads-up canvas.
    Engine::RectTransform& buttons =
        UiRect(ctx, "GameOverButtonUI", s.Hud, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // On the panel's lower edge, so they belong to it.
    const auto button = [&](const char* name, const char* label, float x) {
        MenuButtonDef def;
        // The height comes from game.json and applies to both buttons. At x of -240 and 240 with a
        // width of 400, they leave a gap of 80 in the middle.
        def.Position = {x, Num(g, "buttonsY", -372.0f, kCanvasPlace)};
        def.Size = {400, 100};
        def.Label = label;
        def.Marker = false;
        return MenuButton(ctx, name, &buttons.GetTransform(), def);
    };
    gui->BtnRetry = button("BtnRetry", "RETRY", -240);
    gui->BtnTitle = button("BtnTitle", "TITLE", 240);
    gui->BtnRetry->OnClick.AddListener(*gui, [gui] { gui->OnClickBtnRetry(); });
    gui->BtnTitle->OnClick.AddListener(*gui, [gui] { gui->OnClickBtnTitle(); });
    gui->GameOverButtonUI = &buttons.GetGameObject();
}

}  // namespace

// The order of the builders matters. Cameras come first because both canvases need one, the field
// comes before the dropper for its floor height, and the heads-up display comes before the pause
// menu, game-over screen and banner that hang from it. The GameManager then collects the results.
void BuildGameScene(Context& ctx) {
    Scene s{ctx, Data(ctx, "data/game.json")};
    // Set before any collider is created; the default pulls straight down at 16 units per second
    // squared.
    Engine::Physics2D(ctx).SetGravity(Vec2(s.Data.Get("gravity"), {0, -16}, {-1000, 1000}));
    BuildCameras(s);
    BuildField(s);
    BuildDropper(s);
    BuildStanding(s);
    BuildIntroCanvas(s);

    GameObject* uiManagerObj = ctx.CreateGameObject("UIManager");
    auto* ui = uiManagerObj->AddComponent<UIManager>();
    BuildHud(s, *ui);
    SaveNoticeCorner(ctx, s.Hud, {0, 1}, {370, -88});  // beside the menu button, clear of the stick
    BuildPauseMenu(s);
    BuildGameOver(s);
    // Added to the heads-up canvas after the pause menu and the game-over parts, so the banner is
    // drawn over them.
    BuildRetryBanner(s);
    // The name matters: SceneEventSystem looks for an object called exactly "EventSystem".
    ctx.CreateGameObject("EventSystem")->AddComponent<Engine::EventSystem>();

    // The controller comes last: its start-up runs as it wakes and finds the rest awake.
    GameObject* gmObj = ctx.CreateGameObject("GameManager");
    // Both machines are children of the GameManager's object and are added before its own
    // component, so they already exist when it wakes.
    ctx.CreateGameObject("HMachine", &gmObj->GetTransform())->AddComponent<HMachine>();
    ctx.CreateGameObject("EggMachine", &gmObj->GetTransform())->AddComponent<EggMachine>();
    auto* gm = gmObj->AddComponent<GameManager>();
    const Json& g = s.Data.Get("gameManager");
    gm->PlayerSpeed = Num(g, "PlayerSpeed", 1.0f, {0, 1000});
    // These limits are separate settings, not derived from the walls. The defaults of -3 and 3
    // stay 0.45 inside the inner faces at 3.45, so narrowing the field in game.json means
    // adjusting them as well.
    gm->XLimitL = Num(g, "XLimit_L", -3.0f, kWorldPlace);
    gm->XLimitR = Num(g, "XLimit_R", 3.0f, kWorldPlace);
    // The box BuildField computed from the actual walls, not the defaults in the scene record.
    gm->FieldMin = s.FieldMin;
    gm->FieldMax = s.FieldMax;
    gm->MainBGM = g.GetString("MainBGM", "BGM_Main");
    gm->GameOverBGM = g.GetString("GameOverBGM", "BGM_GameOver");
    gm->PlayerTentacle = s.Dropper;
    gm->FirePoint = s.FirePoint;
    gm->LoadingDimded = s.Dimmer;
    gm->LoadingDimdedText = s.DimmerText;
    gm->StandingObject = s.Standing;
    gm->PuzzleObject = s.Puzzle;
    gm->UICamera = s.UiCamera;
}

}  // namespace Tovarin::Nestfall::Content
