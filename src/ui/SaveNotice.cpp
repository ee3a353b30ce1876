/*
 * Polls on each update whether progress is being saved and shows the notice while it is not.
 */
#include "ui/SaveNotice.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace Tovarin::Nestfall {

void SaveNotice::Start() { Refresh(); }

void SaveNotice::Update() { Refresh(); }

void SaveNotice::Refresh() {
    if (Notice == nullptr) return;
    const bool saving = GetContext().GetPrefs().SavesProgress();
    // Equal states mean the notice is wrong, so SetActive runs just on a change.
    if (Notice->ActiveSelf() == saving) Notice->SetActive(!saving);
}

}  // namespace Tovarin::Nestfall
