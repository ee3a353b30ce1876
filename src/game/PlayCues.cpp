/*
 * Draws play hints by polling the game controller each frame and changing pictures and sound,
 * without writing anything back to the game. The drop guide gets its length from LandingHeight,
 * while the warning looks through the same simulated eggs for the highest one at rest. The three
 * components share no state with one another, so none relies on another having updated first.
 */
#include "game/PlayCues.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "game/Egg.h"
#include "game/EggMachine.h"
#include "game/GameManager.h"

namespace Tovarin::Nestfall {
namespace {

// Slower than this, an egg that has landed counts as lying in the pile.
constexpr float kRestingSpeed = 1.5f;

}  // namespace

float LandingHeight(const GameManager& gm, float x, float radius, float floorY) {
    float best = floorY + radius;
    if (gm.EggMachine == nullptr) return best;
    for (Egg* egg : gm.EggMachine->SimulatedEggs()) {
        // The held egg would otherwise count as an obstacle to its own fall.
        if (egg == gm.NowEgg) continue;
        const Engine::Vector3 p = egg->GetTransform().Position();
        const float reach = radius + egg->WorldDiameter() * 0.5f;
        const float dx = p.x - x;
        // At this sideways distance or more the two circles pass without meeting. The check also
        // keeps the value under the root below positive.
        if (std::fabs(dx) >= reach) continue;
        // Touching circles have their centres `reach` apart, so the root is how far the falling
        // centre sits above the other. With both radii 0.5, dx 0.6 and p.y -3, reach is 1, the
        // rise 0.8 and the height -2.2. The highest such contact is the first one met on the way
        // down.
        best = std::max(best, p.y + std::sqrt(reach * reach - dx * dx));
    }
    return best;
}

bool DropGuide::Showing() const { return Bar != nullptr && Bar->ActiveSelf(); }

void DropGuide::Update() {
    if (Bar == nullptr) return;
    GameManager* gm = GameManager::Instance();
    const bool show = gm != nullptr && gm->NowGameState == EnumGameState::Game && gm->NowEgg != nullptr &&
                      gm->FirePoint != nullptr;
    Engine::GameObject& line = *Bar;
    if (!show) {
        if (line.ActiveSelf()) line.SetActive(false);
        return;
    }
    const Engine::Vector3 from = gm->FirePoint->Position();
    const float radius = gm->NowEgg->WorldDiameter() * 0.5f;
    // From the held egg's lower edge to the lower edge it will have where it lands.
    const float top = from.y - radius;
    const float bottom = LandingHeight(*gm, from.x, radius, FloorY) - radius;
    const float length = top - bottom;
    // The pile already touches the held egg, so there is no gap to draw and the scale would be
    // zero or negative.
    if (length <= 0.0f) {
        if (line.ActiveSelf()) line.SetActive(false);
        return;
    }
    Engine::Transform& t = line.GetTransform();
    // The unit square is centred on the gap and stretched to fill it: a top of 3 and a bottom of
    // -4 give a centre of -0.5 and a height of 7.
    t.SetPosition({from.x, (top + bottom) * 0.5f, 0.0f});
    t.SetLocalScale({Width, length, 1.0f});
    if (!line.ActiveSelf()) line.SetActive(true);
}

void DeadLineWarning::SetWarning(bool on) {
    warning = on;
    pulse = 0.0f;
    if (Line != nullptr && !on) Line->SetColor(Engine::Color::White());
}

void DeadLineWarning::Update() {
    GameManager* gm = GameManager::Instance();
    const float dt = GetContext().GetTime().DeltaTime();
    // Counted before the early return, so frames outside play also add to the gap between sounds.
    sinceSound += dt;
    if (gm == nullptr || gm->NowGameState != EnumGameState::Game || gm->EggMachine == nullptr) {
        // Paused, the line holds its look; anything else ends the warning.
        if (warning && (gm == nullptr || gm->NowGameState != EnumGameState::Menu)) SetWarning(false);
        return;
    }
    // Lower than the field, so with no resting egg there is no danger.
    float highest = -1e9f;
    for (Egg* egg : gm->EggMachine->SimulatedEggs()) {
        if (egg == gm->NowEgg || egg->Falling) continue;
        // The speed is read only of an egg that would stand highest so far.
        const float top = egg->GetTransform().Position().y + egg->WorldDiameter() * 0.5f;
        if (!(top > highest)) continue;
        const Engine::Vector2 v = egg->Rb->Velocity();
        // Compares squares to spare a root: the limit is 1.5 * 1.5 = 2.25. A fast egg is skipped
        // before `highest` changes, so it cannot hide a resting one below it.
        if (v.x * v.x + v.y * v.y > kRestingSpeed * kRestingSpeed) continue;
        highest = top;
    }
    const bool danger = highest >= LineY - Margin;
    if (danger && !warning) {
        SetWarning(true);
        // Within the gap the line still pulses, but silently, so an egg rocking around the limit
        // does not repeat the sound.
        if (sinceSound >= SoundGapSeconds) {
            sinceSound = 0.0f;
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(kSound);
        }
    } else if (!danger && warning) {
        SetWarning(false);
    }
    if (!warning || Line == nullptr) return;
    // Two pulses a second, from the line's own look to a hot red.
    pulse += dt;
    // k runs from 0 to 1 and back in half a second. At a pulse of 0.25 it is 1, giving the colour
    // 1, 0.25, 0.2; at 0 it is plain white.
    const float k = 0.5f - 0.5f * std::cos(pulse * 2.0f * 3.14159265f * 2.0f);
    Line->SetColor({1.0f, 1.0f - 0.75f * k, 1.0f - 0.8f * k, 1.0f});
}

void HideUnderOverlays::Show(bool on) {
    for (Engine::SpriteRenderer* look : Looks) {
        if (look != nullptr) look->SetVisible(on);
    }
    if (heldLook != nullptr) heldLook->SetVisible(on);
    if (on) heldLook = nullptr;
    hidden = !on;
}

void HideUnderOverlays::Update() {
    GameManager* gm = GameManager::Instance();
    const bool paused = gm != nullptr && (gm->NowGameState == EnumGameState::Menu ||
                                          gm->NowGameState == EnumGameState::GameOver);
    if (paused == hidden) return;
    // The picture is remembered at the moment of hiding, so Show brings back that same one even if
    // the held egg has changed since.
    if (paused && gm->NowEgg != nullptr)
        heldLook = gm->NowEgg->GetGameObject().GetComponent<Engine::SpriteRenderer>();
    Show(!paused);
}

}  // namespace Tovarin::Nestfall
