// The game controller's sequences: start-up, intro, game over and retry.
#include "audio/AudioManager.h"
#include "cutscene/HMachine.h"
#include "effects/EffectManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/Egg.h"
#include "game/EggMachine.h"
#include "game/Figures.h"
#include "game/GameManager.h"
#include "store/Database.h"
#include "title/TitleManager.h"
#include "ui/GameOverUI.h"
#include "ui/MainUI.h"
#include "ui/MobileUI.h"
#include "ui/RetryUI.h"
#include "ui/StampUI.h"
#include "ui/UIManager.h"

namespace Tovarin::Nestfall {
namespace {

// World x where the standing figure waits during play. Intro slides it here and SetEndIntroGame
// places it here directly, so both ways end at the same spot.
constexpr float kStandingX = -6.8f;

// Keeps the object's height but sets its depth to 0. A null object is skipped, so callers can pass
// optional scene objects unchecked.
void SetWorldX(Engine::GameObject* obj, float x) {
    if (obj == nullptr) return;
    Engine::Transform& t = obj->GetTransform();
    const Engine::Vector3 p = t.Position();
    t.SetPosition({x, p.y, 0.0f});
}

}  // namespace

// Start-up runs in a fixed order: managers, the two machines, then the UI, with each awaited step
// finishing before the next begins. It does not return to a caller to start the intro but awaits
// Intro as its own last step.
Engine::Routine GameManager::InitRoutine() {
    Database* db = Database::Instance();
    const int outfit = db != nullptr ? db->GetEquipClothes() : 0;
    if (db != nullptr && StandingObject != nullptr && StandingObject->Anim != nullptr) {
        StandingObject->Anim->SetController(db->GetClothesAniamtor(outfit));
    }
    AudioManager* audio = AudioManager::Instance();
    if (audio != nullptr && audio->MusicSource() != nullptr) audio->BGMStop();

    NowGameState = EnumGameState::Intro;
    if (UICamera != nullptr) UICamera->SetActive(false);
    if (LoadingDimded != nullptr) {
        // A fade of zero length, completed at once, makes the dimmer opaque before it is shown, so
        // the scene stays covered while the loading below runs.
        Tweens(GetContext()).Fade(*LoadingDimded, 1.0f, 0.0f).Complete();
        LoadingDimded->GetGameObject().SetActive(true);
    }
    if (LoadingDimdedText != nullptr) LoadingDimdedText->SetActive(true);

    // The flag lives outside this object, so a later game scene in the same run skips these loads.
    // It is set after the last of them has been awaited.
    if (!TitleManager::isInit()) {
        GetContext().GetTime().SetTargetFrameRate(60);
        if (db != nullptr) {
            co_await db->InitRoutine();
        }
        if (audio != nullptr) {
            co_await audio->InitRoutine();
        }
        if (EffectManager* effects = EffectManager::Instance()) {
            co_await effects->InitRoutine();
        }
        TitleManager::isInit() = true;
    }

    // The member has the same name as its type, so the type must be written with its namespace
    // here and for the egg machine below.
    HMachine = GetGameObject().GetComponentInChildren<Nestfall::HMachine>(true);
    if (HMachine != nullptr) {
        co_await HMachine->InitRoutine();
    }
    EggMachine = GetGameObject().GetComponentInChildren<Nestfall::EggMachine>(true);
    if (EggMachine != nullptr) {
        co_await EggMachine->InitRoutine();
    }
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr) {
        co_await ui->InitRoutine();
    }

    // Uses the outfit number read at the top, so the game-over figure wears the same outfit as the
    // standing one.
    if (db != nullptr && ui != nullptr && ui->GameOverUI != nullptr &&
        ui->GameOverUI->GameOverStanding != nullptr && ui->GameOverUI->GameOverStanding->Anim != nullptr) {
        ui->GameOverUI->GameOverStanding->Anim->SetController(db->GetClothesGameOverAniamtor(outfit));
    }

    // The intro plays the music at a tenth. Only the playing volume is lowered: the
    // stored setting stays the player's, even if the game is quit mid-intro.
    if (audio != nullptr) {
        originBgmVolume = audio->GetBGMVolume();
        audio->SetBGMPlaybackVolume(originBgmVolume * 0.1f);
        audio->SetBGM(MainBGM);
    }
    // Set before the intro starts, so it means the loading is done, not that play has begun.
    isInit = true;
    co_await Intro();
}

// Alternates tweens, which end by time, with waits on flags that the figures' animations raise.
// The state stays at Intro throughout; EndIntro(true) at the end lays out the field and starts
// play.
Engine::Routine GameManager::Intro() {
    if (StandingObject != nullptr) {
        StandingObject->GetGameObject().SetActive(true);
        SetWorldX(&StandingObject->GetGameObject(), 0.0f);
    }
    if (PuzzleObject != nullptr) {
        PuzzleObject->GetGameObject().SetActive(false);
        PuzzleObject->SetUI(false);
    }
    if (LoadingDimdedText != nullptr) LoadingDimdedText->SetActive(false);
    if (LoadingDimded != nullptr) {
        Engine::Image* dimmer = LoadingDimded;
        tw = Tweens(GetContext())
                 .Fade(*LoadingDimded, 0.0f, 3.5f)
                 .SetEase(Engine::Ease::Linear)
                 .OnComplete([dimmer] { dimmer->GetGameObject().SetActive(false); });
        co_await tw;
    }

    if (StandingObject != nullptr) StandingObject->SetTrigger("Intro");
    // Cleared right before the wait, so a flag left up by an earlier event cannot end it at once.
    // The two waits further down do the same.
    TriggerStandingJumpInto = false;
    co_await Engine::WaitUntil{[this] { return TriggerStandingJumpInto; }};

    if (StandingObject != nullptr) {
        tw = Tweens(GetContext()).MoveX(StandingObject->GetTransform(), kStandingX, 2.0f);
        co_await tw;
    }

    if (PuzzleObject != nullptr) {
        PuzzleObject->GetGameObject().SetActive(true);
        PuzzleObject->SetUI(false);
        PuzzleObject->SetTrigger("JumpInto");
    }
    TriggerPuzzleJumpInto = false;
    co_await Engine::WaitUntil{[this] { return TriggerPuzzleJumpInto; }};

    if (StandingObject != nullptr) StandingObject->SetTrigger("IntroEnd");
    TriggerStandingIntroEnd = false;
    co_await Engine::WaitUntil{[this] { return TriggerStandingIntroEnd; }};

    EndIntro(true);
}

// Puts the scene into its opening layout with absolute values, so it does not matter how far the
// intro got or what the last game left behind. It neither changes the game state nor hands out an
// egg; EndIntro does that.
void GameManager::SetEndIntroGame() {
    if (LoadingDimded != nullptr) LoadingDimded->GetGameObject().SetActive(false);
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr && ui->MainUI != nullptr) ui->MainUI->Clean();
    if (StandingObject != nullptr) {
        StandingObject->GetGameObject().SetActive(true);
        SetWorldX(&StandingObject->GetGameObject(), kStandingX);
        StandingObject->SetBool("Loop", true);
    }
    if (PuzzleObject != nullptr) {
        PuzzleObject->GetGameObject().SetActive(true);
        PuzzleObject->SetUI(true);
        PuzzleObject->SetAnim(false);
    }
    SetWorldX(PlayerTentacle, 0.0f);
    if (UICamera != nullptr) UICamera->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) {
        // Zero or more means the intro's lowered volume is still to be undone, and a player's
        // setting of 0 counts too. After an intro with a setting of 0.5, which played at 0.05, 0.5
        // is put back and the field becomes -1. On a retry the field is already -1, so the main
        // music is set again in place of the game-over music.
        if (originBgmVolume >= 0.0f) {
            audio->SetBGMVolume(originBgmVolume);
            originBgmVolume = -1.0f;
        } else {
            audio->SetBGM(MainBGM);
        }
    }
    beatBestScore = false;
    SetUserScore(0);
}

// Starts play. Pass true when the field still needs its opening layout, false when SetEndIntroGame
// has already run, as in a retry.
void GameManager::EndIntro(bool set) {
    if (set) SetEndIntroGame();
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr) {
        if (ui->MobileUI != nullptr) ui->MobileUI->SetUI(true);
        if (ui->StampUI != nullptr) ui->StampUI->Init();
    }
    NowGameState = EnumGameState::Game;
    // The last game's egg and its pending drop are forgotten before SetNowEgg, so the new game
    // begins with neither.
    NowEgg = nullptr;
    waitingEggCollision = false;
    SetNowEgg();
}

void GameManager::GameOver() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGM(GameOverBGM);
    GameOverCanInput = false;
    if (HMachine != nullptr) HMachine->PauseAll();
    if (EggMachine != nullptr) EggMachine->StopAllEggs();
    NowGameState = EnumGameState::GameOver;
    // One main sequence runs at a time: one still going is stopped first, or both would steer the
    // same state.
    if (mainRoutine.IsRunning()) StopRoutine(mainRoutine);
    mainRoutine = StartRoutine(GameOverRoutine());
}

// Each step waits for the one before: the alert slides, the panel drops in, the figure acts, the
// eggs are shown, then the buttons appear. GameOverCanInput stays false until the last line.
Engine::Routine GameManager::GameOverRoutine() {
    UIManager* ui = UIManager::Instance();
    Nestfall::GameOverUI* gui = ui != nullptr ? ui->GameOverUI : nullptr;
    if (gui == nullptr) co_return;
    Engine::TweenManager& tweens = Tweens(GetContext());

    gui->SetAlert(true);
    if (gui->GameOverAlertText != nullptr) {
        co_await tweens.MoveLocalX(gui->GameOverAlertText->GetTransform(), -1220.0f, 2.0f)
            .SetEase(Engine::Ease::OutSine);
    }
    gui->SetAlert(false);
    gui->SetUI(true);
    if (gui->GameOverObject != nullptr) {
        co_await tweens.MoveLocalY(gui->GameOverObject->GetTransform(), 0.0f, 2.0f)
            .SetEase(Engine::Ease::OutSine);
    }

    // Lowered before the action starts, so the wait below answers to this action and not to one
    // from an earlier game over.
    TriggerGameOverStandingActionEnd = false;
    if (gui->GameOverStanding != nullptr) gui->GameOverStanding->SetBool("Action", true);
    co_await Engine::WaitUntil{[this] { return TriggerGameOverStandingActionEnd; }};

    // Gathers the eggs still active on the field; without an egg machine the list is empty. It is
    // handed over by move, so it must not be used after the call.
    std::vector<Egg*> list;
    if (EggMachine != nullptr) list = EggMachine->GetAllActiveEggList();
    co_await gui->BirthRoutine(std::move(list));

    gui->SetBtnUI(true);
    GameOverCanInput = true;
}

// Clears the field and shows the retry screen but does not start play. That takes two later calls,
// in this order: RetryAnimMiddle resets the layout and score, then RetryAnimEnd switches to the
// Game state and sets up the first egg.
void GameManager::Retry() {
    NowGameState = EnumGameState::Retry;
    if (EffectManager* effects = EffectManager::Instance()) effects->CleanGame();
    if (EggMachine != nullptr) EggMachine->Retry();
    if (HMachine != nullptr) HMachine->Retry();
    GameOverCanInput = false;
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr) {
        if (ui->GameOverUI != nullptr) ui->GameOverUI->Retry();
        if (ui->RetryUI != nullptr) ui->RetryUI->SetUI(true);
    }
}

void GameManager::RetryAnimMiddle() { SetEndIntroGame(); }

// Passes false because RetryAnimMiddle has already done the layout; doing it again would set the
// music and the score a second time.
void GameManager::RetryAnimEnd() { EndIntro(false); }

}  // namespace Tovarin::Nestfall
