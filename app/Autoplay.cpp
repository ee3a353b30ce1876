#include "Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/Enums.h"
#include "engine/input/Input.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/Egg.h"
#include "game/GameManager.h"
#include "store/Database.h"
#include "ui/GameOverUI.h"
#include "ui/HudPanels.h"
#include "ui/UIManager.h"

namespace Tovarin::Nestfall {

struct AutoplayPlatform::Bot {
    Engine::Context* context = nullptr;
    AutoplayStats stats;
    long long frame = 0;
    long long gameStartFrame = 0;
    long long mergesAtStart = 0;
    int largestKind = 0;
    bool inGame = false;
    bool dragging = false;
    int cooldown = 0;  // frames to wait before the next decision
    float targetX = 0.0f;
    bool haveTarget = false;
    int keyPulse = 0;  // frames the drop or confirm key stays up before the next tap
    long long stopAfter = 0;
    long long lockupFrames = 36000;
    int lastSentBack = 0;  // the game's own counters, last seen
    int lastWaitsEnded = 0;
    std::vector<const Egg*> outside;  // eggs out of the field this frame and the last
    std::vector<const Egg*> outsideBefore;
    Engine::Platform* platform = nullptr;

    // Wide enough for any stored counts, whatever a save file holds.
    long long TotalMerges() const {
        Database* db = context != nullptr ? context->FindObjectOfType<Database>() : nullptr;
        if (db == nullptr) return 0;
        long long n = 0;
        for (int k = 0; k < kEggKindCount; ++k)
            n += db->GetEggMergeCount(static_cast<EnumEgg>(k));
        return n;
    }

    // Where a player would aim: onto an egg of the held kind that lies open at the
    // top, else into the lowest part of the pile.
    float ChooseTarget(const GameManager& gm, const std::vector<Egg*>& field) const {
        const EnumEgg held = gm.NowEgg->EggType;
        float best = 0.0f;
        float bestScore = -1e9f;
        for (int i = 0; i <= 24; ++i) {
            const float x = gm.XLimit_L + (gm.XLimit_R - gm.XLimit_L) * static_cast<float>(i) / 24.0f;
            float top = -10.0f;
            int topKind = -1;
            for (Egg* e : field) {
                const Engine::Vector3 p = e->GetTransform().Position();
                const float r = e->GetTransform().LossyScale().x * 1.28f;
                if (std::fabs(p.x - x) < r && p.y + r > top) {
                    top = p.y + r;
                    topKind = static_cast<int>(e->EggType);
                }
            }
            float score = -top;  // lower is better
            if (topKind == static_cast<int>(held)) score += 6.0f;
            if (topKind >= 0 && std::abs(topKind - static_cast<int>(held)) == 1) score += 0.5f;
            score -= std::fabs(x) * 0.05f;  // a slight pull to the middle
            if (score > bestScore) {
                bestScore = score;
                best = x;
            }
        }
        return best;
    }

    static bool JoystickCentre(Engine::Joystick& stick, Engine::Vector2& centre, float& reach) {
        Engine::RectTransform* rect = stick.GetGameObject().GetComponent<Engine::RectTransform>();
        Engine::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
        if (canvas == nullptr) return false;
        const Engine::Rect r = rect->CanvasRect();
        const Engine::Vector2 c = canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        const Engine::Vector2 edge = canvas->CanvasToScreen({r.x + r.width, r.y + r.height * 0.5f});
        centre = c;
        reach = std::fabs(edge.x - c.x);
        return reach > 0.0f;
    }

    void Play(Engine::InputState& state) {
        ++frame;
        if (keyPulse > 0) --keyPulse;
        // Looked up quietly: between scenes there is no controller, and that is fine.
        GameManager* gm = context->FindObjectOfType<GameManager>();
        if (gm == nullptr) {
            // The title or the loading scene: any key goes on.
            if (frame % 40 == 0) state.keys.set(static_cast<std::size_t>(Engine::Key::Enter));
            dragging = false;
            return;
        }
        if (!gm->IsInit()) return;
        switch (gm->NowGameState) {
            case EnumGameState::Intro:
                state.mouseButtons[0] = true;  // hold to skip
                state.mousePosition = {state.mousePosition.x, state.mousePosition.y};
                return;
            case EnumGameState::Game: PlayField(*gm, state); return;
            case EnumGameState::GameOver: GameOver(*gm, state); return;
            default:
                dragging = false;
                CheckLockup();
                return;
        }
    }

    void BeginGameIfNew() {
        if (inGame) return;
        inGame = true;
        gameStartFrame = frame;
        mergesAtStart = TotalMerges();
        largestKind = 0;
    }

    // The game's counters of its own safety nets; they start again with a new scene.
    void ReadSafetyCounters(const GameManager& gm) {
        const int sent = gm.EggsReturnedFromOutside();
        const int waits = gm.DropWaitsTimedOut();
        stats.eggsSentBack += sent >= lastSentBack ? sent - lastSentBack : sent;
        stats.dropWaitsEnded += waits >= lastWaitsEnded ? waits - lastWaitsEnded : waits;
        lastSentBack = sent;
        lastWaitsEnded = waits;
    }

    void CheckLockup() {
        if (!inGame || frame - gameStartFrame <= lockupFrames) return;
        ++stats.lockups;
        inGame = false;
        std::printf("autoplay game %lld: LOCK-UP, no game over after %lld frames\n", stats.games + 1,
                    frame - gameStartFrame);
        std::fflush(stdout);
        if (platform != nullptr) platform->RequestQuit();
    }

    void PlayField(GameManager& gm, Engine::InputState& state) {
        BeginGameIfNew();
        ReadSafetyCounters(gm);
        CheckLockup();
        UIManager* ui = context->FindObjectOfType<UIManager>();
        std::vector<Egg*> field;
        for (Egg* e : context->FindObjectsOfType<Egg>()) {
            if (e == gm.NowEgg) continue;
            field.push_back(e);
            largestKind = std::max(largestKind, static_cast<int>(e->EggType));
            const Engine::Vector3 p = e->GetTransform().Position();
            if (std::fabs(p.x) > 4.5f || p.y < -6.0f || p.y > 12.0f) outside.push_back(e);
        }
        // The game sends an egg that left the field back on its next step; one still
        // out a frame later was missed.
        for (const Egg* e : outside) {
            if (std::find(outsideBefore.begin(), outsideBefore.end(), e) != outsideBefore.end()) {
                stats.eggOutside = true;
            }
        }
        outsideBefore.swap(outside);
        outside.clear();
        if (gm.NowEgg == nullptr || ui == nullptr || ui->MobileUI == nullptr ||
            ui->MobileUI->JoyStick == nullptr) {
            haveTarget = false;
            dragging = false;
            return;
        }
        if (!haveTarget) {
            targetX = ChooseTarget(gm, field);
            haveTarget = true;
        }
        Engine::Vector2 centre;
        float reach = 0.0f;
        if (!JoystickCentre(*ui->MobileUI->JoyStick, centre, reach)) return;
        const float x = gm.PlayerTentacle->GetTransform().Position().x;
        const float error = targetX - x;
        const float step = gm.PlayerSpeed / 60.0f;
        if (std::fabs(error) > step) {
            // Press on the stick and push it to the side of the target.
            state.mouseButtons[0] = true;
            state.mousePosition =
                dragging ? Engine::Vector2{centre.x + (error > 0 ? reach : -reach), centre.y} : centre;
            dragging = true;
            return;
        }
        if (dragging) {
            dragging = false;  // let go first; drop on a later frame
            cooldown = 2;
            return;
        }
        if (cooldown > 0) {
            --cooldown;
            return;
        }
        if (keyPulse == 0) {
            state.keys.set(static_cast<std::size_t>(Engine::Key::Space));
            keyPulse = 3;
            haveTarget = false;
            cooldown = 6;
        }
    }

    void GameOver(GameManager& gm, Engine::InputState& state) {
        dragging = false;
        if (inGame) {
            inGame = false;
            ++stats.games;
            // A count that stopped at its limit or was reset reads lower: count no merges.
            const long long merges = std::max(TotalMerges() - mergesAtStart, 0LL);
            stats.merges += merges;
            std::printf("autoplay game %lld: score %d, merges %lld, largest Egg_%d, frames %lld\n",
                        stats.games, gm.UserScore(), merges, largestKind, frame - gameStartFrame);
            std::fflush(stdout);
            if (stopAfter > 0 && stats.games >= stopAfter && platform != nullptr) platform->RequestQuit();
        }
        if (!gm.GameOverCanInput || keyPulse > 0) return;
        // The cursor starts on Retry: confirm it.
        state.keys.set(static_cast<std::size_t>(Engine::Key::Enter));
        keyPulse = 10;
    }
};

AutoplayPlatform::AutoplayPlatform(std::unique_ptr<Engine::Platform> inner)
    : inner_(std::move(inner)), bot_(std::make_unique<Bot>()) {}

AutoplayPlatform::~AutoplayPlatform() = default;

void AutoplayPlatform::Watch(Engine::Context& context) {
    bot_->context = &context;
    bot_->platform = inner_.get();
}

void AutoplayPlatform::StopAfterGames(long long games) { bot_->stopAfter = games; }

void AutoplayPlatform::SetLockupFrames(long long frames) { bot_->lockupFrames = frames; }

const AutoplayStats& AutoplayPlatform::Stats() const { return bot_->stats; }

void AutoplayPlatform::PollInput(Engine::InputState& state) {
    inner_->PollInput(state);
    if (bot_->context != nullptr) bot_->Play(state);
}

}  // namespace Tovarin::Nestfall
