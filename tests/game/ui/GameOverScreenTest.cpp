// The game-over screen as a player sees it: the pile of replayed eggs inside the
// panel, the play's display set aside, the scores on the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/GameHarness.h"
#include "ui/EggGameOver.h"
#include "ui/GameOverUI.h"

using namespace GameTest;

namespace {

// One pile to replay: how many eggs of each kind, with a name that marks its failures in the test
// output.
struct Mix {
    const char* name;
    std::vector<std::pair<EnumEgg, int>> eggs;
};

// The panel as it stands once slid in: its picture's world rectangle.
Engine::Rect PanelRect(GameOverUI& gui) {
    // The picture is on the first child of the panel object, not on the object itself, so a change
    // in the order of the children would measure something else.
    auto* look = gui.GameOverObject->GetTransform()
                     .GetChild(0)
                     ->GetGameObject()
                     .GetComponent<Engine::SpriteRenderer>();
    const Engine::Vector2 size = look->WorldSize();
    const Engine::Vector3 c = look->GetTransform().Position();
    // Turns centre and size into a rectangle that starts at its lowest x and y. A picture 4 by 6
    // centred on (1, 0) gives x -1, y -3, width 4 and height 6.
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

TEST(GameOverScreen, EveryPileComesToRestInsideThePanel) {
    const std::vector<Mix> mixes = {
        {"a full field of 150 eggs",
         {{EnumEgg::Egg0, 40},
          {EnumEgg::Egg1, 35},
          {EnumEgg::Egg2, 30},
          {EnumEgg::Egg3, 20},
          {EnumEgg::Egg4, 12},
          {EnumEgg::Egg5, 8},
          {EnumEgg::Egg6, 4},
          {EnumEgg::Egg7, 1}}},
        {"one of every kind, the top kind included",
         {{EnumEgg::Egg0, 1},
          {EnumEgg::Egg1, 1},
          {EnumEgg::Egg2, 1},
          {EnumEgg::Egg3, 1},
          {EnumEgg::Egg4, 1},
          {EnumEgg::Egg5, 1},
          {EnumEgg::Egg6, 1},
          {EnumEgg::Egg7, 1},
          {EnumEgg::Egg8, 1},
          {EnumEgg::Egg9, 1},
          {EnumEgg::Egg10, 1}}},
        {"a few small eggs keep their size", {{EnumEgg::Egg0, 3}, {EnumEgg::Egg2, 2}}},
    };
    // Each pile gets a game of its own, so no eggs from the last one are left in the pool.
    for (const Mix& mix : mixes) {
        SCOPED_TRACE(mix.name);
        GameHarness h(4);
        h.SkipIntro();
        GameOverUI& gui = *h.Ui().GameOverUI;
        // The replay reads only the kinds of the field's eggs.
        std::vector<Egg*> list;
        for (const auto& [kind, count] : mix.eggs) {
            for (int i = 0; i < count; ++i)
                list.push_back(h.Eggs().GetEgg(kind));
        }
        gui.SetUI(true);
        // Puts the panel at its final place at once instead of waiting for the slide. This comes
        // before the fit is measured and the eggs are born, so both use the resting panel.
        gui.GameOverObject->GetTransform().SetLocalPosition({0, 0, 0});
        const float fit = gui.PileFit(list);
        gui.StartRoutine(gui.BirthRoutine(list));
        // The run grows with the pile: 6 frames an egg plus 300 to settle. That is 1200 frames for
        // 150 eggs and 330 for 5.
        h.Frames(static_cast<int>(list.size()) * 6 + 300);

        const Engine::Rect panel = PanelRect(gui);
        int shown = 0;
        gui.PoolDic().ForEach([&](EnumEgg, EggGameOver& egg) {
            // The pool also holds eggs that are not in use, and their positions mean nothing.
            if (!egg.GetGameObject().ActiveSelf()) return;
            ++shown;
            const Engine::Vector3 p = egg.GetTransform().Position();
            // The collider's radius is in the egg's own scale, so it is multiplied by the world
            // scale. A radius of 0.5 at scale 0.8 reaches 0.4 from the centre, and that edge must
            // be inside the panel.
            const float r = egg.GetGameObject().GetComponent<Engine::CircleCollider2D>()->Radius *
                            egg.GetTransform().LossyScale().x;
            EXPECT_GE(p.x - r, panel.x) << ToString(egg.EggType);
            EXPECT_LE(p.x + r, panel.x + panel.width) << ToString(egg.EggType);
            EXPECT_GE(p.y - r, panel.y) << ToString(egg.EggType);
            EXPECT_LE(p.y + r, panel.y + panel.height) << ToString(egg.EggType);
        });
        // Without this count, a replay that showed too few eggs would pass the edge checks.
        EXPECT_EQ(shown, static_cast<int>(list.size()));
        // Splits the piles by size: the 5 small eggs must not be shrunk, while the piles of 11 and
        // 150 must be.
        if (list.size() < 10) {
            EXPECT_FLOAT_EQ(fit, 1.0f);
        } else {
            EXPECT_LT(fit, 1.0f);
        }
    }
}

TEST(GameOverScreen, SetsPlayAsideAndShowsTheScoresWithANewBestMark) {
    GameHarness h(4);
    h.SkipIntro();
    GameManager& gm = h.Gm();
    GameOverUI& gui = *h.Ui().GameOverUI;
    // Set before the screen opens, because SetUI takes the score, compares it with the best and
    // fills the texts.
    gm.SetUserScore(1234);
    gui.SetUI(true);
    // A second for the fades: the dimmer comes up and the play display goes to nothing.
    h.Frames(60);
    EXPECT_TRUE(gui.Dimmer->GetGameObject().ActiveSelf());
    EXPECT_GT(gui.Dimmer->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(gui.PlayHud->Alpha(), 0.0f);
    EXPECT_FALSE(gui.PlayHud->BlocksRaycasts) << "the hidden joystick takes no touch";
    EXPECT_EQ(gui.FinalScoreText->GetText(), "1,234");
    EXPECT_EQ(gui.BestScoreText->GetText(), "1,234");
    EXPECT_TRUE(gui.NewBestMark->ActiveSelf());

    // The next game stays under that best: no mark.
    gui.Retry();
    // No frame runs after Retry, so the display must be back at once and not through a fade.
    EXPECT_FALSE(gui.Dimmer->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(gui.PlayHud->Alpha(), 1.0f);
    // Called directly, since no frames run here to bring the retry animation to its middle.
    gm.RetryAnimMiddle();
    gm.SetUserScore(40);
    gui.SetUI(true);
    // Read without a frame in between: the texts and the mark have to be right as soon as SetUI
    // returns. 40 is under 1,234, so the best stays.
    EXPECT_EQ(gui.FinalScoreText->GetText(), "40");
    EXPECT_EQ(gui.BestScoreText->GetText(), "1,234");
    EXPECT_FALSE(gui.NewBestMark->ActiveSelf());
}

}  // namespace
