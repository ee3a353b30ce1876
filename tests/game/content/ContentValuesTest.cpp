// Damaged content numbers: each is refused with an error naming the file, the key
// and the value, the default is used, and the game starts and plays.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "content/Kit.h"
#include "effects/EffectManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameHarness.h"
#include "ui/GameOverUI.h"

using namespace GameTest;
using Engine::Json;

namespace {

// The file with the value at `path` (keys, then an optional array index) replaced.
Json With(Json file, const std::vector<std::string>& path, Json value, std::size_t depth = 0) {
    if (depth + 1 == path.size()) {
        file.Set(path[depth], std::move(value));
        return file;
    }
    file.Set(path[depth], With(file.Get(path[depth]), path, std::move(value), depth + 1));
    return file;
}

// Every number of the tree turned into `value`.
Json AllNumbers(const Json& tree, double value) {
    if (tree.IsNumber()) return Json(value);
    if (tree.IsArray()) {
        Json out = Json::MakeArray();
        for (const Json& item : tree.Items())
            out.Push(AllNumbers(item, value));
        return out;
    }
    if (tree.IsObject()) {
        Json out = Json::MakeObject();
        for (const auto& [key, item] : tree.Members())
            out.Set(key, AllNumbers(item, value));
        return out;
    }
    return tree;
}

// Starts the game on the patched content, skips the intro and drops a few eggs.
void PlaysOn(GameHarness& h) {
    h.Ctx().LoadScene(Content::kGameScene);
    h.Frames(1);
    h.SkipIntro();
    ASSERT_EQ(h.Gm().NowGameState, EnumGameState::Game);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(
            h.RunUntil([&] { return h.Gm().NowEgg != nullptr && !h.Gm().WaitingEggCollision(); }, 900));
        h.Press(Engine::Key::Space);
    }
    // And a merge, with its score, sound and effect (of a kind no drop gives).
    h.Place(EnumEgg::Egg6, {-0.5f, 0.0f, 0});
    h.Place(EnumEgg::Egg6, {0.5f, 0.0f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return h.ActiveEggs(EnumEgg::Egg6) == 0; }, 120));
}

TEST(ContentValues, AValueOutsideItsRangeIsNamedAndTheDefaultIsUsed) {
    struct Case {
        const char* file;
        std::vector<std::string> path;
        Json value;
        const char* named;  // how the error names the key
    };
    const Case cases[] = {
        {"data/game.json", {"eggs", "angularDamping"}, Json(-1.0), "eggs.angularDamping is -1"},
        {"data/game.json", {"eggs", "linearDamping"}, Json(-0.5), "eggs.linearDamping is -0.5"},
        {"data/game.json", {"eggs", "baseDiameter"}, Json(1e39), "eggs.baseDiameter is 1E+39"},
        {"data/game.json", {"gravity"}, Json(Json::ArrayType{Json(0), Json(1e39)}), "gravity[1] is 1E+39"},
        {"data/game.json", {"field", "floorY"}, Json("low"), "field.floorY is the text \"low\""},
        {"data/game.json", {"dropper", "y"}, Json(1e308), "dropper.y is 1E+308"},
        {"data/game.json", {"effects", "merge", "burst"}, Json(1e9), "effects.merge.burst is 1000000000"},
        {"data/game.json", {"cutScenes", "loopCount"}, Json(2.5), "cutScenes.loopCount is 2.5"},
        {"data/database.json", {"outfits"}, Json(2147483647), "outfits is 2147483647"},
        {"data/database.json",
         {"EggMergeScore"},
         Json(Json::ArrayType{Json(1), Json(INT_MAX)}),
         "EggMergeScore[1] is 2147483647"},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.file) + ": " + c.named;
        SCOPED_TRACE(where);
        GameHarness h(9, false);
        Content::SetData(h.Ctx(), c.file, With(Content::Data(h.Ctx(), c.file), c.path, c.value));
        Engine::LogCapture log;
        PlaysOn(h);
        EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, where)) << [&] {
            std::string all;
            for (const auto& l : log.Lines())
                all += l.Text + "\n";
            return all;
        }();
    }
}

TEST(ContentValues, TheDefaultsReplaceTheRefusedValues) {
    GameHarness h(9, false);
    Json game = Content::Data(h.Ctx(), "data/game.json");
    game = With(game, {"eggs", "angularDamping"}, Json(-3.0));
    game = With(game, {"effects", "merge", "burst"}, Json(1e9));
    Content::SetData(h.Ctx(), "data/game.json", game);
    Json db = Content::Data(h.Ctx(), "data/database.json");
    Content::SetData(h.Ctx(), "data/database.json", With(db, {"outfits"}, Json(2147483647)));
    PlaysOn(h);
    EXPECT_EQ(h.Eggs().GetEgg(EnumEgg::Egg9)->Rb->AngularDamping, 0.5f);
    EXPECT_EQ(h.Db().ClothesAnimator.size(), 1u) << "one outfit, not two billion";
    // A merge with the refused burst shows the default burst, within the system's limit.
    h.Place(EnumEgg::Egg1, {-0.3f, -3.8f, 0});
    h.Place(EnumEgg::Egg1, {0.3f, -3.8f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return h.ActiveEggs(EnumEgg::Egg2) == 1; }, 60));
    std::size_t most = 0;
    for (Engine::ParticleSystem* ps : h.Ctx().FindObjectsOfType<Engine::ParticleSystem>())
        most = std::max(most, ps->Particles().size());
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 48u);
}

TEST(ContentValues, EveryNumberAtTheLimitOfADoubleStillPlays) {
    for (const char* file : {"data/game.json", "data/database.json"}) {
        SCOPED_TRACE(file);
        GameHarness h(9, false);
        Content::SetData(h.Ctx(), file, AllNumbers(Content::Data(h.Ctx(), file), 1e308));
        Engine::LogCapture log;
        PlaysOn(h);
        EXPECT_GT(log.Count(Engine::LogLevel::Error), 0u);
    }
}

// Where every number of the tree sits, as an error names it: "key.key[index]".
void NumberPaths(const Json& tree, const std::string& at, std::vector<std::string>& out) {
    if (tree.IsNumber()) out.push_back(at);
    if (tree.IsArray()) {
        for (std::size_t i = 0; i < tree.Size(); ++i)
            NumberPaths(tree[i], at + "[" + std::to_string(i) + "]", out);
    }
    if (tree.IsObject()) {
        for (const auto& [key, item] : tree.Members())
            NumberPaths(item, at.empty() ? key : at + "." + key, out);
    }
}

// Every number of the tree turned into a text.
Json AllNumbersAsText(const Json& tree) {
    if (tree.IsNumber()) return Json("x");
    Json out = tree;
    if (tree.IsArray()) {
        out = Json::MakeArray();
        for (const Json& item : tree.Items())
            out.Push(AllNumbersAsText(item));
    } else if (tree.IsObject()) {
        out = Json::MakeObject();
        for (const auto& [key, item] : tree.Members())
            out.Set(key, AllNumbersAsText(item));
    }
    return out;
}

TEST(ContentValues, EveryNumberTheGameShipsIsReadAndChecked) {
    // A key the game never reads takes any value unnoticed: each one, turned into
    // a text, must be named by the play that reads it.
    for (const char* file : {"data/game.json", "data/database.json", "data/gallery.json"}) {
        SCOPED_TRACE(file);
        GameHarness h(9, false);
        std::vector<std::string> paths;
        NumberPaths(Content::Data(h.Ctx(), file), "", paths);
        ASSERT_FALSE(paths.empty());
        Content::SetData(h.Ctx(), file, AllNumbersAsText(Content::Data(h.Ctx(), file)));
        Engine::LogCapture log;
        if (std::string(file) == "data/gallery.json") {
            h.Ctx().LoadScene(Content::kGalleryScene);
            h.Frames(3);
        } else {
            PlaysOn(h);
            h.Ui().GameOverUI->SetUI(true);  // the game-over screen reads its own numbers
            h.Frames(120);
        }
        for (const std::string& path : paths) {
            EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error,
                                          std::string(file) + ": " + path + " is the text \"x\""))
                << path << " is never read or never checked";
        }
    }
}

TEST(ContentValues, TheScoreStopsAtTheIntLimit) {
    GameHarness h(9);
    h.SkipIntro();
    h.Db().EggMergeScore.assign(kEggKindCount, INT_MAX);
    h.Gm().SetUserScore(INT_MAX - 5);
    h.Place(EnumEgg::Egg1, {-0.3f, -3.8f, 0});
    h.Place(EnumEgg::Egg1, {0.3f, -3.8f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return h.ActiveEggs(EnumEgg::Egg2) == 1; }, 60));
    EXPECT_EQ(h.Gm().UserScore(), INT_MAX);
}

}  // namespace
