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
    Engine::Context* Context = nullptr;
    AutoplayStats Stats;
    long long Frame = 0;
    long long GameStartFrame = 0;
    int MergesAtStart = 0;
    int LargestKind = 0;
    bool InGame = false;
    bool Dragging = false;
    int Cooldown = 0;  // frames to wait before the next decision
    float TargetX = 0.0f;
    bool HaveTarget = false;
    int KeyPulse = 0;  // frames the drop or confirm key stays up before the next tap
    int StopAfter = 0;
    Engine::Platform* Platform = nullptr;

    int TotalMerges() const {
        Database* db = Context != nullptr ? Context->FindObjectOfType<Database>() : nullptr;
        if (db == nullptr) return 0;
        int n = 0;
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
            const float x = gm.XLimitL + (gm.XLimitR - gm.XLimitL) * static_cast<float>(i) / 24.0f;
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
        ++Frame;
        if (KeyPulse > 0) --KeyPulse;
        // Looked up quietly: between scenes there is no controller, and that is fine.
        GameManager* gm = Context->FindObjectOfType<GameManager>();
        if (gm == nullptr) {
            // The title or the loading scene: any key goes on.
            if (Frame % 40 == 0) state.Keys.set(static_cast<std::size_t>(Engine::Key::Enter));
            Dragging = false;
            return;
        }
        if (!gm->IsInit()) return;
        switch (gm->NowGameState) {
            case EnumGameState::Intro:
                state.MouseButtons[0] = true;  // hold to skip
                state.MousePosition = {state.MousePosition.x, state.MousePosition.y};
                return;
            case EnumGameState::Game: PlayField(*gm, state); return;
            case EnumGameState::GameOver: GameOver(*gm, state); return;
            default: Dragging = false; return;
        }
    }

    void BeginGameIfNew() {
        if (InGame) return;
        InGame = true;
        GameStartFrame = Frame;
        MergesAtStart = TotalMerges();
        LargestKind = 0;
    }

    void PlayField(GameManager& gm, Engine::InputState& state) {
        BeginGameIfNew();
        UIManager* ui = Context->FindObjectOfType<UIManager>();
        std::vector<Egg*> field;
        for (Egg* e : Context->FindObjectsOfType<Egg>()) {
            if (e == gm.NowEgg) continue;
            field.push_back(e);
            LargestKind = std::max(LargestKind, static_cast<int>(e->EggType));
            const Engine::Vector3 p = e->GetTransform().Position();
            if (std::fabs(p.x) > 4.5f || p.y < -6.0f || p.y > 12.0f) Stats.EggOutside = true;
        }
        if (gm.NowEgg == nullptr || ui == nullptr || ui->MobileUI == nullptr ||
            ui->MobileUI->JoyStick == nullptr) {
            HaveTarget = false;
            Dragging = false;
            return;
        }
        if (!HaveTarget) {
            TargetX = ChooseTarget(gm, field);
            HaveTarget = true;
        }
        Engine::Vector2 centre;
        float reach = 0.0f;
        if (!JoystickCentre(*ui->MobileUI->JoyStick, centre, reach)) return;
        const float x = gm.PlayerTentacle->GetTransform().Position().x;
        const float error = TargetX - x;
        const float step = gm.PlayerSpeed / 60.0f;
        if (std::fabs(error) > step) {
            // Press on the stick and push it to the side of the target.
            state.MouseButtons[0] = true;
            state.MousePosition =
                Dragging ? Engine::Vector2{centre.x + (error > 0 ? reach : -reach), centre.y} : centre;
            Dragging = true;
            return;
        }
        if (Dragging) {
            Dragging = false;  // let go first; drop on a later frame
            Cooldown = 2;
            return;
        }
        if (Cooldown > 0) {
            --Cooldown;
            return;
        }
        if (KeyPulse == 0) {
            state.Keys.set(static_cast<std::size_t>(Engine::Key::Space));
            KeyPulse = 3;
            HaveTarget = false;
            Cooldown = 6;
        }
    }

    void GameOver(GameManager& gm, Engine::InputState& state) {
        Dragging = false;
        if (InGame) {
            InGame = false;
            ++Stats.Games;
            const int merges = TotalMerges() - MergesAtStart;
            Stats.Merges += merges;
            std::printf("autoplay game %d: score %d, merges %d, largest Egg_%d, frames %lld\n", Stats.Games,
                        gm.UserScore(), merges, LargestKind, Frame - GameStartFrame);
            std::fflush(stdout);
            if (StopAfter > 0 && Stats.Games >= StopAfter && Platform != nullptr) Platform->RequestQuit();
        }
        if (!gm.GameOverCanInput || KeyPulse > 0) return;
        // The cursor starts on Retry: confirm it.
        state.Keys.set(static_cast<std::size_t>(Engine::Key::Enter));
        KeyPulse = 10;
    }
};

AutoplayPlatform::AutoplayPlatform(std::unique_ptr<Engine::Platform> inner)
    : inner_(std::move(inner)), bot_(std::make_unique<Bot>()) {}

AutoplayPlatform::~AutoplayPlatform() = default;

void AutoplayPlatform::Watch(Engine::Context& context) {
    bot_->Context = &context;
    bot_->Platform = inner_.get();
}

void AutoplayPlatform::StopAfterGames(int games) { bot_->StopAfter = games; }

const AutoplayStats& AutoplayPlatform::Stats() const { return bot_->Stats; }

void AutoplayPlatform::PollInput(Engine::InputState& state) {
    inner_->PollInput(state);
    if (bot_->Context != nullptr) bot_->Play(state);
}

}  // namespace Tovarin::Nestfall
