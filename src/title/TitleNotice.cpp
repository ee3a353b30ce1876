/*
 * Shows a line of text for a set time, then fades it out: Show fills the countdown, Update runs it
 * down while the label is active, and Hide ends it.
 */
#include "title/TitleNotice.h"

#include <algorithm>

#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Tovarin::Nestfall {

void TitleNotice::Show(const std::string& text) {
    if (Label == nullptr) return;
    Label->SetText(text);
    Label->SetAlpha(1.0f);
    Label->GetGameObject().SetActive(true);
    left = Seconds;
}

void TitleNotice::Hide() {
    left = 0.0f;
    if (Label != nullptr) Label->GetGameObject().SetActive(false);
}

bool TitleNotice::Showing() const { return Label != nullptr && Label->GetGameObject().ActiveSelf(); }

void TitleNotice::Update() {
    if (!Showing()) return;
    // Real time: the notice reads the same whatever the game's time scale.
    left -= GetContext().GetTime().UnscaledDeltaTime();
    if (left <= 0.0f) {
        Hide();
        return;
    }
    // Alpha stays full until the last FadeSeconds: with the defaults 2.5 and 0.4, 0.1 s left gives
    // 0.25.
    Label->SetAlpha(std::min(1.0f, left / FadeSeconds));
}

}  // namespace Tovarin::Nestfall
