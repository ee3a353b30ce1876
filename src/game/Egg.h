#pragma once
// An egg of the play field: a physics body of one kind that carries the two rules
// of play. Two touching eggs of a kind below the top kind merge into the next
// kind at their midpoint; an egg at rest that stays in the dead-line zone ends the
// game. Both act only while the game is in the state Game.
#include "common/Enums.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class Rigidbody2D;
}

namespace Tovarin::Nestfall {

class Egg final : public Engine::Component {
public:
    static constexpr const char* tag_Egg = "Egg";
    static constexpr const char* tag_Wall = "Wall";
    static constexpr const char* tag_DeadLine = "DeadLine";

    /// True from a drop or a merge birth until the first touch of a body not tagged "Wall".
    bool Falling = false;
    /// The kind, given by the template and fixed for the egg's life: the pools keep
    /// one list per kind, and contacts are spared the stays of pairs that cannot merge.
    const EnumEgg EggType;
    /// The egg's body, set by the template.
    Engine::Rigidbody2D* Rb = nullptr;

    explicit Egg(EnumEgg kind = EnumEgg::Egg0) : EggType(kind) {}

    /// Scale (s, s, 1) with s = baseSize * 1.22^kind; a set-up helper for templates.
    void SetSize(float baseSize);
    /// Held at the dropper: simulation off, at `pos`, active.
    void SetEgg(Engine::Vector3 pos);
    /// Put into play at `pos`, at rest; counts the kind.
    void FireEgg(Engine::Vector3 pos, bool fallingForEggCollision);
    /// How wide the egg stands in the world, from its collider and scale. Worked out
    /// once while the egg is at the dropper or in play, where neither changes.
    float WorldDiameter() const;
    /// The same, worked out afresh.
    float MeasureDiameter() const;
    /// Frozen where it stands (game over).
    void StopEgg();
    /// Back to its pool: at the origin, at rest, inactive.
    void Clean();

    /// Its first touch will no longer free the dropper (the wait for it was given up).
    void EndDropWait() { fallingForEggCollision = false; }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnCollisionStay2D(const Engine::Collision2D& collision) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    /// Only a partner egg of the same kind, below the top kind, can ever merge with
    /// this one; the stays of every other contact are not needed.
    bool WantsCollisionStays(const Engine::Collider2D& other) const override;

    /// For tests and the game-over replay.
    bool CheckMerge() const { return checkMerge; }
    bool FallingForEggCollision() const { return fallingForEggCollision; }

private:
    void SetSimulated(bool on);
    void ComeToRest();
    void Merge(Egg& other);

    bool checkMerge = false;
    bool fallingForEggCollision = false;
    // WorldDiameter while at the dropper or in play; below 0: not worked out.
    mutable float diameter = -1.0f;
};

}  // namespace Tovarin::Nestfall
