/*
 * Shows the coming egg by switching on one of eleven preview objects. Get and Set map a kind
 * number to its named field, and the other methods walk the kinds through Get, so a preview left
 * null is skipped.
 */
#include "ui/NextUI.h"

#include <array>

#include "engine/scene/GameObject.h"
#include "game/Egg.h"

namespace Tovarin::Nestfall {

Engine::GameObject* NextUI::StructNextEgg::Get(int kind) const {
    // The number is used as an index, so the order here must follow the values of EnumEgg.
    const std::array<Engine::GameObject*, kEggKindCount> all = {Egg0, Egg1, Egg2, Egg3, Egg4, Egg5,
                                                                Egg6, Egg7, Egg8, Egg9, Egg10};
    return (kind >= 0 && kind < kEggKindCount) ? all[static_cast<std::size_t>(kind)] : nullptr;
}

void NextUI::StructNextEgg::Set(int kind, Engine::GameObject* preview) {
    Engine::GameObject** all[kEggKindCount] = {&Egg0, &Egg1, &Egg2, &Egg3, &Egg4, &Egg5,
                                               &Egg6, &Egg7, &Egg8, &Egg9, &Egg10};
    if (kind >= 0 && kind < kEggKindCount) *all[kind] = preview;
}

void NextUI::CleanNextEgg() {
    for (int k = 0; k < kEggKindCount; ++k) {
        if (Engine::GameObject* g = NextEggs.Get(k)) g->SetActive(false);
    }
}

void NextUI::SetNextEgg(EnumEgg egg) {
    CleanNextEgg();
    if (Engine::GameObject* g = NextEggs.Get(static_cast<int>(egg))) g->SetActive(true);
}

void NextUI::SetSize(float baseSize) {
    float s = baseSize;
    for (int k = 0; k < kEggKindCount; ++k) {
        if (Engine::GameObject* g = NextEggs.Get(k)) g->GetTransform().SetLocalScale({s, s, 1.0f});
        // This grows even where a preview is missing, so later sizes never shift: from 1 they run
        // 1, 1.24, 1.5376.
        s *= 1.24f;
    }
}

}  // namespace Tovarin::Nestfall
