/*
 * Runs a scene of tinted balls that drop into an open box and click on contact. InstallDemo writes
 * the generated assets, points the context at them and registers BuildDemo, which creates the
 * camera, the box and one object holding the sound source, the text overlay and the director. The
 * director spawns balls from its update, removes old and fallen ones and hands the live count to
 * the overlay. A ball reports its contacts back to the director, which limits how many clicks
 * start between two updates.
 */
#include "DemoScene.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"

namespace Tovarin::Nestfall {
namespace {

using namespace Engine;

constexpr float kViewHalfHeight = 5.4f;  // 10.8 units high, 19.2 wide at 16:9
constexpr float kBoxHalfWidth = 4.5f;
constexpr float kFloorY = -4.2f;
constexpr float kWallHeight = 6.0f;
constexpr float kWallThickness = 0.4f;
constexpr int kStartingBalls = 14;
constexpr int kAutomaticBalls = 48;  // then only Space adds more
constexpr int kMostBalls = 140;      // the oldest goes beyond this
constexpr float kSpawnInterval = 0.3f;
constexpr int kClicksPerFrame = 4;

constexpr Color kPalette[] = {
    {1.0f, 0.55f, 0.45f, 1}, {1.0f, 0.8f, 0.35f, 1}, {0.45f, 0.85f, 0.65f, 1},
    {0.45f, 0.7f, 1.0f, 1},  {0.75f, 0.6f, 1.0f, 1}, {1.0f, 0.6f, 0.8f, 1},
};

// Title, hint and the ball count, over the whole screen.
class DemoHud final : public Renderable {
public:
    DemoHud() : Renderable(RenderSpace::ScreenOverlay) {}

    // count_ starts at -1, so the first call sets the text even for 0; later calls rebuild the
    // string on a change and return early otherwise.
    void SetCount(int count) {
        if (count == count_) return;
        count_ = count;
        countText_ = "Balls: " + std::to_string(count);
    }

    void DrawOverlay(Vector2 screen, DrawPass& pass) const override {
        const float unit = screen.y / 100.0f;  // one hundredth of the height
        const Color ink{0.96f, 0.93f, 0.87f, 1.0f};
        // One command is refilled for four texts, and a field not set again keeps its last value:
        // the subtitle relies on UpperLeft from the title. Sizes follow the window height: at 1080
        // pixels unit is 10.8 and the title 64.8 pixels.
        DrawCommand text;
        text.Kind = DrawKind::Text;
        text.Wrap = false;

        text.Text = kTitle;
        text.PixelSize = 6.0f * unit;
        text.Color = ink;
        text.Box = {3.0f * unit, 2.5f * unit, screen.x, 8.0f * unit};
        text.Align = TextAlign::UpperLeft;
        pass.Add(text);

        text.Text = kSubtitle;
        text.PixelSize = 2.8f * unit;
        text.Color = {ink.r, ink.g, ink.b, 0.65f};
        text.Box = {3.2f * unit, 9.5f * unit, screen.x, 4.0f * unit};
        pass.Add(text);

        text.Text = countText_;
        text.PixelSize = 3.2f * unit;
        text.Color = ink;
        text.Box = {0.0f, 3.0f * unit, screen.x - 3.0f * unit, 5.0f * unit};
        text.Align = TextAlign::UpperRight;
        pass.Add(text);

        text.Text = kHint;
        text.PixelSize = 2.6f * unit;
        text.Color = {ink.r, ink.g, ink.b, 0.7f};
        text.Box = {0.0f, screen.y - 6.0f * unit, screen.x, 4.0f * unit};
        text.Align = TextAlign::MiddleCenter;
        pass.Add(text);
    }

private:
    static constexpr const char* kTitle = "Nestfall";
    static constexpr const char* kSubtitle = "engine demo: physics, sound, drawing";
    static constexpr const char* kHint =
        "Space or pad A: drop a handful      F11: full screen      Esc: quit";
    int count_ = -1;
    std::string countText_;
};

class DemoDirector;

// Clicks when it hits something hard enough.
class Ball final : public Component {
public:
    explicit Ball(DemoDirector& director) : director_(director) {}
    void OnCollisionEnter2D(const Collision2D& collision) override;
    float LastClick = -1.0f;  // scaled seconds of its last click

private:
    DemoDirector& director_;
};

class DemoDirector final : public Component {
public:
    void Start() override {
        // The sprite has to be loaded before the loop below, because Spawn does nothing while
        // ball_ is null. The audio source and the overlay are looked up on this same object, where
        // BuildDemo adds them.
        ball_ = LoadSprite(GetContext(), "ball.png", {.PixelsPerUnit = 80.0f});
        audio_ = GetGameObject().GetComponent<AudioSource>();
        hud_ = GetGameObject().GetComponent<DemoHud>();
        click_ = LoadAudioClip(GetContext(), "click.wav");
        for (int i = 0; i < kStartingBalls; ++i) {
            Spawn(6.0f + 0.9f * static_cast<float>(i));
        }
    }

    void Update() override {
        Context& ctx = GetContext();
        Input& input = ctx.GetInput();
        clicksThisFrame_ = 0;
        if (input.GetButtonDown("Jump")) {
            Log::Info("Key seen: Space");
            for (int i = 0; i < 6; ++i)
                Spawn(6.0f + 0.6f * static_cast<float>(i));
        }
        if (input.GetButtonDown("Cancel")) ctx.GetPlatform().RequestQuit();

        timer_ += ctx.GetTime().DeltaTime();
        // Starting balls and those dropped with the button count towards spawned_ too, so with no
        // key pressed 34 more fall here. Setting the timer to 0 drops the overshoot, so a long
        // frame is not made up for.
        if (spawned_ < kAutomaticBalls && timer_ >= kSpawnInterval) {
            timer_ = 0.0f;
            Spawn(6.2f);
        }
        // Balls that left the box, and the oldest once there are too many, go.
        while (!balls_.empty() && (balls_.size() > kMostBalls || balls_.front().Get() == nullptr)) {
            // The limit counts entries, including those whose ball is gone; an empty entry in the
            // middle stays until it reaches the front.
            if (GameObject* old = balls_.front().Get()) ctx.Destroy(old);
            balls_.pop_front();
        }
        for (auto& ref : balls_) {
            GameObject* b = ref.Get();
            // The view ends at -5.4, so a ball below -9 is well out of sight. Resetting the entry
            // makes CountLive leave it out in this same update.
            if (b != nullptr && b->GetTransform().Position().y < -9.0f) {
                ctx.Destroy(b);
                ref.Reset();
            }
        }
        if (hud_ != nullptr) hud_->SetCount(CountLive());
    }

    // Turns a contact into a sound, or drops it: below speed 0.4, with four clicks already started
    // since the last update, or within 0.08 seconds of this ball's last one. The volume is speed /
    // 12 held to 0.05..0.45, so speed 3 gives 0.25.
    void Click(Ball& ball, float speed) {
        const float now = static_cast<float>(GetContext().GetTime().TimeSinceStart());
        if (audio_ == nullptr || click_ == nullptr || speed < 0.4f) return;
        if (clicksThisFrame_ >= kClicksPerFrame || now - ball.LastClick < 0.08f) return;
        ball.LastClick = now;
        ++clicksThisFrame_;
        // Quiet enough that a few at once do not clip.
        audio_->PlayOneShot(click_, std::clamp(speed / 12.0f, 0.05f, 0.45f));
    }

private:
    void Spawn(float height) {
        if (ball_ == nullptr) return;
        Context& ctx = GetContext();
        GameObject* obj = ctx.CreateGameObject("Ball");
        const float size = Random::Range(0.55f, 1.05f);
        // The largest ball has a radius of 0.525, so a centre within 3.8 of the middle keeps it
        // clear of the walls at 4.5. Heights passed in start at 6, above the view's top edge of
        // 5.4 even for that ball.
        obj->GetTransform().SetPosition({Random::Range(-kBoxHalfWidth + 0.7f, kBoxHalfWidth - 0.7f), height});
        obj->GetTransform().SetLocalScale({size, size, 1.0f});
        auto* sr = obj->AddComponent<SpriteRenderer>(ball_);
        sr->SetColor(kPalette[Random::Range(0, static_cast<int>(std::size(kPalette)))]);
        auto* body = obj->AddComponent<Rigidbody2D>();
        body->Mass = size * size;
        body->FixedRotation = true;  // keeps the drawn light on the upper left
        body->SetVelocity({Random::Range(-1.0f, 1.0f), 0.0f});
        auto* circle = obj->AddComponent<CircleCollider2D>();
        // In the object's own units: ball.png is 80 pixels at 80 per unit, so 0.5 is its half
        // width, and the object's scale applies to both.
        circle->Radius = 0.5f;
        circle->Bounciness = 0.35f;
        circle->Friction = 0.3f;
        obj->AddComponent<Ball>(*this);
        balls_.emplace_back(obj);
        ++spawned_;
    }

    int CountLive() const {
        int n = 0;
        for (const auto& ref : balls_)
            n += ref.Get() != nullptr ? 1 : 0;
        return n;
    }

    const Sprite* ball_ = nullptr;
    AudioSource* audio_ = nullptr;
    AudioClip* click_ = nullptr;
    DemoHud* hud_ = nullptr;
    std::deque<Ref<GameObject>> balls_;
    int spawned_ = 0;
    int clicksThisFrame_ = 0;
    float timer_ = 0.0f;
};

// Uses the larger of the two bodies' speeds, not the speed between them, so a resting ball that is
// struck can click as well. The floor and walls have no rigid body, which leaves the ball's own
// speed.
void Ball::OnCollisionEnter2D(const Collision2D& collision) {
    float speed = 0.0f;
    if (Rigidbody2D* own = GetGameObject().GetComponent<Rigidbody2D>()) speed = own->Velocity().Length();
    if (Rigidbody2D* other = collision.GetRigidbody()) {
        speed = std::max(speed, other->Velocity().Length());
    }
    director_.Click(*this, speed);
}

// A stretched panel sprite with a box collider of the same size.
void AddPanel(Context& ctx, const Sprite* panel, const char* name, Vector2 center, Vector2 size, Color color,
              bool solid, int order) {
    GameObject* obj = ctx.CreateGameObject(name);
    obj->GetTransform().SetPosition(center);
    // panel must not be null. Dividing by the sprite's own size makes the result independent of
    // the picture: panel.png is 0.0625 by 1 unit, so the 9.8 by 0.4 floor is scaled by 156.8 and
    // 0.4. The collider takes the unscaled size, as the same scale stretches it.
    const Vector2 unit = panel->WorldSize();
    obj->GetTransform().SetLocalScale({size.x / unit.x, size.y / unit.y, 1.0f});
    auto* sr = obj->AddComponent<SpriteRenderer>(panel);
    sr->SetColor(color);
    sr->SetSortingOrder(order);
    if (solid) {
        auto* box = obj->AddComponent<BoxCollider2D>();
        box->Size = unit;
        box->Friction = 0.5f;
    }
}

void BuildDemo(Context& ctx) {
    Physics2D(ctx);

    GameObject* cam = ctx.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>(
        CameraDef{.OrthographicSize = kViewHalfHeight, .ClearColor = {0.09f, 0.11f, 0.2f, 1.0f}});

    if (const Sprite* sky = LoadSprite(ctx, "sky.png")) {
        GameObject* bg = ctx.CreateGameObject("Sky");
        const Vector2 unit = sky->WorldSize();
        // Wider than 16:9 so a wide window shows no edge.
        bg->GetTransform().SetLocalScale({40.0f / unit.x, 2.0f * kViewHalfHeight / unit.y, 1.0f});
        bg->AddComponent<SpriteRenderer>(sky)->SetSortingOrder(-100);
    }

    // Without this sprite there is no box: the balls fall through and the director removes them
    // below -9.
    if (const Sprite* panel = LoadSprite(ctx, "panel.png", {.PixelsPerUnit = 64.0f})) {
        const Color wood{0.8f, 0.6f, 0.42f, 1.0f};
        const float wallY = kFloorY + kWallHeight * 0.5f;
        // Puts the inner faces at 4.5 left and right: the centre is at 4.7 and half the thickness
        // is 0.2.
        const float wallX = kBoxHalfWidth + kWallThickness * 0.5f;
        AddPanel(ctx, panel, "Glass", {0.0f, wallY}, {2.0f * kBoxHalfWidth, kWallHeight},
                 {1.0f, 1.0f, 1.0f, 0.06f}, false, -50);
        AddPanel(ctx, panel, "Floor", {0.0f, kFloorY - kWallThickness * 0.5f},
                 {2.0f * (kBoxHalfWidth + kWallThickness), kWallThickness}, wood, true, 10);
        AddPanel(ctx, panel, "Left wall", {-wallX, wallY}, {kWallThickness, kWallHeight}, wood, true, 10);
        AddPanel(ctx, panel, "Right wall", {wallX, wallY}, {kWallThickness, kWallHeight}, wood, true, 10);
    }

    GameObject* director = ctx.CreateGameObject("Demo");
    director->AddComponent<AudioSource>(AudioSourceDef{.PlayOnAwake = false});
    director->AddComponent<DemoHud>();
    director->AddComponent<DemoDirector>();
}

}  // namespace

std::unique_ptr<DemoAssets> InstallDemo(Context& context) {
    // On failure the context is left as it was. On success the caller must keep the result while
    // the scene may still load, since its destructor deletes the folder the asset root points to.
    auto assets = std::make_unique<DemoAssets>();
    if (assets->Folder().empty()) return nullptr;
    context.GetResources().SetAssetRoot(assets->Folder());
    context.RegisterScene(0, "Demo", BuildDemo);
    return assets;
}

}  // namespace Tovarin::Nestfall
