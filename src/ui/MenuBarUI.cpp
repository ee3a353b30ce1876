/*
 * Init starts the menu bar hidden, if a Layout is set.
 */
#include "ui/MenuBarUI.h"

#include "engine/scene/GameObject.h"

namespace Tovarin::Nestfall {

void MenuBarUI::Init() {
    if (Layout != nullptr) Layout->SetActive(false);
}

}  // namespace Tovarin::Nestfall
