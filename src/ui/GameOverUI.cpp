/*
 * Runs the game-over screen: panel, dimmer, scores, alert, buttons and the replay of the eggs.
 * Init fills a pool of look-alikes for each egg kind and hides the screen; BirthRoutine later
 * takes eggs from those pools, and Retry cleans them and hides the screen again. SetUI(true) puts
 * the panel at y 1920, and Update copies the panel's position to the score board so that the two
 * move as one. Keys and clicks count only while the game manager's GameOverCanInput is set.
 */
#include "ui/GameOverUI.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "effects/EffectManager.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
    // A kind without a template is logged and gives null, which both SetEgg overloads skip, so the
    // other kinds still appear.
    if (!poolDic.HasTemplate(key)) {
        Engine::Log::Error("EggGameOverDic {0} is null", ToString(key));
        return nullptr;
    }
    return poolDic.Take(key, kGrowStep);
}

void GameOverUI::SetEgg(EnumEgg type, Engine::Vector3 pos) {
    if (EggGameOver* egg = GetEgg(type)) egg->SetEgg(pos);
}

void GameOverUI::SetEgg(EnumEgg type, Engine::Vector3 pos, float fit) {
    if (EggGameOver* egg = GetEgg(type)) egg->SetEgg(pos, fit);
}

float GameOverUI::PileFit(const std::vector<Egg*>& list) {
    // Without a positive PileArea the eggs keep their template size, and PileWidth is not applied
    // either.
    if (!(PileArea > 0.0f)) return 1.0f;
    float area = 0.0f;
    float widest = 0.0f;
    for (const Egg* egg : list) {
        const auto& pool = poolDic.Instances(egg->EggType);
        // The first pooled egg stands for its kind, as BaseRadius ignores any fit applied to it. A
        // kind with no usable egg adds nothing to the area.
        if (pool.empty() || pool.front().Get() == nullptr) continue;
        const float r = pool.front().Get()->BaseRadius();
        area += 3.14159265f * r * r;
        widest = std::max(widest, 2.0f * r);
    }
    // Area grows with the square of the scale, hence the root: a total of 40 against a PileArea of
    // 10 gives 0.5.
    float fit = area > PileArea ? std::sqrt(PileArea / area) : 1.0f;
    // The widest egg must also fit across: 3 wide at fit 0.5 is 1.5, so a PileWidth of 1.2 lowers
    // the fit to 1.2 / 3 = 0.4. The test passes only when widest is above zero, so the division is
    // defined.
    if (PileWidth > 0.0f && widest * fit > PileWidth) fit = PileWidth / widest;
    return fit;
}

void GameOverUI::SetUI(bool onOff) {
    if (onOff) {
        if (GameOverObject != nullptr) {
            GameOverObject->SetActive(true);
            GameOverObject->GetTransform().SetLocalPosition({0, 1920, 0});
        }
        if (Dimmer != nullptr) {
            Dimmer->GetGameObject().SetActive(true);
            Dimmer->SetAlpha(0.0f);
            Engine::Tweens(GetContext()).Fade(*Dimmer, 0.62f, 0.6f);
        }
        if (PlayHud != nullptr) {
            Engine::Tweens(GetContext()).Fade(*PlayHud, 0.0f, 0.6f);
            // The HUD stops blocking raycasts at once, not at the end of its fade.
            PlayHud->BlocksRaycasts = false;
        }
        ShowScores(true);
        return;
    }
    SetActive(GameOverObject, false);
    SetActive(GameOverAlert, false);
    SetActive(GameOverButtonUI, false);
    SetActive(GameOverGround, false);
    if (Dimmer != nullptr) {
        Engine::Tweens(GetContext()).KillTweensOf(*Dimmer);
        Dimmer->GetGameObject().SetActive(false);
    }
    if (PlayHud != nullptr) {
        // A fade still running from the opening would go on lowering the alpha after it is set
        // back to 1.
        Engine::Tweens(GetContext()).KillTweensOf(*PlayHud);
        PlayHud->SetAlpha(1.0f);
        PlayHud->BlocksRaycasts = true;
    }
    ShowScores(false);
}

void GameOverUI::ShowScores(bool onOff) {
    if (ScoreBoard == nullptr) return;
    ScoreBoard->GetGameObject().SetActive(onOff);
    if (!onOff) return;
    GameManager* gm = GameManager::Instance();
    Database* db = Database::Instance();
    const int score = gm != nullptr ? gm->UserScore() : 0;
    // Without a database the current score stands in as the best, and without a game manager the
    // score is 0.
    const int best = db != nullptr ? db->GetBestScore() : score;
    if (FinalScoreText != nullptr) FinalScoreText->SetText(Engine::Format("{0:N0}", score));
    if (BestScoreText != nullptr) BestScoreText->SetText(Engine::Format("{0:N0}", best));
    SetActive(NewBestMark, gm != nullptr && gm->BeatBestScore());
    // Places the board now; otherwise it could appear at its old position until the next update.
    // SetUI has already moved the panel by this point.
    Update();
}

void GameOverUI::Update() {
    // The scores ride on the panel as it slides in: one panel unit is one canvas unit.
    if (ScoreBoard == nullptr || GameOverObject == nullptr || !ScoreBoard->GetGameObject().ActiveSelf())
        return;
    const Engine::Vector3 p = GameOverObject->GetTransform().LocalPosition();
    ScoreBoard->SetAnchoredPosition({p.x, p.y});
}

void GameOverUI::SetAlert(bool onOff) {
    if (onOff) {
        SetActive(GameOverAlert, true);
        if (GameOverAlertText != nullptr) {
            // Puts the text back at its base, so a shift from an earlier showing does not carry
            // over.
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

// The list is taken by value because the routine is suspended between eggs and must not depend on
// the caller's vector. The eggs it points to must stay alive until their turn: with 0.1 s after
// each, the tenth drops about 0.9 s after the first.
Engine::Routine GameOverUI::BirthRoutine(std::vector<Egg*> list) {
    SetActive(GameOverGround, true);
    // Worked out once for the whole list, before the first drop, so the eggs share one scale and
    // keep their relative sizes.
    const float fit = PileFit(list);
    for (Egg* egg : list) {
        Engine::Vector3 pos = EggFirePos != nullptr ? EggFirePos->Position() : Engine::Vector3{};
        // A small sideways spread keeps successive eggs from starting at the same point.
        pos.x += Engine::Random::Range(-0.1f, 0.1f);
        SetEgg(egg->EggType, pos, fit);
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
    // Recorded before the checks below, so the keys still move between the two choices when a
    // button is missing.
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
    // The two buttons stand side by side, so right and left move as down and up do.
    const bool next = input == kKeypadDown || input == kKeypadRight;
    const bool previous = input == kKeypadUp || input == kKeypadLeft;
    // The cursor does not wrap: next on BtnTitle and previous on BtnRetry do nothing.
    if (next && nowControl == EnumGameOverUI::BtnRetry) {
        SetControl(EnumGameOverUI::BtnTitle);
    } else if (previous && nowControl == EnumGameOverUI::BtnTitle) {
        SetControl(EnumGameOverUI::BtnRetry);
    }
}

void GameOverUI::OnClickBtnRetry() {
    // Clicks reach this handler without passing through InputAction, so the input gate is tested
    // here too.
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
    // Moves the pooled eggs to the origin and deactivates them, so that none of the replayed pile
    // stays on view in the next game.
    poolDic.ForEach([](EnumEgg, EggGameOver& egg) { egg.Clean(); });
}

void GameOverUI::BindListeners() {
    if (BtnRetry != nullptr) BtnRetry->OnClick.AddListener(*this, [this] { OnClickBtnRetry(); });
    if (BtnTitle != nullptr) BtnTitle->OnClick.AddListener(*this, [this] { OnClickBtnTitle(); });
}

}  // namespace Tovarin::Nestfall
