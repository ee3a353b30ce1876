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
#include "ui/MobileUI.h"
#include "ui/UIManager.h"

namespace Tovarin::Nestfall {
namespace {

// A sixth of a second of a drag that moves nothing.
constexpr int kStuckDragFrames = 10;

}  // namespace

struct AutoplayPlatform::Bot {
    Engine::Context* Context = nullptr;
    AutoplayStats Stats;
    long long Frame = 0;
    long long GameStartFrame = 0;
    long long MergesAtStart = 0;
    int LargestKind = 0;
    bool InGame = false;
    bool Dragging = false;
    // Frames a drag has held without the dropper moving: a press that began before
    // the stick was there never moves it, so it is let go and made again.
    int StuckFrames = 0;
    float LastX = 0.0f;
    int Cooldown = 0;  // frames to wait before the next decision
    float TargetX = 0.0f;
    bool HaveTarget = false;
    int KeyPulse = 0;  // frames the drop or confirm key stays up before the next tap
    long long StopAfter = 0;
    long long LockupFrames = 36000;
    int LastSentBack = 0;  // the game's own counters, last seen
    int LastWaitsEnded = 0;
    std::vector<const Egg*> Outside;  // eggs out of the field this frame and the last
    std::vector<const Egg*> OutsideBefore;
    Engine::Platform* Platform = nullptr;
    AutoplayControl Control = AutoplayControl::Joystick;

    static void Key(Engine::InputState& state, Engine::Key key) {
        state.Keys.set(static_cast<std::size_t>(key));
    }
    static void Pad(Engine::InputState& state, Engine::PadButton button) {
        state.PadButtons.set(static_cast<std::size_t>(button));
    }
    // The confirm of menus and the drop of play: Space or Enter, or the pad's A.
    void Confirm(Engine::InputState& state, Engine::Key key) const {
        if (Control == AutoplayControl::Pad) {
            Pad(state, Engine::PadButton::A);
        } else {
            Key(state, key);
        }
    }
    // Leans the dropper towards `direction` (+1 right, -1 left) by key or stick.
    void Aim(Engine::InputState& state, int direction) const {
        if (Control == AutoplayControl::Pad) {
            state.PadAxes[static_cast<std::size_t>(Engine::PadAxis::LeftX)] = static_cast<float>(direction);
        } else {
            Key(state, direction > 0 ? Engine::Key::Right : Engine::Key::Left);
        }
    }

    // Wide enough for any stored counts, whatever a save file holds.
    long long TotalMerges() const {
        Database* db = Context != nullptr ? Context->FindObjectOfType<Database>() : nullptr;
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
            if (Frame % 40 == 0) Confirm(state, Engine::Key::Enter);
            Dragging = false;
            return;
        }
        if (!gm->IsInit()) return;
        switch (gm->NowGameState) {
            case EnumGameState::Intro:
                // Hold to skip.
                if (Control == AutoplayControl::Joystick) {
                    state.MouseButtons[0] = true;
                } else {
                    Confirm(state, Engine::Key::Space);
                }
                return;
            case EnumGameState::Game: PlayField(*gm, state); return;
            case EnumGameState::GameOver: GameOver(*gm, state); return;
            default:
                Dragging = false;
                CheckLockup();
                return;
        }
    }

    void BeginGameIfNew() {
        if (InGame) return;
        InGame = true;
        if (Stats.Games == 0) {
            // What the save held when play began: a run after a restart shows whether it kept.
            const Database* db = Database::Instance();
            std::printf("autoplay: best score before the first game: %d\n",
                        db != nullptr ? db->GetBestScore() : 0);
            std::fflush(stdout);
        }
        GameStartFrame = Frame;
        MergesAtStart = TotalMerges();
        LargestKind = 0;
    }

    // The game's counters of its own safety nets; they start again with a new scene.
    void ReadSafetyCounters(const GameManager& gm) {
        const int sent = gm.EggsReturnedFromOutside();
        const int waits = gm.DropWaitsTimedOut();
        Stats.EggsSentBack += sent >= LastSentBack ? sent - LastSentBack : sent;
        Stats.DropWaitsEnded += waits >= LastWaitsEnded ? waits - LastWaitsEnded : waits;
        LastSentBack = sent;
        LastWaitsEnded = waits;
    }

    void CheckLockup() {
        if (!InGame || Frame - GameStartFrame <= LockupFrames) return;
        ++Stats.Lockups;
        InGame = false;
        std::printf("autoplay game %lld: LOCK-UP, no game over after %lld frames\n", Stats.Games + 1,
                    Frame - GameStartFrame);
        std::fflush(stdout);
        if (Platform != nullptr) Platform->RequestQuit();
    }

    void PlayField(GameManager& gm, Engine::InputState& state) {
        BeginGameIfNew();
        ReadSafetyCounters(gm);
        CheckLockup();
        UIManager* ui = Context->FindObjectOfType<UIManager>();
        std::vector<Egg*> field;
        for (Egg* e : Context->FindObjectsOfType<Egg>()) {
            if (e == gm.NowEgg) continue;
            field.push_back(e);
            LargestKind = std::max(LargestKind, static_cast<int>(e->EggType));
            const Engine::Vector3 p = e->GetTransform().Position();
            if (std::fabs(p.x) > 4.5f || p.y < -6.0f || p.y > 12.0f) Outside.push_back(e);
        }
        // The game sends an egg that left the field back on its next step; one still
        // out a frame later was missed.
        for (const Egg* e : Outside) {
            if (std::find(OutsideBefore.begin(), OutsideBefore.end(), e) != OutsideBefore.end()) {
                Stats.EggOutside = true;
            }
        }
        OutsideBefore.swap(Outside);
        Outside.clear();
        const bool stick = Control == AutoplayControl::Joystick;
        if (gm.NowEgg == nullptr ||
            (stick && (ui == nullptr || ui->MobileUI == nullptr || ui->MobileUI->JoyStick == nullptr))) {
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
        if (stick && !JoystickCentre(*ui->MobileUI->JoyStick, centre, reach)) return;
        const float x = gm.PlayerTentacle->GetTransform().Position().x;
        const float error = TargetX - x;
        const float step = gm.PlayerSpeed / 60.0f;
        if (std::fabs(error) > step) {
            if (!stick) {
                Aim(state, error > 0 ? 1 : -1);
                Dragging = true;
                return;
            }
            StuckFrames = Dragging && x == LastX ? StuckFrames + 1 : 0;
            LastX = x;
            if (StuckFrames > kStuckDragFrames) {
                Dragging = false;  // up for a frame; the next one presses anew
                StuckFrames = 0;
                return;
            }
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
            Confirm(state, Engine::Key::Space);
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
            // A count that stopped at its limit or was reset reads lower: count no merges.
            const long long merges = std::max(TotalMerges() - MergesAtStart, 0LL);
            Stats.Merges += merges;
            std::printf("autoplay game %lld: score %d, merges %lld, largest Egg_%d, frames %lld\n",
                        Stats.Games, gm.UserScore(), merges, LargestKind, Frame - GameStartFrame);
            std::fflush(stdout);
            if (StopAfter > 0 && Stats.Games >= StopAfter && Platform != nullptr) Platform->RequestQuit();
        }
        if (!gm.GameOverCanInput || KeyPulse > 0) return;
        // The cursor starts on Retry: confirm it.
        Confirm(state, Engine::Key::Enter);
        KeyPulse = 10;
    }
};

AutoplayPlatform::AutoplayPlatform(std::unique_ptr<Engine::Platform> inner)
    : PlatformWrapper(std::move(inner)), bot_(std::make_unique<Bot>()) {}

AutoplayPlatform::~AutoplayPlatform() = default;

void AutoplayPlatform::Watch(Engine::Context& context) {
    bot_->Context = &context;
    bot_->Platform = Inner();
}

void AutoplayPlatform::StopAfterGames(long long games) { bot_->StopAfter = games; }

void AutoplayPlatform::SetLockupFrames(long long frames) { bot_->LockupFrames = frames; }

void AutoplayPlatform::SetControl(AutoplayControl control) { bot_->Control = control; }

const AutoplayStats& AutoplayPlatform::Stats() const { return bot_->Stats; }

void AutoplayPlatform::PollInput(Engine::InputState& state) {
    Inner()->PollInput(state);
    if (bot_->Context != nullptr) bot_->Play(state);
}

}  // namespace Tovarin::Nestfall
