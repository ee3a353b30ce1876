#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Tovarin::Nestfall {

/// How to play, shown in the first game of a save until the first drop; then the
/// progress store remembers that it has been seen.
class HintUI : public Engine::Component {
public:
    Engine::GameObject* Panel = nullptr;

    void Update() override;
    bool Showing() const;

private:
    bool checked = false;  // the store has been read, once the game is set up
    bool done = false;
};

}  // namespace Tovarin::Nestfall
