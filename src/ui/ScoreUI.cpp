/*
 * Writes the score and the best score into their labels, skipping a missing label.
 */
#include "ui/ScoreUI.h"

#include "engine/base/Format.h"
#include "engine/ui/Text.h"
#include "store/Database.h"

namespace Tovarin::Nestfall {

void ScoreUI::Init() {
    SetScore(0);
    // Without a database the best score label keeps the text it had.
    if (Database* db = Database::Instance()) SetBestScore(db->GetBestScore());
}

void ScoreUI::SetScore(int value) {
    if (ScoreText != nullptr) ScoreText->SetText(Engine::Format("{0:N0}", value));
}

void ScoreUI::SetBestScore(int value) {
    if (BestScoreText != nullptr) BestScoreText->SetText(Engine::Format("{0:N0}", value));
}

}  // namespace Tovarin::Nestfall
