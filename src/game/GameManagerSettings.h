#pragma once
// What the game scene gives its controller: the play field's settings, the music
// names and the scene objects it steers.
#include <string>

#include "engine/base/Math.h"

namespace Engine {
class GameObject;
class Image;
class Transform;
}  // namespace Engine

namespace Tovarin::Nestfall {

class Puzzle;
class Standing;

struct GameManagerSettings {
    float PlayerSpeed = 1.0f;
    float XLimitL = -3.0f;
    float XLimitR = 3.0f;
    /// The box (world units) an egg in play must stay inside: an egg beyond it has
    /// left the field (over a wall, through the floor, far above the top) and goes
    /// back to its pool.
    Engine::Vector2 FieldMin{-4.5f, -6.0f};
    Engine::Vector2 FieldMax{4.5f, 10.0f};
    /// Game seconds a dropped egg may take to first touch something other than a
    /// wall before the dropper is freed anyway (an egg resting on a wall top).
    float MaxDropWaitSeconds = 6.0f;
    Engine::GameObject* PlayerTentacle = nullptr;
    Engine::Transform* FirePoint = nullptr;
    Engine::Image* LoadingDimded = nullptr;
    Engine::GameObject* LoadingDimdedText = nullptr;
    Standing* StandingObject = nullptr;
    Puzzle* PuzzleObject = nullptr;
    Engine::GameObject* UICamera = nullptr;
    std::string MainBGM;
    std::string GameOverBGM;
};

}  // namespace Tovarin::Nestfall
