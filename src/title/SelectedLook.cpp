/*
 * Polls the target's selected state each frame and restyles the control only on a change; enabling
 * it restyles at once.
 */
#include "title/SelectedLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Tovarin::Nestfall {

void SelectedLook::OnEnable() { Show(Target != nullptr && Target->IsSelected()); }

void SelectedLook::Update() {
    const bool selected = Target != nullptr && Target->IsSelected();
    if (selected != shown) Show(selected);
}

void SelectedLook::Show(bool selected) {
    shown = selected;
    // The picture changes only when both sprites are set; the marker and scale still follow the
    // selection without them.
    if (Face != nullptr && NormalSprite != nullptr && SelectedSprite != nullptr) {
        Face->SetSprite(selected ? SelectedSprite : NormalSprite);
    }
    if (Marker != nullptr) Marker->SetActive(selected);
    const float k = selected ? SelectedScale : 1.0f;
    GetTransform().SetLocalScale({k, k, 1.0f});
}

}  // namespace Tovarin::Nestfall
