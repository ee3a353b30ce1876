/*
 * Waits for one frame with no key held, then lets the first new press set normal mode and request
 * the game scene, once.
 */
#include "title/StartScreen.h"

#include "engine/scene/Context.h"
#include "flow/LoadingManager.h"
#include "game/GameManager.h"

namespace Tovarin::Nestfall {

void StartScreen::Update() {
    const Engine::Input& input = GetContext().GetInput();
    if (!armed) {
        armed = !input.AnyKey();
        return;
    }
    if (started || !input.AnyKeyDown()) return;
    started = true;
    GameManager::SetGameMode(EnumGameMode::Normal);
    LoadingManager::LoadScene(GameScene);
}

}  // namespace Tovarin::Nestfall
