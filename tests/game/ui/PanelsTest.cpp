// The pause menu, the heads-up panels and the letterbox.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/CameraUtil.h"
#include "flow/Degree.h"
#include "game/GameHarness.h"
#include "ui/MainUI.h"
#include "ui/MenuUI.h"
#include "ui/MobileUI.h"
#include "ui/NextUI.h"
#include "ui/StampUI.h"

using namespace GameTest;
using Control = MenuUI::EnumMunuUIControl;

namespace {

// Fixture for a game in play: the intro is skipped and the menu is still closed when a test
// starts. Open() only presses Escape, so with the menu already open the same call closes it.
struct PauseMenu : ::testing::Test {
    GameHarness h;
    MenuUI* menu = nullptr;
    void SetUp() override {
        h.SkipIntro();
        menu = h.Ui().MenuUI;
        ASSERT_NE(menu, nullptr);
    }
    void Open() { h.Press(Engine::Key::Escape); }
};

TEST_F(PauseMenu, OpensWithTimeStoppedAndTakesNoInputWhileItGrows) {
    // Half volume, set before the menu opens, is why the label reads "50" later: opening refills
    // the sliders from the audio manager. Clearing afterwards leaves only the opening's own sounds
    // to count.
    AudioManager::Instance()->SetHVoiceVolume(0.5f);
    h.Audio().Clear();
    Open();
    GameManager& gm = h.Gm();
    EXPECT_EQ(gm.NowGameState, EnumGameState::Menu);
    EXPECT_FLOAT_EQ(h.Ctx().GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(h.Audio().CountPlayed("Sound_InGameMenuOn"), 1);
    EXPECT_EQ(h.Audio().CountPlayed("Sound_CommonButtonClick"), 0) << "the refill is silent";
    EXPECT_LT(menu->ScaleTargetTransform->LocalScale().x, 0.5f);
    // Inputs during the 0.35 s opening do nothing.
    for (Engine::Key k : {Engine::Key::Up, Engine::Key::Escape})
        h.Press(k);
    EXPECT_EQ(menu->NowControl(), Control::BtnReturn);
    EXPECT_EQ(gm.NowGameState, EnumGameState::Menu);
    // Twenty frames are 0.33 s at 60 a second; the frames already spent on the presses carry the
    // opening past its 0.35 s.
    h.Frames(20);
    EXPECT_TRUE(menu->CanInput());
    EXPECT_FLOAT_EQ(menu->ScaleTargetTransform->LocalScale().x, 1.0f);
    EXPECT_EQ(menu->HVoiceText->GetText(), "50");
    EXPECT_EQ(menu->BGMText->GetText(), "100");
    // Eggs and scaled time stand still while the menu is open.
    const double t = h.Ctx().GetTime().TimeSinceStart();
    h.Frames(30);
    EXPECT_DOUBLE_EQ(h.Ctx().GetTime().TimeSinceStart(), t);
}

TEST_F(PauseMenu, LosingTheWindowFocusInPlayOpensItAsCancelWould) {
    h.Audio().Clear();
    h.Script().LoseFocus();
    h.Frames(1);
    EXPECT_EQ(h.Gm().NowGameState, EnumGameState::Menu);
    EXPECT_FLOAT_EQ(h.Ctx().GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(h.Audio().CountPlayed("Sound_InGameMenuOn"), 1);
    // Looking away again while it is open leaves it open; Cancel still closes it.
    h.Frames(25);
    // 25 frames are about 0.42 s, past the 0.35 s opening, so this second loss reaches a menu that
    // takes input and not one still locked.
    h.Script().LoseFocus();
    h.Frames(25);
    EXPECT_EQ(h.Gm().NowGameState, EnumGameState::Menu);
    EXPECT_EQ(h.Audio().CountPlayed("Sound_InGameMenuOn"), 1);
    Open();
    h.Frames(25);
    EXPECT_EQ(h.Gm().NowGameState, EnumGameState::Game);
}

TEST(FocusLoss, ChangesNothingOutsidePlay) {
    {
        // Without SkipIntro the game is still in the intro once its set-up is done. The block
        // destroys this harness before the next one is built.
        GameHarness intro;
        ASSERT_TRUE(intro.RunUntil([&] { return intro.Gm().IsInit(); }, 600));
        ASSERT_EQ(intro.Gm().NowGameState, EnumGameState::Intro);
        intro.Script().LoseFocus();
        intro.Frames(2);
        EXPECT_EQ(intro.Gm().NowGameState, EnumGameState::Intro);
        EXPECT_EQ(intro.Audio().CountPlayed("Sound_InGameMenuOn"), 0);
    }
    GameHarness title(7, false);
    title.Ctx().LoadScene(Content::kTitleScene);
    title.Frames(30);
    title.Audio().Clear();
    title.Script().LoseFocus();
    title.Frames(30);
    EXPECT_EQ(title.Ctx().ActiveSceneBuildIndex(), Content::kTitleScene);
    EXPECT_EQ(title.Audio().Played().size(), 0u) << "no sound, no menu, no change of scene";
}

TEST_F(PauseMenu, TheCursorStopsAtTheEndsAndSlidersStepByOnePercent) {
    Open();
    h.Frames(25);
    ASSERT_TRUE(menu->CanInput());
    h.Script().Tap(Engine::Key::Up);  // BtnReturn -> HVoice
    h.Frames(1);
    EXPECT_EQ(menu->NowControl(), Control::HVoice);
    EXPECT_EQ(menu->HVoiceSliderImage->GetColor(), menu->SliderSelectColor);
    h.Press(Engine::Key::Down);
    EXPECT_EQ(menu->NowControl(), Control::BtnReturn);
    EXPECT_EQ(menu->HVoiceSliderImage->GetColor(), menu->SliderBaseColor);
    // Five presses exceed the climb from the return button through the sliders to BGM at the top,
    // so a cursor that wrapped would have come out somewhere else.
    for (int i = 0; i < 5; ++i) {
        h.Press(Engine::Key::Up);
    }
    EXPECT_EQ(menu->NowControl(), Control::BGM) << "no wrap at the top";

    // The effects slider: right at 0.5 gives 0.51, the label, the store and a click.
    menu->SESlider->SetValue(0.5f);
    h.Press(Engine::Key::Down);
    ASSERT_EQ(menu->NowControl(), Control::SE);
    h.Audio().Clear();
    h.Press(Engine::Key::Right);
    EXPECT_NEAR(menu->SESlider->Value(), 0.51f, 1e-5f);
    EXPECT_EQ(menu->SEText->GetText(), "51");
    EXPECT_NEAR(h.Ctx().GetPrefs().GetFloat("SEVolume", 0), 0.51f, 1e-5f);
    ASSERT_EQ(h.Audio().CountPlayed("Sound_CommonButtonClick"), 1);
    // The last sound carries the volume it was played at. 0.51 means the new volume was set before
    // the click; the other order would give the old one.
    EXPECT_NEAR(h.Audio().Played().back().Volume, 0.51f, 1e-5f) << "heard at the new volume";

    // The music slider at 0.004: left stops at 0, another left does nothing.
    menu->BGMSlider->SetValue(0.004f);
    h.Press(Engine::Key::Up);
    // One step down from 0.004 is -0.006, which is held at 0, so the label reads "0" and not a
    // negative number.
    h.Press(Engine::Key::Left);
    EXPECT_FLOAT_EQ(menu->BGMSlider->Value(), 0.0f);
    EXPECT_EQ(menu->BGMText->GetText(), "0");
    h.Press(Engine::Key::Left);
    EXPECT_FLOAT_EQ(menu->BGMSlider->Value(), 0.0f);
}

TEST_F(PauseMenu, HeldHorizontalRepeatsEveryTwentiethOfASecondOfRealTime) {
    Open();
    h.Frames(25);
    h.Press(Engine::Key::Up);
    ASSERT_EQ(menu->NowControl(), Control::HVoice);
    // The start has to be at least 0.11: a slider that reaches 0 takes no further steps, and the
    // difference would come out short.
    const float start = menu->HVoiceSlider->Value();
    h.Script().Hold(Engine::Key::Left);
    h.Frames(31);  // the press, then 30 frames = 0.5 s: ten repeats
    h.Script().Release(Engine::Key::Left);
    h.Frames(1);
    // One press and ten repeats of 0.01 make 0.11. The tolerance admits one repeat more or less,
    // as 0.05 s is three frames and rounding can shift a repeat by a frame. The time scale is 0
    // here, so a repeat counted in scaled time would not come.
    EXPECT_NEAR(start - menu->HVoiceSlider->Value(), 0.11f, 0.011f);
    // Vertical repeats every 0.2 s.
    h.Script().Hold(Engine::Key::Down);
    h.Frames(13);  // the press, then 0.2 s: one repeat
    h.Script().Release(Engine::Key::Down);
    EXPECT_EQ(menu->NowControl(), Control::BtnRetry);
}

TEST_F(PauseMenu, ClosingResumesTimeThenRetriesOrReturns) {
    Open();
    h.Frames(25);
    h.Press(Engine::Key::Escape);
    EXPECT_FALSE(menu->CanInput());
    // Time has to stay stopped until the closing has ended, or the game would move behind a menu
    // still on the screen.
    EXPECT_FLOAT_EQ(h.Ctx().GetTime().TimeScale(), 0.0f) << "still closing";
    h.Frames(25);
    EXPECT_FLOAT_EQ(h.Ctx().GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    EXPECT_EQ(h.Gm().NowGameState, EnumGameState::Game);

    Open();
    h.Frames(25);
    // A score other than 0 lets the last check tell a real reset from a score that was never set.
    // The button handler only starts the closing; the state turns to Retry when that has ended.
    h.Gm().SetUserScore(42);
    menu->OnClickBtnRetry();
    h.Frames(25);
    EXPECT_EQ(h.Gm().NowGameState, EnumGameState::Retry) << "the retry begins once closed";
    ASSERT_TRUE(h.RunUntil([&] { return h.Gm().NowGameState == EnumGameState::Game; }, 300));
    EXPECT_EQ(h.Gm().UserScore(), 0);
}

TEST_F(PauseMenu, TitleStopsTheMusicAndGoesThroughTheLoadingScene) {
    Open();
    h.Frames(25);
    const std::string music = h.Gm().MainBGM;
    h.Audio().Clear();
    menu->OnClickBtnTitle();
    EXPECT_EQ(h.Audio().CountPlayed("Sound_CommonButtonClick"), 1);
    h.Frames(25);
    EXPECT_FALSE(h.Audio().IsClipPlaying(music));
    // The music has stopped by the time the menu is closed, and the scene change is in effect a
    // frame later. LoadingManager then holds the number of the scene to go on to.
    h.Frames(1);
    EXPECT_EQ(h.Ctx().ActiveSceneBuildIndex(), Content::kLoadingScene);
    EXPECT_EQ(LoadingManager::nextSceneNumber(), Content::kTitleScene);
    // The bar fills in about a second, then any key lets the title in.
    ASSERT_TRUE(h.RunUntil([&] { return h.Ctx().Find("AfterLoading") != nullptr; }, 200));
    h.Script().Tap(Engine::Key::Space);
    h.Frames(2);
    EXPECT_EQ(h.Ctx().ActiveSceneBuildIndex(), Content::kTitleScene);
}

TEST(SkipGauge, FadesInOnceFadesOutFromWhereItStands) {
    GameHarness h;
    ASSERT_TRUE(h.RunUntil([&] { return h.Gm().IsInit(); }, 300));
    MainUI& ui = *h.Ui().MainUI;
    h.Gm().NowGameState = EnumGameState::Retry;  // keep the skip step out of the way
    Engine::GameObject& group = ui.SkipGroup->GetGameObject();
    ui.SetSkipGauge(0);
    EXPECT_FALSE(group.ActiveSelf());
    ui.SetSkipGauge(0.1f);
    EXPECT_TRUE(group.ActiveSelf());
    h.Frames(1);
    ui.SetSkipGauge(0.5f);
    EXPECT_FLOAT_EQ(ui.SkipGauge->FillAmount(), 0.5f);
    h.Frames(8);
    const float mid = ui.SkipGroup->Alpha();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f) << "a 0.3 s fade";
    ui.SetSkipGauge(0);
    EXPECT_FLOAT_EQ(ui.SkipGroup->Alpha(), 1.0f) << "the fade-in completes at once";
    EXPECT_TRUE(group.ActiveSelf());
    // 19 frames are 0.32 s, just over the 0.3 s fade-out. It ends at an alpha of 0.3, not 0:
    // switching the group off is what hides it, and the next fade-in starts from there.
    h.Frames(19);
    EXPECT_FALSE(group.ActiveSelf());
    EXPECT_FLOAT_EQ(ui.SkipGroup->Alpha(), 0.3f);
    ui.SetSkipGauge(0.2f);
    h.Frames(1);
    EXPECT_GT(ui.SkipGroup->Alpha(), 0.3f) << "fades in again from 0.3";
    // Clean cuts into the running fade and resets at once, with no frame run in between.
    ui.Clean();
    EXPECT_FALSE(group.ActiveSelf());
    EXPECT_FLOAT_EQ(ui.SkipGroup->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(ui.SkipGauge->FillAmount(), 0.0f);
}

TEST(HudPanels, StampsNextEggAndMobileButtons) {
    GameHarness h;
    h.SkipIntro();
    StampUI& stamps = *h.Ui().StampUI;
    h.Ctx().GetPrefs().SetInt("CheatClear", 1);
    h.Ctx().GetPrefs().SetInt("AllClear", 1);
    stamps.Init();
    EXPECT_TRUE(stamps.CheatStamp->ActiveSelf());
    EXPECT_FALSE(stamps.ClearStamp->ActiveSelf()) << "the cheat stamp wins";

    NextUI& next = *h.Ui().NextUI;
    next.SetNextEgg(EnumEgg::Egg7);
    // The second call has to hide what the first one showed, so the loop looks at each egg and not
    // just at Egg3.
    next.SetNextEgg(EnumEgg::Egg3);
    for (int k = 0; k < kEggKindCount; ++k) {
        EXPECT_EQ(next.NextEggs.Get(k)->ActiveSelf(), k == 3) << k;
    }
    next.SetSize(1.0f);
    EXPECT_NEAR(next.NextEggs.Egg2->GetTransform().LocalScale().x, 1.5376f, 1e-4f);

    GameManager& gm = h.Gm();
    Egg* held = gm.NowEgg;
    h.Ui().MobileUI->OnClickBtnFire();
    h.Frames(1);
    EXPECT_EQ(gm.NowEgg, nullptr) << "the fire button drops like Jump";
    EXPECT_TRUE(held->Falling);
}

// Window size in, expected results out. For real sizes the render height is 1920 * h / w, which
// keeps 1920 across: 1920 * 1080 / 2400 = 864. The viewport is in fractions of the window: at
// 1024x768 a 16:9 picture is 576 high, 0.75 of the window, with a bar of 0.125 above and below.
struct LetterboxCase {
    float w, h;
    int renderHeight;
    Engine::Rect viewport;
};

TEST(Letterbox, KeepsSixteenByNineWithBars) {
    const LetterboxCase cases[] = {
        {1920, 1080, 1080, {0, 0, 1, 1}},
        {2400, 1080, 864, {0.1f, 0, 0.8f, 1}},
        {1024, 768, 1440, {0, 0.125f, 1, 0.75f}},
        {0, 0, 0, {0, 0, 1, 1}},  // minimised: unchanged, no NaN
        {800, 0, 0, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CameraUtil::RenderHeight(c.w, c.h), c.renderHeight) << c.w << "x" << c.h;
        const Engine::Rect r = CameraUtil::Letterbox(c.w, c.h, {0, 0, 1, 1});
        EXPECT_NEAR(r.x, c.viewport.x, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.y, c.viewport.y, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.width, c.viewport.width, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.height, c.viewport.height, 1e-5f) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, AppliesToTheCamerasAndFollowsAResize) {
    GameHarness h;
    h.Frames(2);
    h.platform.SetScreenSize({2400, 1080});
    h.Frames(1);
    auto cams = h.Ctx().FindObjectsOfType<Engine::Camera>(true);
    ASSERT_GE(cams.size(), 2u);
    for (Engine::Camera* cam : cams)
        EXPECT_NEAR(cam->Viewport().width, 0.8f, 1e-5f);
    h.platform.SetScreenSize({0, 0});
    h.Frames(3);
    for (Engine::Camera* cam : cams)
        EXPECT_NEAR(cam->Viewport().width, 0.8f, 1e-5f);
    // A new shape is fitted afresh, not on top of the old bars.
    h.platform.SetScreenSize({1024, 768});
    // Fitting into the previous viewport, 0.8 wide, would leave bars at the sides; a width of 1
    // shows that the fit starts from the full window.
    h.Frames(1);
    for (Engine::Camera* cam : cams) {
        const Engine::Rect r = cam->Viewport();
        EXPECT_NEAR(r.x, 0.0f, 1e-5f);
        EXPECT_NEAR(r.width, 1.0f, 1e-5f);
        EXPECT_NEAR(r.y, 0.125f, 1e-5f);
        EXPECT_NEAR(r.height, 0.75f, 1e-5f);
    }
}

TEST(Helpers, DegreePlacesOnTheCircle) {
    GameHarness h(1, false);
    Engine::GameObject* obj = h.Ctx().CreateGameObject("D");
    auto* d = obj->AddComponent<Degree>();
    // Degrees run clockwise from straight up at a radius of 400: x = 400 * sin, y = 400 * cos, so
    // 90 gives (400, 0). The tolerance takes up float rounding, such as the sine of 180 degrees
    // not being exactly 0.
    const struct { float deg, x, y; } cases[] = {{0, 0, 400}, {90, 400, 0}, {180, 0, -400}};
    for (const auto& c : cases) {
        d->Deg = c.deg;
        d->SetDegreePos();
        EXPECT_NEAR(obj->GetTransform().LocalPosition().x, c.x, 1e-2f) << c.deg;
        EXPECT_NEAR(obj->GetTransform().LocalPosition().y, c.y, 1e-2f) << c.deg;
    }
}

}  // namespace
