#pragma once
// Cues of play that change no rule: a faint guide from the dropper to where the held
// egg will land, and a warning while the pile nears the dead line.
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Tovarin::Nestfall {

class GameManager;

/// Where an egg of `radius` let go at `x` first touches the pile or the floor: the
/// height of its centre then. Only eggs in free play count.
float LandingHeight(const GameManager& gm, float x, float radius, float floorY);

/// A thin line from the held egg straight down to where it will land.
class DropGuide : public Engine::Component {
public:
    /// A top-level object holding a picture one world unit square; it is placed and
    /// stretched into the line.
    Engine::GameObject* Bar = nullptr;
    /// The top of the field's floor, world units.
    float FloorY = -4.35f;
    float Width = 0.05f;

    void Update() override;
    bool Showing() const;
};

/// Watches the pile in play: while an egg at rest reaches within `Margin` of the dead
/// line, the line pulses, and the warning sound plays as the danger begins.
class DeadLineWarning : public Engine::Component {
public:
    static constexpr const char* kSound = "Warning";

    /// The field's line picture, pulsed while the warning lasts.
    Engine::SpriteRenderer* Line = nullptr;
    /// World height of the dead line's lower edge.
    float LineY = 2.75f;
    /// How far below the line the warning starts, world units.
    float Margin = 1.0f;
    /// A new danger sounds again only after this many seconds.
    float SoundGapSeconds = 3.0f;

    void Update() override;
    bool Warning() const { return warning; }

private:
    void SetWarning(bool on);

    bool warning = false;
    float pulse = 0.0f;
    float sinceSound = 1e9f;
};

/// While the pause menu or the game-over screen is up, the dropper and the egg it
/// holds stay out of sight: they stand at the top of the screen, right above the
/// header of either.
class HideUnderOverlays : public Engine::Component {
public:
    /// The dropper's pictures.
    std::vector<Engine::SpriteRenderer*> Looks;

    void Update() override;
    bool Hidden() const { return hidden; }

private:
    void Show(bool on);

    bool hidden = false;
    Engine::SpriteRenderer* heldLook = nullptr;  // the held egg's picture, while hidden
};

}  // namespace Tovarin::Nestfall
