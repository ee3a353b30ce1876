/*
 * Checks how clips and controllers get in, from files in a temporary asset folder and straight
 * from JSON text. The file tests write their PNG and JSON first, then load through the world's
 * AnimationSystem, which hands out shared objects, so equal pointers mean one load. Two of them go
 * on to an Animator and check what reaches the SpriteRenderer or which image files were asked for.
 * The last two tests need no world: they feed broken JSON to the parsers and look for the reason
 * in the error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;
using AnimTest::TempFolder;
using AnimTest::World;

namespace {

// The folder is declared before the world, so it exists when the constructor body hands over its
// path, and it outlives the world, since members are destroyed in reverse order. Frames of 0.25 s
// are exact in binary, so four of them make one second without rounding.
struct AnimationFiles : ::testing::Test {
    AnimationFiles() { w.Ctx().GetResources().SetAssetRoot(folder.Path()); }
    TempFolder folder;
    World w{0.25f};
};

// States A and B name the same clip file, and LoadClip names it a third time. The comparisons are
// of pointers, so a second parse with equal content would fail them.
TEST_F(AnimationFiles, FilesAreReadOnceAndTheirClipsShared) {
    folder.WriteText("anim/idle.json", R"({"length": 1, "loop": true})");
    folder.WriteText("anim/figure.json", R"({"states": [
        {"name": "A", "clip": "anim/idle.json"}, {"name": "B", "clip": "anim/idle.json"}]})");
    AnimationSystem& anim = Animation(w.Ctx());
    const auto first = anim.LoadController("anim/figure.json");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(anim.LoadController("anim/figure.json"), first);
    EXPECT_EQ(first->States()[0].Clip, first->States()[1].Clip);
    EXPECT_EQ(first->States()[0].Clip, anim.LoadClip("anim/idle.json"));
}

TEST_F(AnimationFiles, PathsLeavingTheAssetFolderAreRefusedAndReportedOnce) {
    folder.WriteText("anim/sneaky.json", R"({"states": [{"name": "A", "clip": "../../escape.json"}]})");
    LogCapture log;
    AnimationSystem& anim = Animation(w.Ctx());
    EXPECT_EQ(anim.LoadClip("../escape.json"), nullptr);
    EXPECT_EQ(anim.LoadClip("../escape.json"), nullptr);
    EXPECT_EQ(anim.LoadController("anim/sneaky.json"), nullptr);
    // The repeated LoadClip adds nothing: one error for ../escape.json, one for the
    // ../../escape.json named inside the controller, and one for the controller that could not be
    // built without that clip.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u) << "one refusal per path, then the controller";
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Asset path refused"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "clip ../../escape.json cannot be loaded"));
}

TEST_F(AnimationFiles, SpriteTrackStepsThroughFramesAndColourTracksTintTheRenderer) {
    folder.WritePng("sprites/a.png", 32, 32);
    folder.WritePng("sprites/b.png", 64, 32);
    folder.WriteText("anim/blink.json", R"({"length": 1, "loop": true, "tracks": [
        {"path": "Face", "property": "sprite", "keys": [
          {"t": 0, "v": "sprites/a.png"},
          {"t": 0.5, "v": {"path": "sprites/b.png", "pivot": [0.5, 0], "pixelsPerUnit": 64}}]},
        {"path": "Face", "property": "color.r", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
        {"path": "Face", "property": "alpha", "keys": [{"t": 0, "v": 0.5}]}]})");
    folder.WriteText("anim/face.json", R"({"states": [{"name": "Blink", "clip": "anim/blink.json"}]})");
    GameObject* root = w.Ctx().CreateGameObject("Heroine");
    auto* face = w.Ctx().CreateGameObject("Face", &root->GetTransform())->AddComponent<SpriteRenderer>();
    auto* anim = root->AddComponent<Animator>();
    ASSERT_TRUE(anim->LoadController("anim/face.json"));

    struct Expect {
        const char* sprite;
        float red;
    };
    // One row per frame of 0.25 s, starting with the entry frame at time 0. Red is 1 - t, while a
    // sprite key holds until the next one: at 0.25 s still a.png, at 0.5 s b.png. The fifth frame
    // reaches 1.0, which wraps to 0, so both start over.
    const Expect table[] = {{"sprites/a.png", 1.0f},
                            {"sprites/a.png", 0.75f},
                            {"sprites/b.png", 0.5f},
                            {"sprites/b.png", 0.25f},
                            {"sprites/a.png", 1.0f}};  // the next pass
    for (const Expect& e : table) {
        w.Frames(1);
        ASSERT_NE(face->GetSprite(), nullptr);
        EXPECT_EQ(face->GetSprite()->Path, e.sprite) << "at " << anim->StateTime();
        EXPECT_NEAR(face->GetColor().r, e.red, 1e-5f) << "at " << anim->StateTime();
        EXPECT_FLOAT_EQ(face->GetColor().a, 0.5f);
    }
    // The loop ended on a.png again, so this reads the sprite of the plain key. The pivot of 0
    // that the other key gives to b.png must not show up here.
    EXPECT_FLOAT_EQ(face->GetSprite()->Pivot.y, 0.5f) << "the plain path loads the default pivot";
}

// An animator made or woken with clips loaded long before (another scene's) asks
// for their frames again, so the back end can load them before they are due.
TEST_F(AnimationFiles, AnAnimatorAsksForItsFramesWhenItWakes) {
    folder.WritePng("sprites/a.png", 32, 32);
    folder.WritePng("sprites/b.png", 64, 32);
    folder.WriteText("anim/blink.json", R"({"length": 1, "loop": true, "tracks": [
        {"path": "", "property": "sprite", "keys": [{"t": 0, "v": "sprites/a.png"}, {"t": 0.5, "v": "sprites/b.png"}]}]})");
    folder.WriteText("anim/face.json", R"({"states": [{"name": "Blink", "clip": "anim/blink.json"}]})");
    const auto controller = Animation(w.Ctx()).LoadController("anim/face.json");
    ASSERT_NE(controller, nullptr);
    // Taking the list also empties it, so a second call straight after gets nothing. Folder parts
    // are dropped and the names sorted, so the checks depend neither on the temporary path nor on
    // the order of asking.
    auto asked = [&] {
        std::vector<const std::string*> files;
        TakeSpriteFilesAsked(w.Ctx(), files);
        std::vector<std::string> names;
        for (const std::string* f : files)
            names.push_back(std::filesystem::path(*f).filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    asked();  // what loading the clip asked for
    EXPECT_TRUE(asked().empty());

    GameObject* hidden = w.Ctx().CreateGameObject("Hidden");
    // Switched off before the Animator is added, so that attaching the controller and waking up
    // are two separate moments.
    hidden->SetActive(false);
    hidden->AddComponent<SpriteRenderer>();
    hidden->AddComponent<Animator>(controller);
    EXPECT_TRUE(asked().empty()) << "asleep, it asks for nothing";
    hidden->SetActive(true);
    EXPECT_EQ(asked(), (std::vector<std::string>{"a.png", "b.png"}));

    GameObject* other = w.Ctx().CreateGameObject("Other");
    other->AddComponent<SpriteRenderer>();
    // This object is awake from the start, but its Animator has no controller yet, so the request
    // has to come from SetController.
    other->AddComponent<Animator>()->SetController(controller);
    EXPECT_EQ(asked(), (std::vector<std::string>{"a.png", "b.png"})) << "a controller set while awake";
}

struct BadContent {
    const char* text;
    const char* fragment;
};

TEST(AnimationContent, BadClipsAreRefusedWithTheReason) {
    // Each text breaks one rule; an event at 1.5, for instance, lies past the length of 1. The
    // last is not valid JSON, because of its trailing comma, and must be reported with its line.
    const BadContent cases[] = {
        {R"({"loop": true})", "needs a \"length\""},
        {R"({"length": 0, "loop": true})", "looping clip needs a length above 0"},
        {R"({"length": 1, "tracks": [{"property": "wobble", "keys": [{"t": 0, "v": 1}]}]})",
         "unknown property \"wobble\""},
        {R"({"length": 1, "tracks": [{"property": "active", "keys": [{"t": 0, "v": 1}]}]})",
         "must be true or false"},
        {R"({"length": 1, "tracks": [{"property": "rotation", "keys": []}]})", "needs a list of keys"},
        {R"({"length": 1, "tracks": [{"property": "rotation", "keys": [{"t": -1, "v": 0}]}]})",
         "time \"t\" of 0 or more"},
        {R"({"length": 1, "events": [{"t": 1.5, "name": "Late"}]})", "between 0 and the length"},
        {R"({"length": 1, "events": [{"t": 0.5}]})", "needs a name"},
        {R"({"length": 1,})", "line 1"},
    };
    for (const BadContent& c : cases) {
        std::string error;
        EXPECT_EQ(AnimationClip::Parse(c.text, "bad", &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(AnimationContent, BadControllersAreRefusedWithTheReason) {
    const BadContent cases[] = {
        {R"({"states": []})", "needs a list of states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "needs a name of its own"},
        {R"({"defaultState": "B", "states": [{"name": "A"}]})", "defaultState names no state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z"}]})", "must name states"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A"}]})",
         "from any state needs conditions"},
        {R"({"parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Speed", "equals": 1}]}]})",
         "does not fit the parameter's type"},
        {R"({"states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Ghost"}]}]})",
         "names no parameter"},
        {R"({"parameters": [{"name": "X", "type": "colour"}], "states": [{"name": "A"}]})",
         "type must be trigger, bool, float or int"},
        {R"({"states": [{"name": "A", "clip": "anim/none.json"}]})", "clip anim/none.json cannot be loaded"},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "loop": 3}}]})", "state A: \"loop\""},
    };
    const auto noFiles = [](std::string_view) { return std::shared_ptr<const AnimationClip>(); };
    for (const BadContent& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(c.text, "bad", noFiles, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
