/*
 * Builds small scenes on a headless context and checks the draw list made from them: a pass for
 * each camera that can draw, with quads in screen pixels, then a pass for overlays. The tests add
 * cameras and sprites through the fixture's helpers, call Build and read the result back. Build
 * refills one shared list, so references into its passes and commands are good only until the next
 * Build. Expected pixels come from the viewport's height in pixels divided by the camera's visible
 * height in units.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace Engine;

// 200 x 100 pixels at 100 pixels per unit: 2 x 1 world units.
class DrawListTest : public ::testing::Test {
protected:
    // The picture has to be on disk before LoadSprite reads it. The fixture only borrows the
    // sprite and never frees it.
    DrawListTest() {
        RenderTest::WriteSolidPng(s.folder.Path(), "box.png", 200, 100, 255, 0, 0);
        box = LoadSprite(ctx(), "box.png");
    }
    Context& ctx() { return *s.context; }

    // With no definition this is the default camera at the origin, which the expected numbers
    // below take to show 10 units of height.
    Camera* AddCamera(CameraDef def = {}, Vector3 at = {}) {
        GameObject* obj = ctx().CreateGameObject("Camera");
        obj->GetTransform().SetPosition(at);
        return obj->AddComponent<Camera>(def);
    }
    // The position is set in world space, so with a parent `at` is not an offset from that parent.
    SpriteRenderer* AddSprite(const std::string& name, Vector3 at = {}, int order = 0,
                              Transform* parent = nullptr) {
        GameObject* obj = ctx().CreateGameObject(name, parent);
        obj->GetTransform().SetPosition(at);
        auto* sr = obj->AddComponent<SpriteRenderer>(box);
        sr->SetSortingOrder(order);
        return sr;
    }
    // Returns the same list object each time, which RebuildingReusesStorage depends on.
    const DrawList& Build(Vector2 screen = {1920, 1080}) {
        BuildDrawList(ctx(), screen, list);
        return list;
    }

    // Being declared first, the scene is destroyed last, after list, whose passes hold camera
    // pointers and text views into this scene's objects.
    RenderTest::Scene s;
    const Sprite* box = nullptr;
    DrawList list;
};

// The tolerance is absolute: a hundredth of a pixel for screen values, but a hundredth of a unit,
// about one pixel at 108 per unit, when world points are compared.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(DrawListTest, ProjectsThroughTheCamera) {
    // Height 10 units over 1080 pixels: 108 pixels per unit; y goes up in the world, down on
    // screen.
    struct Case {
        const char* what;
        Vector3 camera;
        Vector3 position;
        Vector3 scale;
        float rotation;
        Vector2 center;
        Vector2 size;
        float screenRotation;
    };
    // "up and right" gives 960 + 1 * 108 = 1068 and 540 - 2 * 108 = 324. "scaled" turns 2 x 1
    // units into 4 x 0.5, so 432 x 54 pixels. "turned left" keeps the unrotated size and negates
    // the angle, because y points the other way on screen.
    const std::vector<Case> cases = {
        {"at the camera centre", {}, {}, {1, 1, 1}, 0, {960, 540}, {216, 108}, 0},
        {"up and right", {}, {1, 2}, {1, 1, 1}, 0, {1068, 324}, {216, 108}, 0},
        {"camera moved", {3, -1}, {3, -1}, {1, 1, 1}, 0, {960, 540}, {216, 108}, 0},
        {"scaled", {}, {}, {2, 0.5f, 1}, 0, {960, 540}, {432, 54}, 0},
        {"turned left", {}, {0, -1}, {1, 1, 1}, 90, {960, 648}, {216, 108}, -90},
    };
    Camera* cam = AddCamera();
    SpriteRenderer* sr = AddSprite("Box");
    // One camera and one sprite serve all the cases, so each round sets position, scale and
    // rotation again; a value left out would leak in from the case before.
    for (const Case& c : cases) {
        cam->GetTransform().SetPosition(c.camera);
        sr->GetTransform().SetPosition(c.position);
        sr->GetTransform().SetLocalScale(c.scale);
        sr->GetTransform().SetRotation(c.rotation);
        Build();
        // The fatal check ends the test before an empty pass list is indexed.
        ASSERT_EQ(list.Passes().size(), 1u) << c.what;
        const DrawPass& pass = list.Passes()[0];
        EXPECT_EQ(pass.Viewport, (Rect{0, 0, 1920, 1080})) << c.what;
        ASSERT_EQ(pass.Commands.size(), 1u) << c.what;
        const DrawCommand& q = pass.Commands[0];
        EXPECT_EQ(q.Kind, DrawKind::Quad);
        ExpectNear(q.Center, c.center, c.what);
        ExpectNear(q.Size, c.size, c.what);
        EXPECT_NEAR(q.Rotation, c.screenRotation, 0.01f) << c.what;
        EXPECT_EQ(q.Texture, box->FilePath);
        EXPECT_EQ(q.Source, (Rect{0, 0, 200, 100}));
    }
}

TEST_F(DrawListTest, PivotFlipsAndMirroredScale) {
    AddCamera();
    // Other settings give another sprite from the same file, so box keeps its centred pivot.
    const Sprite* corner = LoadSprite(ctx(), "box.png", {.Pivot = {0.0f, 0.0f}});
    SpriteRenderer* sr = AddSprite("Corner");
    sr->SetSprite(corner);
    // The lower-left corner sits on the origin: the centre is 1 unit right, 0.5 up.
    Build();
    ExpectNear(list.Passes()[0].Commands[0].Center, {960 + 108, 540 - 54}, "pivot");
    EXPECT_FALSE(list.Passes()[0].Commands[0].FlipX);

    // Flipping mirrors about the pivot.
    sr->SetFlipX(true);
    Build();
    // Only the x offset from pivot to centre changes sign: 960 - 108 = 852, while y stays at 486.
    ExpectNear(list.Passes()[0].Commands[0].Center, {960 - 108, 540 - 54}, "flipX");
    EXPECT_TRUE(list.Passes()[0].Commands[0].FlipX);

    // A negative scale mirrors too, and cancels a flip.
    sr->GetTransform().SetLocalScale({-1, 1, 1});
    Build();
    const DrawCommand& q = list.Passes()[0].Commands[0];
    ExpectNear(q.Center, {960 + 108, 540 - 54}, "flipX and negative scale");
    ExpectNear(q.Size, {216, 108}, "size stays positive");
    EXPECT_FALSE(q.FlipX);
    EXPECT_FALSE(q.FlipY);
}

TEST_F(DrawListTest, ColourAndHiddenRenderers) {
    AddCamera();
    SpriteRenderer* shown = AddSprite("Shown");
    shown->SetColor({1, 0.5f, 0.25f, 0.5f});
    // Each of these six has a single reason to be left out, so a count of one shows that every
    // reason is enough by itself.
    AddSprite("Hidden")->SetVisible(false);
    AddSprite("Transparent")->SetAlpha(0.0f);
    AddSprite("Disabled")->SetEnabled(false);
    AddSprite("Inactive")->GetGameObject().SetActive(false);
    AddSprite("NoSprite")->SetSprite(nullptr);
    // The camera sees 10 * 1920 / 1080, about 17.8 units across, so its right edge is near x =
    // 8.9.
    AddSprite("Far away", {100, 0});
    Build();
    ASSERT_EQ(list.CommandCount(), 1u);
    // The colour comes through as it was set; red, green and blue are not multiplied by the alpha
    // of 0.5.
    EXPECT_EQ(list.Passes()[0].Commands[0].Color, (Color{1, 0.5f, 0.25f, 0.5f}));
}

TEST_F(DrawListTest, ViewportsClearAndDepth) {
    // Created first but drawn last: depth decides, not creation.
    Camera* right = AddCamera({.OrthographicSize = 2.5f,
                               .Viewport = {0.5f, 0.0f, 0.5f, 0.5f},
                               .Clear = CameraClear::Nothing,
                               .Depth = 1},
                              {20, 0});
    // Centred on the origin, this camera sees only to about x = 8.9, so the sprite at x = 20
    // belongs to the right camera's pass alone.
    Camera* full = AddCamera({.ClearColor = {0.1f, 0.2f, 0.3f, 1}, .Depth = 0});
    AddSprite("Seen by right", {20, 0});
    Build();
    ASSERT_EQ(list.Passes().size(), 2u);
    const DrawPass& first = list.Passes()[0];
    const DrawPass& second = list.Passes()[1];
    EXPECT_EQ(first.Camera, full);
    EXPECT_TRUE(first.Clear);
    EXPECT_EQ(first.ClearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(first.Commands.empty()) << "the sprite is out of the full camera's view";

    EXPECT_EQ(second.Camera, right);
    EXPECT_FALSE(second.Clear);
    // Right half, lower half of the screen (viewport y counts from the bottom).
    EXPECT_EQ(second.Viewport, (Rect{960, 540, 960, 540}));
    ASSERT_EQ(second.Commands.size(), 1u);
    // 540 pixels over 5 units: 108 per unit, as before.
    ExpectNear(second.Commands[0].Center, {1440, 810}, "viewport centre");
    ExpectNear(second.Commands[0].Size, {216, 108}, "size in the small viewport");

    // Screen to world and back through the same camera.
    const Vector2 world = right->ScreenToWorldPoint({1440 + 54, 810 - 108});
    ExpectNear(world, {20.5f, 1.0f}, "screen to world");
    ExpectNear(right->WorldToScreenPoint(world), {1440 + 54, 810 - 108}, "world to screen");
}

TEST_F(DrawListTest, MinimisedScreenOrDegenerateCameraDrawsNothing) {
    Camera* cam = AddCamera();
    AddSprite("Box");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN needs a case of its own because every ordered comparison with it is false, so a test
    // such as "width <= 0" lets it through. Half a pixel is positive but still too small to draw.
    for (Vector2 screen : {Vector2{0, 0}, Vector2{1920, 0}, Vector2{0, 1080}, Vector2{-5, 700},
                           Vector2{0.5f, 0.5f}, Vector2{nan, 1080}}) {
        Build(screen);
        EXPECT_TRUE(list.Passes().empty()) << screen.x << "x" << screen.y;
    }
    // This changes the platform's size only. Build goes on passing 1920 x 1080 below, so the empty
    // passes there come from the camera's settings.
    s.platform.SetScreenSize({0, 0});
    EXPECT_EQ(cam->ScreenToWorldPoint({10, 10}), (Vector2{0, 0})) << "camera position";

    for (float size : {0.0f, -1.0f, nan}) {
        cam->SetOrthographicSize(size);
        Build();
        EXPECT_TRUE(list.Passes().empty()) << size;
    }
    // A valid size is put back so that only the viewport can be the reason for an empty list.
    cam->SetOrthographicSize(5);
    // In turn: no width, a start beyond the right edge of the screen, and a height of 0.0001 *
    // 1080, about a tenth of a pixel.
    for (Rect viewport : {Rect{0, 0, 0, 1}, Rect{1.5f, 0, 1, 1}, Rect{0, 0, 1, 0.0001f}}) {
        cam->SetViewport(viewport);
        Build();
        EXPECT_TRUE(list.Passes().empty()) << viewport.x << "," << viewport.height;
    }
    // A tiny but real window still draws, with finite numbers.
    cam->SetViewport({0, 0, 1, 1});
    // One pixel over 10 units is 0.1 pixels per unit, so the box shrinks to 0.2 x 0.1 pixels and
    // must still be listed.
    Build({1, 1});
    ASSERT_EQ(list.CommandCount(), 1u);
    const DrawCommand& q = list.Passes()[0].Commands[0];
    EXPECT_TRUE(std::isfinite(q.Center.x) && std::isfinite(q.Size.y));
}

// A stand-in for the animation module's sorting group.
class TestSortingGroup : public Component, public SortingGroupSource {
public:
    explicit TestSortingGroup(int order) : order_(order) {}
    // This is the order at which the whole group is placed among the renderers outside it.
    int SortingGroupOrder() const override { return order_; }

private:
    int order_;
};

// Turns the first pass into a string of object names in drawing order. It needs at least one pass
// and a different red value for each sprite, since every sprite that matches a command adds its
// name.
std::string DrawOrder(const DrawList& list, const std::vector<const SpriteRenderer*>& sprites) {
    std::string out;
    for (const DrawCommand& c : list.Passes()[0].Commands) {
        for (const SpriteRenderer* sr : sprites) {
            // Each test sprite has its own colour red channel as its id.
            if (c.Color.r == sr->GetColor().r) out += sr->GetGameObject().Name();
        }
    }
    return out;
}

TEST_F(DrawListTest, SortsByGroupThenOrderThenCreation) {
    AddCamera();
    std::vector<const SpriteRenderer*> all;
    auto add = [&](const char* name, int order, Transform* parent = nullptr) {
        SpriteRenderer* sr = AddSprite(name, {}, order, parent);
        // The ids are sixteenths, which a float holds exactly, so comparing them with == in
        // DrawOrder is reliable. The size is read before the push, so "a" gets 1/16 and "b" 2/16.
        sr->SetColor({static_cast<float>(all.size() + 1) / 16.0f, 1, 1, 1});
        all.push_back(sr);
        return sr;
    };
    add("a", 0);
    add("b", 5);
    add("c", 0);
    add("d", -1);
    Build();
    // d has -1 and comes first, a and c tie at 0 and keep their creation order, and b has 5.
    EXPECT_EQ(DrawOrder(list, all), "dacb");

    // A group at order 1 draws its members together, between order 0 and 5,
    // whatever their own orders; inside it their own orders count.
    GameObject* group = ctx().CreateGameObject("G");
    group->AddComponent<TestSortingGroup>(1);
    // y goes one level deeper than x, below a plain object, so the group has to be found beyond
    // the direct parent.
    GameObject* child = ctx().CreateGameObject("Child", &group->GetTransform());
    add("x", 100, &group->GetTransform());
    add("y", -100, &child->GetTransform());
    Build();
    EXPECT_EQ(DrawOrder(list, all), "dacyxb");

    // A disabled group no longer holds its members together.
    group->GetComponent<TestSortingGroup>()->SetEnabled(false);
    Build();
    // Each sprite now counts by its own order: y -100, d -1, a and c 0, b 5, x 100.
    EXPECT_EQ(DrawOrder(list, all), "ydacbx");
}

// Draws one rectangle in the overlay pass.
class TestOverlay : public Renderable {
public:
    TestOverlay() : Renderable(RenderSpace::ScreenOverlay) {}
    void DrawOverlay(Vector2 screen, DrawPass& pass) const override {
        DrawCommand cmd;
        cmd.Kind = DrawKind::Text;
        // Only a view is stored, so label must stay alive and unchanged for as long as the list is
        // read.
        cmd.Text = label;
        cmd.Box = {0, 0, screen.x, screen.y};
        pass.Add(cmd);
    }
    std::string label;
};

TEST_F(DrawListTest, OverlaysDrawLastOverTheWholeScreen) {
    // The camera covers half the screen, so an overlay pass of the full 1280 x 720 cannot have
    // taken its viewport from it.
    AddCamera({.Viewport = {0, 0, 0.5f, 1}});
    AddSprite("Box");
    auto* top = ctx().CreateGameObject("Top")->AddComponent<TestOverlay>();
    top->label = "top";
    // Created first but given the higher order, it must come after "under", which keeps the
    // default order.
    top->SetSortingOrder(10);
    auto* under = ctx().CreateGameObject("Under")->AddComponent<TestOverlay>();
    under->label = "under";
    Build({1280, 720});
    ASSERT_EQ(list.Passes().size(), 2u);
    const DrawPass& overlay = list.Passes()[1];
    EXPECT_EQ(overlay.Camera, nullptr);
    EXPECT_FALSE(overlay.Clear);
    EXPECT_EQ(overlay.Viewport, (Rect{0, 0, 1280, 720}));
    ASSERT_EQ(overlay.Commands.size(), 2u);
    EXPECT_EQ(overlay.Commands[0].Text, "under");
    EXPECT_EQ(overlay.Commands[1].Text, "top");
    EXPECT_EQ(overlay.Commands[1].Text.data(), top->label.data()) << "a view, not a copy";
    EXPECT_EQ(list.Passes()[0].Commands.size(), 1u) << "overlays are not projected";
}

TEST_F(DrawListTest, RebuildingReusesStorage) {
    AddCamera();
    AddCamera({.Viewport = {0.5f, 0.5f, 0.5f, 0.5f}, .Depth = 1});
    // The x positions run from 0 to 0.49, in view of both cameras, which makes 50 commands in each
    // pass and 100 together.
    for (int i = 0; i < 50; ++i)
        AddSprite("Box", {0.01f * static_cast<float>(i), 0});
    Build();
    ASSERT_EQ(list.Passes().size(), 2u);
    // Unchanged addresses after a rebuild are the sign that the vectors were emptied and refilled
    // in place, keeping their capacity.
    const DrawCommand* first = list.Passes()[0].Commands.data();
    const DrawCommand* second = list.Passes()[1].Commands.data();
    const DrawPass* passes = list.Passes().data();
    for (int frame = 0; frame < 3; ++frame) {
        Build();
        EXPECT_EQ(list.Passes().data(), passes);
        EXPECT_EQ(list.Passes()[0].Commands.data(), first);
        EXPECT_EQ(list.Passes()[1].Commands.data(), second);
        EXPECT_EQ(list.CommandCount(), 100u);
    }
}

}  // namespace
