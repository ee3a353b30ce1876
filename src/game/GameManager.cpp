#include "game/GameManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/AudioManager.h"
#include "common/KeyRepeat.h"
#include "common/ManagerLookup.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "game/Egg.h"
#include "game/EggMachine.h"
#include "store/Database.h"
#include "ui/GameOverUI.h"
#include "ui/MainUI.h"
#include "ui/MenuUI.h"
#include "ui/MobileUI.h"
#include "ui/NextUI.h"
#include "ui/ScoreUI.h"
#include "ui/UIManager.h"

namespace Tovarin::Nestfall {

namespace {

MenuUI* PauseMenu() {
    UIManager* ui = UIManager::Instance();
    return ui != nullptr ? ui->MenuUI : nullptr;
}

}  // namespace

GameManager* GameManager::Instance() { return FindManager<GameManager>("GameManager"); }

void GameManager::Awake() {
    if (!ClaimInstance(this, false)) return;
    mainRoutine = StartRoutine(InitRoutine());
}

Engine::EventSystem* GameManager::MyEventSystem() { return SceneEventSystem(GetContext(), myEventSystem); }

void GameManager::Update() {
    if (!isInit) return;
    switch (NowGameState) {
        case EnumGameState::Intro: IntroSkipStep(); break;
        case EnumGameState::Game:
            if (!Menu()) {
                ReturnEggsOutsideField();
                LimitDropWait();
                Movement();
                NowEggMovement();
                Fire();
            }
            break;
        case EnumGameState::Menu: MenuInput(); break;
        case EnumGameState::GameOver:
            if (!GameOverCanInput) return;  // the pulses wait for a later step
            GameOverInput();
            break;
        case EnumGameState::Retry: break;
    }
    MobilePressFireTrigger = false;
    MobilePressMenuTrigger = false;
}

void GameManager::IntroSkipStep() {
    // A desktop player holds a key or the pad's A as a phone player holds a finger.
    const Engine::Input& input = GetContext().GetInput();
    const bool held = input.GetMouseButton(0) || input.GetButton("Jump") || input.GetButton("Submit");
    const float dt = GetContext().GetTime().DeltaTime();
    UIManager* ui = UIManager::Instance();
    Nestfall::MainUI* mainUI = ui != nullptr ? ui->MainUI : nullptr;
    if (held) {
        introSkipValueNow += dt;
        if (introSkipValueNow > introSkipThreshold) introSkipValueNow = introSkipThreshold;
        const float fraction = introSkipValueNow / introSkipThreshold;
        if (mainUI != nullptr) mainUI->SetSkipGauge(fraction);
        if (fraction >= 1.0f) {
            if (tw.IsActive()) tw.Complete();
            StopRoutine(mainRoutine);
            EndIntro(true);
            introSkipValueNow = 0.0f;
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlayOneShot(ToString(EnumUISound::SoundSkip));
            }
        }
    } else {
        introSkipValueNow = std::max(introSkipValueNow - dt, 0.0f);
        if (mainUI != nullptr) mainUI->SetSkipGauge(introSkipValueNow / introSkipThreshold);
    }
}

bool GameManager::Menu() {
    const Engine::Input& input = GetContext().GetInput();
    // A player who switches to another window is away: pause as "Cancel" would.
    if (!input.GetButtonDown("Cancel") && !MobilePressMenuTrigger && !input.FocusLost()) return false;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOneShot(ToString(EnumUISound::SoundInGameMenuOn));
    }
    if (MenuUI* menu = PauseMenu()) menu->SetUI(true, nullptr);
    NowGameState = EnumGameState::Menu;
    return true;
}

void GameManager::SendMenuCode(int code) {
    if (MenuUI* menu = PauseMenu()) menu->InputAction(code);
}

void GameManager::MenuInput() {
    const Engine::Input& input = GetContext().GetInput();
    if (input.GetButtonDown("Cancel") || MobilePressMenuTrigger) {
        if (MenuUI* menu = PauseMenu()) menu->OnClickBtnReturnGame();
        return;
    }
    const float real = GetContext().GetTime().UnscaledDeltaTime();
    if (int code = RepeatCode(input, "Vertical", verticalThresdhold, 0.2f, real, 8, 2)) {
        SendMenuCode(code);
    }
    if (int code = RepeatCode(input, "Horizontal", horizontalThresdhold, 0.05f, real, 6, 4)) {
        SendMenuCode(code);
    }
}

void GameManager::GameOverInput() {
    const Engine::Input& input = GetContext().GetInput();
    int code = 0;
    if (input.GetButtonDown("Vertical")) {
        const float raw = input.GetAxisRaw("Vertical");
        code = raw > 0.0f ? 8 : (raw < 0.0f ? 2 : 0);
    }
    // The buttons stand side by side: left and right move between them too.
    if (code == 0 && input.GetButtonDown("Horizontal")) {
        const float raw = input.GetAxisRaw("Horizontal");
        code = raw > 0.0f ? 6 : (raw < 0.0f ? 4 : 0);
    }
    if (code == 0) return;
    verticalThresdhold = 0.0f;
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr && ui->GameOverUI != nullptr) ui->GameOverUI->InputAction(code);
}

void GameManager::Movement() {
    if (PlayerTentacle == nullptr) return;
    UIManager* ui = UIManager::Instance();
    Engine::Joystick* stick = ui != nullptr && ui->MobileUI != nullptr ? ui->MobileUI->JoyStick : nullptr;
    float value = stick != nullptr ? stick->Horizontal() : 0.0f;
    // On a desktop the keys and the pad aim as the on-screen stick does; the stick wins
    // while it is held.
    if (value == 0.0f) value = GetContext().GetInput().GetAxisRaw("Horizontal");
    if (value == 0.0f) return;
    Engine::Transform& t = PlayerTentacle->GetTransform();
    const float x = t.Position().x;
    float direction = 0.0f;
    if (value > 0.0f) {
        if (x >= XLimitR) return;
        direction = 1.0f;
    } else {
        if (x <= XLimitL) return;
        direction = -1.0f;
    }
    // Along the dropper's own x axis (its rotation, not its scale).
    const float step = direction * GetContext().GetTime().DeltaTime() * PlayerSpeed;
    const float angle = t.Rotation() * Engine::kDegToRad;
    Engine::Vector3 next = t.Position() + Engine::Vector3{std::cos(angle) * step, std::sin(angle) * step, 0};
    // A long frame must not carry the dropper past its limit into the post.
    if (direction > 0.0f) next.x = std::min(next.x, XLimitR);
    if (direction < 0.0f) next.x = std::max(next.x, XLimitL);
    t.SetPosition(next);
}

void GameManager::NowEggMovement() {
    if (NowEgg != nullptr && FirePoint != nullptr) NowEgg->SetEgg(FirePoint->Position());
}

void GameManager::Fire() {
    if (waitingEggCollision || NowEgg == nullptr) return;
    if (!GetContext().GetInput().GetButtonDown("Jump") && !MobilePressFireTrigger) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot("Birth");
    waitingEggCollision = true;
    dropWaitSeconds = 0.0f;
    Egg* egg = NowEgg;
    NowEgg = nullptr;
    Engine::Vector3 at = FirePoint != nullptr ? FirePoint->Position() : Engine::Vector3{};
    at.x += DropOffset(at.x);
    egg->FireEgg(at, true);
}

// Round bodies dropped dead on top of each other balance for ever, which real eggs
// never do. A hair of sideways offset, drawn from the seeded generator so the same
// seed still plays the same game, lets a stack topple as eggs do.
float GameManager::DropOffset(float x) const {
    const float size = Engine::Random::Range(kMinDropOffset, kMaxDropOffset);
    float offset = Engine::Random::Range(0, 2) == 0 ? -size : size;
    // Never out past the limits, where the egg would start inside a wall.
    if (x + offset > XLimitR || x + offset < XLimitL) offset = -offset;
    return offset;
}

void GameManager::ReturnEggsOutsideField() {
    if (EggMachine == nullptr) return;
    std::vector<Egg*> outside;
    // Held or frozen eggs are not simulated.
    for (Egg* egg : EggMachine->SimulatedEggs()) {
        if (egg == NowEgg) continue;
        const Engine::Vector3 p = egg->GetTransform().Position();
        // Written so that a position that is not a number counts as outside.
        const bool inside = p.x >= FieldMin.x && p.x <= FieldMax.x && p.y >= FieldMin.y && p.y <= FieldMax.y;
        if (!inside) outside.push_back(egg);
    }
    for (Egg* egg : outside) {
        const Engine::Vector3 p = egg->GetTransform().Position();
        Engine::Log::Warning("{0} left the field at ({1}, {2}); it goes back to its pool",
                             ToString(egg->EggType), p.x, p.y);
        const bool heldTheDropper = egg->FallingForEggCollision();
        egg->Clean();
        ++eggsReturnedFromOutside;
        if (heldTheDropper && waitingEggCollision) EggCollision();
    }
}

void GameManager::LimitDropWait() {
    if (!waitingEggCollision) return;
    dropWaitSeconds += GetContext().GetTime().DeltaTime();
    if (dropWaitSeconds <= MaxDropWaitSeconds) return;
    Engine::Log::Warning("The dropped egg touched nothing but walls for {0} s; the dropper is free again",
                         MaxDropWaitSeconds);
    ++dropWaitsTimedOut;
    // The egg plays on; only the wait for its first touch ends.
    if (EggMachine != nullptr) {
        EggMachine->PoolDic().ForEach([](EnumEgg, Egg& egg) { egg.EndDropWait(); });
    }
    EggCollision();
}

void GameManager::SetNowEgg() {
    if (EggMachine == nullptr) return;
    const EnumEgg kind = EggMachine->GetNextEggType();
    NowEgg = EggMachine->GetEgg(kind);
    if (NowEgg != nullptr && FirePoint != nullptr) NowEgg->SetEgg(FirePoint->Position());
    EggMachine->SetNextEggType();
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr && ui->NextUI != nullptr) ui->NextUI->SetNextEgg(EggMachine->GetNextEggType());
}

void GameManager::EggCollision() {
    waitingEggCollision = false;
    SetNowEgg();
}

void GameManager::CheatEgg(EnumEgg type) {
    if (EggMachine == nullptr) return;
    // Between a drop and its first touch nothing is held: an egg placed now would be
    // replaced by the next one and stay frozen in the field.
    if (NowEgg == nullptr) {
        Engine::Log::Warning("CheatEgg: no egg is held, so there is nothing to swap");
        return;
    }
    NowEgg->Clean();
    NowEgg = EggMachine->GetEgg(type);
    if (NowEgg != nullptr && FirePoint != nullptr) NowEgg->SetEgg(FirePoint->Position());
    EggMachine->SetNextEggType();
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr && ui->NextUI != nullptr) ui->NextUI->SetNextEgg(EggMachine->GetNextEggType());
}

void GameManager::SetUserScore(int value) {
    if (value < 0) value = 0;
    userScore = value;
    UIManager* ui = UIManager::Instance();
    Nestfall::ScoreUI* score = ui != nullptr ? ui->ScoreUI : nullptr;
    if (score != nullptr) score->SetScore(value);
    Database* db = Database::Instance();
    if (db != nullptr && db->GetBestScore() < userScore) {
        db->SetBestScore(userScore);
        beatBestScore = true;
        if (score != nullptr) score->SetBestScore(userScore);
    }
}

}  // namespace Tovarin::Nestfall
