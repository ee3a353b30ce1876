#include "ui/ScorePopUI.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Format.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tovarin::Nestfall {
namespace {

void Hide(ScorePopUI::Slot& s) {
    if (s.Label != nullptr) s.Label->GetGameObject().SetActive(false);
    if (s.Shadow != nullptr) s.Shadow->GetGameObject().SetActive(false);
}

void Place(Engine::Text* text, Engine::Vector2 at, float alpha) {
    if (text == nullptr) return;
    if (auto* rect = text->GetGameObject().GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(at);
    text->SetAlpha(alpha);
}

}  // namespace

Engine::Vector2 ScorePopUI::Position(const Slot& s) const {
    // Rises quickly at first.
    const float u = std::min(s.Age / kLifeSeconds, 1.0f);
    return {s.Start.x, s.Start.y + Rise * (1.0f - (1.0f - u) * (1.0f - u))};
}

void ScorePopUI::Init() {
    for (Slot& s : Slots)
        Hide(s);
    chain = 0;
    sinceMerge = 1e9f;
    newest = nullptr;
}

void ScorePopUI::Show(Engine::Vector3 pos, int points) {
    chain = sinceMerge <= kChainSeconds ? chain + 1 : 1;
    sinceMerge = 0.0f;
    Slot& s = Slots[next];
    next = (next + 1) % kSlots;
    if (s.Label == nullptr) return;
    Engine::Vector2 at{0, 0};
    if (Canvas != nullptr && WorldCamera != nullptr) {
        Canvas->ScreenToCanvas(WorldCamera->WorldToScreenPoint({pos.x, pos.y}), at);
    }
    // A label still up where the new one would stand gives way: it fades out at
    // once, and the new one starts above it, so two never print over each other.
    // Each move is upwards past another label, so there are at most as many rounds
    // as labels (a float compare alone could bounce on a rounding error).
    for (std::size_t round = 0; round < kSlots; ++round) {
        bool moved = false;
        for (Slot& other : Slots) {
            if (&other == &s || other.Label == nullptr || !other.Label->GetGameObject().ActiveSelf())
                continue;
            const Engine::Vector2 shown = Position(other);
            if (std::fabs(shown.x - at.x) >= kClearWidth || std::fabs(shown.y - at.y) >= kClearHeight)
                continue;
            other.Age = std::max(other.Age, kLifeSeconds * kFadeFrom);
            const float clear = shown.y + kClearHeight;
            if (clear > at.y) {
                at.y = clear;
                moved = true;
            }
        }
        if (!moved) break;
    }
    s.Start = at;
    s.Age = 0.0f;
    const std::string text = chain >= 2 ? Engine::Format(Engine::Translate("+{0}\nCHAIN x{1}"), points, chain)
                                        : Engine::Format("+{0}", points);
    s.Label->SetText(text);
    if (s.Shadow != nullptr) {
        s.Shadow->SetText(text);
        s.Shadow->GetGameObject().SetActive(true);
    }
    s.Label->GetGameObject().SetActive(true);
    newest = &s;
    Place(s.Label, at, 1.0f);
    Place(s.Shadow, {at.x + 3.0f, at.y - 3.0f}, 0.8f);
}

void ScorePopUI::Update() {
    const float dt = GetContext().GetTime().DeltaTime();
    sinceMerge += dt;
    if (sinceMerge > kChainSeconds) chain = 0;
    for (Slot& s : Slots) {
        if (s.Label == nullptr || !s.Label->GetGameObject().ActiveSelf()) continue;
        if (s.Age >= kLifeSeconds) {
            Hide(s);
            continue;
        }
        const float u = s.Age / kLifeSeconds;
        // Fades over its last third.
        const float alpha = u < kFadeFrom ? 1.0f : (1.0f - u) / (1.0f - kFadeFrom);
        const Engine::Vector2 at = Position(s);
        Place(s.Label, at, alpha);
        Place(s.Shadow, {at.x + 3.0f, at.y - 3.0f}, alpha * 0.8f);
        s.Age += dt;
    }
}

}  // namespace Tovarin::Nestfall
