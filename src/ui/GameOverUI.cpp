#include "ui/GameOverUI.h"

#include "audio/AudioManager.h"
#include "effects/EffectManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "flow/LoadingManager.h"
#include "game/Egg.h"
#include "game/GameManager.h"
#include "store/Database.h"
#include "ui/EggGameOver.h"

namespace Tovarin::Nestfall {
namespace {
constexpr int kGrowStep = 4;

void SetActive(Engine::GameObject* obj, bool on) {
    if (obj != nullptr) obj->SetActive(on);
}
}  // namespace

void GameOverUI::Init() {
    poolDic.Clear();
    if (Database* db = Database::Instance()) UseEggTemplates(poolDic, db->EggGameOverDic);
    for (int k = 0; k < kEggKindCount; ++k) {
        const auto kind = static_cast<EnumEgg>(k);
        IncreasePool(kind, StartingPoolSize(kind));
    }
    SetUI(false);
}

void GameOverUI::IncreasePool(EnumEgg key, int num) {
    if (!poolDic.HasTemplate(key)) {
        Engine::Log::Error("EggGameOverDic {0} is null", ToString(key));
        return;
    }
    poolDic.Grow(key, num);
}

EggGameOver* GameOverUI::GetEgg(EnumEgg key) {
    if (!poolDic.HasTemplate(key)) {
        Engine::Log::Error("EggGameOverDic {0} is null", ToString(key));
        return nullptr;
    }
    return poolDic.Take(key, kGrowStep);
}

void GameOverUI::SetEgg(EnumEgg type, Engine::Vector3 pos) {
    if (EggGameOver* egg = GetEgg(type)) egg->SetEgg(pos);
}

void GameOverUI::SetUI(bool onOff) {
    if (onOff) {
        if (GameOverObject != nullptr) {
            GameOverObject->SetActive(true);
            GameOverObject->GetTransform().SetLocalPosition({0, 1920, 0});
        }
        return;
    }
    SetActive(GameOverObject, false);
    SetActive(GameOverAlert, false);
    SetActive(GameOverButtonUI, false);
    SetActive(GameOverGround, false);
}

void GameOverUI::SetAlert(bool onOff) {
    if (onOff) {
        SetActive(GameOverAlert, true);
        if (GameOverAlertText != nullptr) {
            GameOverAlertText->GetTransform().SetLocalPosition(GameOverAlertBasePos);
        }
    } else {
        SetActive(GameOverAlert, false);
    }
}

void GameOverUI::SetBtnUI(bool onOff) {
    if (onOff) {
        SetControl(EnumGameOverUI::BtnRetry);
        SetActive(GameOverButtonUI, true);
    } else {
        SetActive(GameOverButtonUI, false);
    }
}

void GameOverUI::SetGround(bool onOff) { SetActive(GameOverGround, onOff); }

Engine::Routine GameOverUI::BirthRoutine(std::vector<Egg*> list) {
    SetActive(GameOverGround, true);
    for (Egg* egg : list) {
        Engine::Vector3 pos = EggFirePos != nullptr ? EggFirePos->Position() : Engine::Vector3{};
        pos.x += Engine::Random::Range(-0.1f, 0.1f);
        SetEgg(egg->EggType, pos);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot("Birth");
        if (EffectManager* effects = EffectManager::Instance()) effects->SetEffect("Effect_Birth", pos);
        co_await Engine::WaitSeconds{0.1f};
    }
}

void GameOverUI::DeselectAll() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    if (Engine::EventSystem* events = gm->MyEventSystem()) events->SetSelectedGameObject(nullptr);
}

void GameOverUI::SetControl(EnumGameOverUI c) {
    DeselectAll();
    nowControl = c;
    Engine::Button* button = c == EnumGameOverUI::BtnRetry ? BtnRetry : BtnTitle;
    GameManager* gm = GameManager::Instance();
    if (button == nullptr || gm == nullptr) return;
    if (Engine::EventSystem* events = gm->MyEventSystem()) {
        events->SetSelectedGameObject(&button->GetGameObject());
    }
}

bool GameOverUI::CanInput() const {
    GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->GameOverCanInput;
}

void GameOverUI::InputAction(int input) {
    if (!CanInput()) return;
    if (input == kKeypadDown && nowControl == EnumGameOverUI::BtnRetry) {
        SetControl(EnumGameOverUI::BtnTitle);
    } else if (input == kKeypadUp && nowControl == EnumGameOverUI::BtnTitle) {
        SetControl(EnumGameOverUI::BtnRetry);
    }
}

void GameOverUI::OnClickBtnRetry() {
    if (!CanInput()) return;
    if (GameManager* gm = GameManager::Instance()) gm->Retry();
}

void GameOverUI::OnClickBtnTitle() {
    if (!CanInput()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->BGMStop();
    LoadingManager::LoadScene(0);
}

void GameOverUI::Retry() {
    SetUI(false);
    poolDic.ForEach([](EnumEgg, EggGameOver& egg) { egg.Clean(); });
}

}  // namespace Tovarin::Nestfall
