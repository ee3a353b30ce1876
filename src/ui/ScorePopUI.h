#pragma once
// "+N" over each merge, rising and fading, with the chain counted while merges
// follow each other closely. It shows the score; it keeps none.
#include <array>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class Canvas;
class Text;
}  // namespace Engine

namespace Tovarin::Nestfall {

class ScorePopUI : public Engine::Component {
public:
    static constexpr std::size_t kSlots = 8;
    /// A merge this soon after the last one carries the chain on (game seconds).
    static constexpr float kChainSeconds = 1.2f;
    static constexpr float kLifeSeconds = 0.9f;
    /// Share of its life after which a label fades.
    static constexpr float kFadeFrom = 0.66f;
    /// Labels closer than this (canvas units, centre to centre) would print over
    /// each other: a two-line label is about 110 units high.
    static constexpr float kClearWidth = 300.0f;
    static constexpr float kClearHeight = 120.0f;

    /// The labels, each with the shadow drawn under it; set by the scene.
    struct Slot {
        Engine::Text* Label = nullptr;
        Engine::Text* Shadow = nullptr;
        float Age = 0.0f;
        Engine::Vector2 Start{};
    };
    std::array<Slot, kSlots> Slots{};
    /// The canvas the labels live on, and the camera that sees the field.
    Engine::Canvas* Canvas = nullptr;
    Engine::Camera* WorldCamera = nullptr;
    float Rise = 90.0f;  // canvas units over a label's life

    void Init();
    /// A merge at world `pos` scored `points`.
    void Show(Engine::Vector3 pos, int points);
    void Update() override;

    /// Merges in the current chain; 0 once it has lapsed.
    int Chain() const { return chain; }
    /// The text of the newest label, for tests.
    const Slot* Newest() const { return newest; }
    /// Where a label stands now, on the canvas.
    Engine::Vector2 Position(const Slot& s) const;

private:
    int chain = 0;
    float sinceMerge = 1e9f;
    std::size_t next = 0;
    const Slot* newest = nullptr;
};

}  // namespace Tovarin::Nestfall
