/*
 * A panel with one preview pointer per egg kind, reached by number through Get and Set, of which
 * SetNextEgg leaves at most one active.
 */
#pragma once
#include "common/Enums.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Tovarin::Nestfall {

class NextUI : public Engine::Component {
public:
    /// One preview object per kind, Egg_0 .. Egg_10.
    struct StructNextEgg {
        Engine::GameObject* Egg0 = nullptr;
        Engine::GameObject* Egg1 = nullptr;
        Engine::GameObject* Egg2 = nullptr;
        Engine::GameObject* Egg3 = nullptr;
        Engine::GameObject* Egg4 = nullptr;
        Engine::GameObject* Egg5 = nullptr;
        Engine::GameObject* Egg6 = nullptr;
        Engine::GameObject* Egg7 = nullptr;
        Engine::GameObject* Egg8 = nullptr;
        Engine::GameObject* Egg9 = nullptr;
        Engine::GameObject* Egg10 = nullptr;
        // Null means either a kind out of range or a field never set, so one check covers both.
        Engine::GameObject* Get(int kind) const;
        // An out-of-range kind is ignored, and neither preview's active state changes.
        void Set(int kind, Engine::GameObject* preview);
    };
    StructNextEgg NextEggs;

    void Init() { CleanNextEgg(); }
    void CleanNextEgg();
    void SetNextEgg(EnumEgg egg);
    void SetSize(float baseSize);
};

}  // namespace Tovarin::Nestfall
