/*
 * Each frame, keeps the panel shown while the game state is Game and hidden otherwise, until the
 * first drop or an already stored seen flag sets done.
 */
#include "ui/HintUI.h"

#include "engine/scene/GameObject.h"
#include "game/GameManager.h"
#include "store/Database.h"

namespace Tovarin::Nestfall {

bool HintUI::Showing() const { return Panel != nullptr && Panel->ActiveSelf(); }

void HintUI::Update() {
    if (done || Panel == nullptr) return;
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || !gm->IsInit()) return;
    // The store is read once, after the game is set up. Without a store done becomes true, so the
    // panel is left alone.
    if (!checked) {
        checked = true;
        Database* db = Database::Instance();
        done = db == nullptr || db->GetFirstPlayHintSeen();
        if (done) return;
    }
    const bool playing = gm->NowGameState == EnumGameState::Game;
    if (playing && gm->WaitingEggCollision()) {
        // The first drop: the player has it.
        done = true;
        Panel->SetActive(false);
        if (Database* db = Database::Instance()) db->SetFirstPlayHintSeen(true);
        return;
    }
    if (Panel->ActiveSelf() != playing) Panel->SetActive(playing);
}

}  // namespace Tovarin::Nestfall
