/*
 * Finds the panels of the game scene and keeps pointers to them for other code to use. InitRoutine
 * does the whole search in one stretch and then waits a frame; a panel that is not found stays
 * null, so users of these pointers must check them.
 */
#include "ui/UIManager.h"

#include "common/ManagerLookup.h"
#include "engine/scene/Context.h"
#include "ui/GameOverUI.h"
#include "ui/MainUI.h"
#include "ui/MenuBarUI.h"
#include "ui/MenuUI.h"
#include "ui/MobileUI.h"
#include "ui/NextUI.h"
#include "ui/RetryUI.h"
#include "ui/ScorePopUI.h"
#include "ui/ScoreUI.h"
#include "ui/StampUI.h"

namespace Tovarin::Nestfall {

UIManager* UIManager::Instance() { return FindManager<UIManager>("UIManager"); }

void UIManager::Awake() { ClaimInstance(this, false); }

Engine::Routine UIManager::InitRoutine() {
    Engine::Context& ctx = GetContext();
    // The namespace is spelled out because the member of the same name hides the type inside this
    // class.
    MainUI = ctx.FindObjectOfType<Nestfall::MainUI>(true);
    if (MainUI != nullptr) MainUI->Init();
    // This panel is just looked up, as is RetryUI below; neither is initialised here.
    MenuUI = ctx.FindObjectOfType<Nestfall::MenuUI>(true);
    NextUI = ctx.FindObjectOfType<Nestfall::NextUI>(true);
    if (NextUI != nullptr) NextUI->CleanNextEgg();
    ScoreUI = ctx.FindObjectOfType<Nestfall::ScoreUI>(true);
    if (ScoreUI != nullptr) ScoreUI->Init();
    StampUI = ctx.FindObjectOfType<Nestfall::StampUI>(true);
    if (StampUI != nullptr) StampUI->Init();
    GameOverUI = ctx.FindObjectOfType<Nestfall::GameOverUI>(true);
    if (GameOverUI != nullptr) GameOverUI->Init();
    RetryUI = ctx.FindObjectOfType<Nestfall::RetryUI>(true);
    MobileUI = ctx.FindObjectOfType<Nestfall::MobileUI>(true);
    if (MobileUI != nullptr) MobileUI->Init();
    MenuBarUI = ctx.FindObjectOfType<Nestfall::MenuBarUI>(true);
    if (MenuBarUI != nullptr) MenuBarUI->Init();
    ScorePopUI = ctx.FindObjectOfType<Nestfall::ScorePopUI>(true);
    if (ScorePopUI != nullptr) ScorePopUI->Init();
    co_await Engine::NextFrame{};
}

}  // namespace Tovarin::Nestfall
