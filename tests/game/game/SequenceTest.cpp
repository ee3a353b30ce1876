// The game scene's sequences, played through: start-up, intro and its skip, cut
// scenes stacking over merges, game over with the replay, and retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "effects/EffectManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/DrawList.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Figures.h"
#include "game/GameHarness.h"
#include "ui/EggGameOver.h"
#include "ui/GameOverUI.h"
#include "ui/MainUI.h"
#include "ui/ScoreUI.h"

using namespace GameTest;

namespace {

float MusicVolume() { return AudioManager::Instance()->GetBGMVolume(); }

TEST(Sequence, StartUpInitialisesTheServicesOnceAndPlaysTheIntroQuietly) {
    // With false the harness leaves the scene unloaded, so the volume can be stored and the log
    // capture started before start-up runs.
    GameHarness h(3, false);
    h.Ctx().GetPrefs().SetFloat("BGMVolume", 0.8f);
    // Has to exist before LoadScene, or the lines written during start-up would be missed.
    Engine::LogCapture log;
    h.Ctx().LoadScene(Content::kGameScene);
    h.Frames(1);
    GameManager& gm = h.Gm();
    EXPECT_EQ(gm.NowGameState, EnumGameState::Intro);
    EXPECT_FALSE(gm.UICamera->ActiveSelf());
    EXPECT_TRUE(gm.LoadingDimded->GetGameObject().ActiveSelf());
    ASSERT_TRUE(h.RunUntil([&] { return gm.IsInit(); }, 300));
    EXPECT_TRUE(TitleManager::isInit());
    EXPECT_EQ(h.Ctx().GetTime().TargetFrameRate(), 60);
    // Progress store, audio, effects, in that order.
    std::vector<std::string> order;
    // Keeps just the three start-up lines and drops the rest of the log. Comparing the whole list
    // then proves both the order and that none of them came twice.
    for (const auto& l : log.Lines()) {
        if (l.Text == "SetEggDic" || l.Text == "=====AudioManager Init=====" ||
            l.Text == "=====EffectManager Init=====") {
            order.push_back(l.Text);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{
                         "SetEggDic", "=====AudioManager Init=====", "=====EffectManager Init====="}));
    EXPECT_TRUE(h.Audio().IsClipPlaying(gm.MainBGM));
    EXPECT_NEAR(MusicVolume(), 0.08f, 1e-4f) << "a tenth during the intro";
    EXPECT_FLOAT_EQ(h.Ctx().GetPrefs().GetFloat("BGMVolume", 0), 0.8f) << "the setting is untouched";

    ASSERT_TRUE(h.RunUntil([&] { return gm.NowGameState == EnumGameState::Game; }, 1200))
        << "the intro plays to its end";
    EXPECT_NEAR(MusicVolume(), 0.8f, 1e-4f);
    EXPECT_FALSE(gm.LoadingDimded->GetGameObject().ActiveSelf());
    EXPECT_TRUE(gm.UICamera->ActiveSelf());
    EXPECT_NEAR(gm.StandingObject->GetTransform().Position().x, -6.8f, 1e-3f);
    EXPECT_NEAR(gm.PuzzleObject->GetTransform().Position().y, 0.0f, 1e-3f) << "the field is in place";
    EXPECT_TRUE(gm.PuzzleObject->DeadLine->ActiveSelf());
    ASSERT_NE(gm.NowEgg, nullptr);
    EXPECT_EQ(h.Ui().ScoreUI->ScoreText->GetText(), "0");
}

TEST(Sequence, QuittingDuringTheIntroKeepsTheStoredMusicVolume) {
    std::string dir;
    {
        GameHarness h(3, false);
        dir = h.saveDir;
        h.Ctx().GetPrefs().SetFloat("BGMVolume", 0.6f);
        h.Ctx().LoadScene(Content::kGameScene);
        h.Frames(1);
        ASSERT_TRUE(h.RunUntil([&] { return h.Gm().IsInit(); }, 300));
        h.Frames(30);
        // Makes sure the volume really is lowered at the moment of quitting; otherwise the check
        // on the stored value would prove little.
        EXPECT_NEAR(MusicVolume(), 0.06f, 1e-4f);
        // Only the context goes, while the harness stays. Its end also gives up the hold on the
        // save folder, which is why the reader below can open it fully.
        h.context.reset();  // the player quits mid-intro
        Engine::Prefs reader;
        ASSERT_TRUE(reader.Open(dir));
        // Had the lowered volume been written back on the way out, this would read 0.06.
        EXPECT_FLOAT_EQ(reader.GetFloat("BGMVolume", -1), 0.6f);
    }
}

TEST(Sequence, HoldingThePointerSkipsTheIntroToTheSameLayout) {
    GameHarness h(3);
    GameManager& gm = h.Gm();
    ASSERT_TRUE(h.RunUntil([&] { return gm.IsInit(); }, 300));
    h.Frames(20);  // the dimmer is still fading in
    h.Audio().Clear();
    h.Script().HoldMouse(0);
    int frames = 0;
    // Counted by hand because the number of frames is itself checked: 1.5 seconds at 60 frames
    // each make 90, with two either way for the frames in which input and state change. The cap of
    // 200 ends the loop if the skip never comes.
    while (gm.NowGameState != EnumGameState::Game && frames < 200) {
        h.Frames(1);
        ++frames;
    }
    h.Script().ReleaseMouse(0);
    EXPECT_NEAR(frames, 90, 2) << "1.5 s of holding";
    EXPECT_EQ(h.Audio().CountPlayed("Sound_Skip"), 1);
    EXPECT_FALSE(gm.LoadingDimded->GetGameObject().ActiveSelf());
    EXPECT_NEAR(gm.StandingObject->GetTransform().Position().x, -6.8f, 1e-3f);
    EXPECT_NEAR(gm.PuzzleObject->GetTransform().Position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(MusicVolume(), 1.0f, 1e-4f);
    EXPECT_NE(gm.NowEgg, nullptr);
    // Two seconds more, in which a movement of the intro still running after the skip would carry
    // the field away from its place.
    h.Frames(120);
    EXPECT_NEAR(gm.PuzzleObject->GetTransform().Position().y, 0.0f, 1e-3f) << "and it stays there";
    EXPECT_EQ(gm.NowGameState, EnumGameState::Game);
}

// The share of its camera's view that the field's backdrop (feathers and leaves are
// in its picture) covers, drawn opaque; 0 when it is not drawn.
float BackdropCover(GameHarness& h) {
    // The draw list is built from the scene as it stands, so this judges what would be drawn and
    // not merely which objects are switched on.
    Engine::DrawList list;
    Engine::BuildDrawList(h.Ctx(), h.platform.ScreenSize(), list);
    float cover = 0.0f;
    for (const Engine::DrawPass& pass : list.Passes()) {
        const Engine::Rect& view = pass.Viewport;
        for (const Engine::DrawCommand& c : pass.Commands) {
            // A picture that is nearly see-through does not count as covering, so anything below
            // 0.99 alpha is passed over along with the other textures.
            if (c.Kind != Engine::DrawKind::Quad || c.Color.a < 0.99f ||
                !c.Texture.ends_with("sprites/field/Background.png")) {
                continue;
            }
            // The overlap is the nearer of the two right edges less the further of the two left
            // ones. For a view from 0 to 844 and a quad from -78 to 922 it is 844 - 0 = 844; when
            // the two lie apart it comes out negative.
            const float w = std::min(c.Center.x + c.Size.x * 0.5f, view.x + view.width) -
                            std::max(c.Center.x - c.Size.x * 0.5f, view.x);
            const float hgt = std::min(c.Center.y + c.Size.y * 0.5f, view.y + view.height) -
                              std::max(c.Center.y - c.Size.y * 0.5f, view.y);
            // Both sides are tested before multiplying, since two negative ones would give a
            // positive area for a quad wholly outside the view. The largest single share is kept,
            // not a sum, so a backdrop drawn twice cannot count as more than it covers.
            if (w > 0.0f && hgt > 0.0f) cover = std::max(cover, w * hgt / (view.width * view.height));
        }
    }
    return cover;
}

// On a phone-shaped screen, a finger held to skip the intro leaves the same field as
// the mouse held or the intro played out: the backdrop behind the nest is drawn.
TEST(Sequence, TheFieldsBackdropShowsHoweverTheIntroEnds) {
    struct Way {
        const char* name;
        // Left empty for the intro that plays out by itself; calling an empty std::function
        // throws, so each is tested before use.
        std::function<void(Engine::ScriptedInput&)> down, up;
    };
    const Engine::Vector2 middle{960, 540};
    const std::vector<Way> ways = {
        {"played out", nullptr, nullptr},
        {"mouse held",
         [&](Engine::ScriptedInput& s) {
             s.SetMousePosition(middle);
             s.HoldMouse(0);
         },
         [](Engine::ScriptedInput& s) { s.ReleaseMouse(0); }},
        {"finger held", [&](Engine::ScriptedInput& s) { s.TouchDown(1, middle); },
         [](Engine::ScriptedInput& s) { s.TouchUp(1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Engine::HeadlessOptions phone;
        phone.ScreenSize = {844, 390};
        GameHarness h(phone, 3);
        GameManager& gm = h.Gm();
        ASSERT_TRUE(h.RunUntil([&] { return gm.IsInit(); }, 300));
        if (way.down) way.down(h.Script());
        // One limit for all three ways, long enough for the intro to play to its end as well as
        // for the skips.
        ASSERT_TRUE(h.RunUntil([&] { return gm.NowGameState == EnumGameState::Game; }, 3000));
        if (way.up) way.up(h.Script());
        h.Frames(30);
        Engine::GameObject* backdrop = h.Ctx().Find("Background");
        ASSERT_NE(backdrop, nullptr);
        // The checks go from the object to its renderer, then to its visibility, and last to what
        // is drawn, so the first failure tells at which stage the backdrop was lost.
        EXPECT_TRUE(backdrop->ActiveInHierarchy());
        auto* look = backdrop->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(look->IsActiveAndEnabled());
        EXPECT_TRUE(look->Visible());
        EXPECT_GT(BackdropCover(h), 0.99f) << "the backdrop fills the view behind the nest";
    }
}

TEST(Sequence, ReleasingDrainsTheSkipGauge) {
    GameHarness h(3);
    GameManager& gm = h.Gm();
    ASSERT_TRUE(h.RunUntil([&] { return gm.IsInit(); }, 300));
    h.Script().HoldMouse(0);
    h.Frames(60);
    const float held = gm.IntroSkipValue();
    EXPECT_NEAR(held, 1.0f, 0.02f);
    // The gauge shows the share of the 1.5 seconds needed: one second held fills 1.0 / 1.5, about
    // two thirds.
    EXPECT_NEAR(h.Ui().MainUI->SkipGauge->FillAmount(), held / 1.5f, 1e-4f);
    h.Script().ReleaseMouse(0);
    h.Frames(30);
    // It drains as fast as it fills: 30 frames take half a second off, leaving about 0.5.
    EXPECT_NEAR(gm.IntroSkipValue(), held - 0.5f, 0.02f);
    h.Frames(60);
    // Sixty frames would take off a whole second with only about half of one left, so this also
    // shows that the value stops at 0 and does not go negative.
    EXPECT_FLOAT_EQ(gm.IntroSkipValue(), 0.0f);
    EXPECT_EQ(gm.NowGameState, EnumGameState::Intro);
}

TEST(Sequence, MergesStackCutScenesThatPauseBeneathAndResume) {
    GameHarness h(3);
    h.SkipIntro();
    HMachine& hm = *h.Gm().HMachine;
    h.Place(EnumEgg::Egg0, {-2.2f, -3.9f, 0});
    h.Place(EnumEgg::Egg0, {-1.8f, -3.9f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return hm.PlayList().size() == 1; }, 60));
    HCutScene* first = hm.PlayList()[0];
    // Two Egg0 make an Egg1, and the number in the name follows the kind that was born; the pair
    // of Egg2 further down gives 03 in the same way.
    EXPECT_EQ(first->GetGameObject().Name(), "HCutScene_01") << "the new kind's cut scene";
    EXPECT_EQ(hm.ListDic().Instances("HCutScene_01").size(), 3u) << "its pool starts with three";
    EXPECT_EQ(first->SortingOrder(), 1000);
    // Lets the first scene run a little, so the time it freezes at differs from its start and a
    // restart could be told from a resume.
    h.Frames(10);
    h.Place(EnumEgg::Egg2, {1.8f, -3.8f, 0});
    h.Place(EnumEgg::Egg2, {2.4f, -3.8f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return hm.PlayList().size() == 2; }, 60));
    HCutScene* second = hm.PlayList()[1];
    EXPECT_EQ(second->GetGameObject().Name(), "HCutScene_03");
    EXPECT_FLOAT_EQ(first->Anim()->Speed, 0.0f) << "covered: frozen";
    EXPECT_FLOAT_EQ(second->Anim()->Speed, 1.0f);
    EXPECT_EQ(first->SortingOrder(), 1000);
    // Each scene is drawn one above the scene it covers: 1000 for the first, 1001 for the second.
    // The one beneath keeps its number.
    EXPECT_EQ(second->SortingOrder(), 1001);
    // Taken once the second scene is up, so it is the time at which the first one was stopped.
    const float frozenAt = first->Anim()->StateTime();
    h.Frames(20);
    EXPECT_FLOAT_EQ(first->Anim()->StateTime(), frozenAt) << "no time passes beneath";

    ASSERT_TRUE(h.RunUntil([&] { return hm.PlayList().size() == 1; }, 1200)) << "the top one ends";
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    // The top scene ended by playing all its loops, not by being cut off.
    EXPECT_EQ(second->LoopNow(), second->LoopCount);
    EXPECT_FLOAT_EQ(first->Anim()->Speed, 1.0f) << "the one beneath resumes";
    // The first scene may already have run for a frame when the wait returns; 0.05 seconds allows
    // for three.
    EXPECT_NEAR(first->Anim()->StateTime(), frozenAt, 0.05f) << "from where it stood";
    ASSERT_TRUE(h.RunUntil([&] { return hm.PlayList().empty(); }, 1200));
}

TEST(Sequence, AWholeGameEndsReplaysItsEggsAndRetriesClean) {
    GameHarness h(9);
    h.SkipIntro();
    GameManager& gm = h.Gm();
    GameOverUI& gui = *h.Ui().GameOverUI;
    // Play: a merge leaves a cut scene and an effect behind.
    h.Place(EnumEgg::Egg1, {-1.0f, -3.9f, 0});
    h.Place(EnumEgg::Egg1, {-0.5f, -3.9f, 0});
    h.Place(EnumEgg::Egg4, {1.8f, -3.6f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return gm.HMachine->PlayList().size() == 1; }, 60));
    // Read after the merge, because a new best is stored as soon as it is passed; the retry must
    // clear the score and leave this alone.
    const int bestBefore = h.Db().GetBestScore();
    EXPECT_GT(gm.UserScore(), 0);

    // An egg rests in the dead-line zone.
    Egg* a = h.Place(EnumEgg::Egg0, {-0.2f, 3.0f, 0});
    Egg* b = h.Place(EnumEgg::Egg3, {0.5f, 3.0f, 0});
    a->Rb->GravityScale = 0;
    // Without gravity the two stay in the zone, and as different kinds they touch without merging,
    // so the line has something to end the game with.
    b->Rb->GravityScale = 0;
    ASSERT_TRUE(h.RunUntil([&] { return gm.NowGameState == EnumGameState::GameOver; }, 120));
    EXPECT_TRUE(h.Audio().IsClipPlaying(gm.GameOverBGM));
    for (Egg* e : h.Eggs().GetAllActiveEggList())
        EXPECT_FALSE(e->Rb->Simulated()) << "frozen";
    EXPECT_FLOAT_EQ(gm.HMachine->PlayList()[0]->Anim()->Speed, 0.0f) << "cut scenes frozen";
    EXPECT_TRUE(gui.GameOverAlert->ActiveSelf());
    // Taken as the game ends, before the replay starts, because the replay has to show this same
    // number of eggs.
    const size_t fieldEggs = h.Eggs().GetAllActiveEggList().size();
    EXPECT_GE(fieldEggs, 4u) << "the held egg is among them";

    // No input until the replay has ended.
    h.Script().Tap(Engine::Key::Enter);
    // Retry is tried both ways too early, by the key and by the button's own handler; either one
    // getting through would change the state from GameOver.
    gui.OnClickBtnRetry();
    h.Frames(1);
    EXPECT_EQ(gm.NowGameState, EnumGameState::GameOver);
    ASSERT_TRUE(h.RunUntil([&] { return gui.GameOverObject->ActiveSelf(); }, 300))
        << "the panel after the alert";
    EXPECT_FALSE(gui.GameOverAlert->ActiveSelf());
    int replayed = 0;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // The condition runs once for each look, so the count starts over each time; what
            // remains is the count from the look that ended the wait.
            replayed = 0;
            gui.PoolDic().ForEach(
                [&](EnumEgg, EggGameOver& e) { replayed += e.GetGameObject().ActiveSelf(); });
            // Checked at each look during the replay: the buttons must appear together with the
            // permission to use them, neither earlier nor later.
            EXPECT_EQ(gui.GameOverButtonUI->ActiveSelf(), gm.GameOverCanInput);
            return gm.GameOverCanInput;
        },
        900));
    EXPECT_EQ(static_cast<size_t>(replayed), fieldEggs) << "every field egg and the held one";
    EXPECT_TRUE(gui.GameOverButtonUI->ActiveSelf());
    // No egg was dropped by key in this test, so the sounds counted come from the replay, one for
    // each egg it shows.
    EXPECT_EQ(h.Audio().CountPlayed("Birth"), static_cast<int>(fieldEggs) + 0);
    EXPECT_EQ(gui.NowControl(), GameOverUI::EnumGameOverUI::BtnRetry);

    // Down then down stays on Title; up goes back; submit retries.
    h.Press(Engine::Key::Down);
    h.Press(Engine::Key::Down);
    EXPECT_EQ(gui.NowControl(), GameOverUI::EnumGameOverUI::BtnTitle);
    h.Press(Engine::Key::Up);
    EXPECT_EQ(gui.NowControl(), GameOverUI::EnumGameOverUI::BtnRetry);
    // The buttons stand side by side: right and left move between them as well.
    h.Press(Engine::Key::Right);
    h.Press(Engine::Key::Right);
    EXPECT_EQ(gui.NowControl(), GameOverUI::EnumGameOverUI::BtnTitle);
    h.Press(Engine::Key::Left);
    EXPECT_EQ(gui.NowControl(), GameOverUI::EnumGameOverUI::BtnRetry);
    // The same key that was ignored during the replay now works, and the selection has been
    // brought back to Retry first.
    h.Press(Engine::Key::Enter);
    EXPECT_EQ(gm.NowGameState, EnumGameState::Retry);
    EXPECT_FALSE(gm.GameOverCanInput);
    ASSERT_TRUE(h.RunUntil([&] { return gm.NowGameState == EnumGameState::Game; }, 300))
        << "the banner's end begins play";

    // Nothing of the last game is left.
    EXPECT_EQ(gm.UserScore(), 0);
    EXPECT_EQ(h.Db().GetBestScore(), bestBefore);
    EXPECT_TRUE(gm.HMachine->PlayList().empty());
    bool anyCut = false;
    // An empty play list does not prove that the scenes themselves were switched off, so the
    // pooled objects are looked at as well. The replay eggs and the effects are checked the same
    // way below.
    gm.HMachine->ListDic().ForEach(
        [&](const std::string&, HCutScene& c) { anyCut = anyCut || c.GetGameObject().ActiveSelf(); });
    EXPECT_FALSE(anyCut);
    bool anyReplay = false;
    gui.PoolDic().ForEach(
        [&](EnumEgg, EggGameOver& e) { anyReplay = anyReplay || e.GetGameObject().ActiveSelf(); });
    EXPECT_FALSE(anyReplay);
    EXPECT_FALSE(gui.GameOverObject->ActiveSelf());
    const auto active = h.Eggs().GetAllActiveEggList();
    ASSERT_EQ(active.size(), 1u) << "only the new held egg";
    // The one egg left has to be the one the manager holds, not a leftover of the last field
    // beside an empty dropper.
    EXPECT_EQ(active[0], gm.NowEgg);
    // The pick must come from the first five kinds, values 0 to 4, whatever the last game had
    // reached.
    EXPECT_LE(static_cast<int>(gm.NowEgg->EggType), 4) << "a fresh first pick";
    bool anyEffect = false;
    EffectManager::Instance()->ListDic().ForEach(
        [&](const std::string&, Effect& e) { anyEffect = anyEffect || e.GetGameObject().ActiveSelf(); });
    EXPECT_FALSE(anyEffect);
}

}  // namespace
