#pragma once
// One entry of the gallery grid: a picture set of one outfit, or the cut scene
// of one egg kind. Cut-scene entries stay locked until an egg of their kind has
// been counted or either clear flag is set. A pointer click first moves the
// cursor to the entry; a click on the entry under the cursor opens it.
#include <cstdint>

#include "common/Enums.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Tovarin::Nestfall {

enum class EnumOmakeElement : std::int32_t { CG = 0, HCutScene = 1 };

class ElementOmake : public Engine::Component {
public:
    int LayoutY = 0;
    int LayoutX = 0;
    Engine::RectTransform* Rect = nullptr;
    /// Selection marker, shown while the cursor is on the entry.
    Engine::GameObject* Selected = nullptr;
    /// Lock cover, shown while the entry is locked; may be absent.
    Engine::GameObject* LockObject = nullptr;
    EnumOmakeElement ElementType = EnumOmakeElement::CG;
    /// Picture entries: the outfit whose set the entry opens.
    int CGClothesIndex = 0;
    /// Cut-scene entries: the egg kind whose cut scene the entry plays.
    EnumEgg EggIndex = EnumEgg::Egg0;

    /// Connects the entry's own button to the handler of its type: once, after the
    /// type is set.
    void BindListeners();
    void Init();
    void SetLock(bool onOff);
    void SetSelect(bool onOff);
    void OnClickElementCg();
    void OnClickElementHCutScene();

    bool IsLock() const { return isLock; }
    bool IsSelectedShown() const;

private:
    bool isLock = false;
};

}  // namespace Tovarin::Nestfall
