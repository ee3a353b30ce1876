/*
 * Answers what a UI object inherits from the groups above it by climbing from the object itself to
 * its root on each call, so a changed alpha or switch counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* group = t->GetGameObject().GetComponent<CanvasGroup>()) {
            // A disabled group is passed over but the climb continues; enabled groups of 0.5 and
            // 0.5 give 0.25.
            if (group->Enabled()) alpha *= group->Alpha();
        }
    }
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* group = t->GetGameObject().GetComponent<CanvasGroup>()) {
            if (group->Enabled() && !group->Interactable) return false;
        }
    }
    return true;
}

}  // namespace Engine
