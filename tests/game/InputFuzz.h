#pragma once
// An input fuzzer over the real scenes. A seed picks a starting scene, a starting
// save and a stream of what a hurried player does: keys and pad buttons tapped and
// held, pad sticks pushed, the pointer moved, clicks, double clicks, drags and long
// holds on controls and on empty space, a finger, the window losing focus, all at
// random moments (slides, fades, the intro and scene changes included), with idle
// stretches between bursts. Now and then in play the field fills to its line at
// once, standing for the long game a random player would need to reach game over.
// Every frame the screen rules of ScreenCheck must hold and no error line may be
// logged; at the end a short walk by keys alone must lead back to the title menu.
// A broken run is replayed with ever fewer inputs until no input can go, and that
// small sequence is what gets reported.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Keys.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Selectable.h"
#include "flow/LoadingManager.h"
#include "game/GameHarness.h"
#include "game/ScreenCheck.h"

namespace GameTest {

/// One change of the devices, applied just before frame `Frame` (0 = the first
/// frame after the scene was loaded).
struct FuzzEvent {
    enum class Kind : char {
        KeyDown = 'k',
        KeyUp = 'K',
        PadDown = 'p',
        PadUp = 'P',
        PadAxis = 'a',
        MouseMove = 'm',
        MouseDown = 'd',
        MouseUp = 'u',
        TouchDown = 't',
        TouchMove = 'v',
        TouchUp = 'T',
        FocusLost = 'f',
        Overflow = 'o',  // not a device: two eggs come to rest on the field's line
    };
    long long Frame = 0;
    Kind What = Kind::KeyDown;
    int Code = 0;              // key, pad button or pad axis
    float X = 0.0f, Y = 0.0f;  // pointer position, or X the axis value

    void Apply(Engine::ScriptedInput& in) const {
        switch (What) {
            case Kind::KeyDown: in.Hold(static_cast<Engine::Key>(Code)); break;
            case Kind::KeyUp: in.Release(static_cast<Engine::Key>(Code)); break;
            case Kind::PadDown: in.HoldPad(static_cast<Engine::PadButton>(Code)); break;
            case Kind::PadUp: in.ReleasePad(static_cast<Engine::PadButton>(Code)); break;
            case Kind::PadAxis: in.SetPadAxis(static_cast<Engine::PadAxis>(Code), X); break;
            case Kind::MouseMove: in.SetMousePosition({X, Y}); break;
            case Kind::MouseDown:
                in.SetMousePosition({X, Y});
                in.HoldMouse(0);
                break;
            case Kind::MouseUp:
                in.SetMousePosition({X, Y});
                in.ReleaseMouse(0);
                break;
            case Kind::TouchDown: in.TouchDown(1, {X, Y}); break;
            case Kind::TouchMove: in.TouchMove(1, {X, Y}); break;
            case Kind::TouchUp: in.TouchUp(1); break;
            case Kind::FocusLost: in.LoseFocus(); break;
            case Kind::Overflow: break;  // the run places the eggs
        }
    }

    /// One line a person can read: "frame 812: key down Enter".
    std::string Describe() const {
        std::ostringstream out;
        out << "frame " << Frame << ": ";
        switch (What) {
            case Kind::KeyDown: out << "key down " << Engine::KeyName(static_cast<Engine::Key>(Code)); break;
            case Kind::KeyUp: out << "key up " << Engine::KeyName(static_cast<Engine::Key>(Code)); break;
            case Kind::PadDown:
                out << "pad down " << Engine::PadButtonName(static_cast<Engine::PadButton>(Code));
                break;
            case Kind::PadUp:
                out << "pad up " << Engine::PadButtonName(static_cast<Engine::PadButton>(Code));
                break;
            case Kind::PadAxis: out << "pad axis " << Code << " to " << X; break;
            case Kind::MouseMove: out << "pointer to (" << X << ", " << Y << ")"; break;
            case Kind::MouseDown: out << "mouse down at (" << X << ", " << Y << ")"; break;
            case Kind::MouseUp: out << "mouse up at (" << X << ", " << Y << ")"; break;
            case Kind::TouchDown: out << "finger down at (" << X << ", " << Y << ")"; break;
            case Kind::TouchMove: out << "finger to (" << X << ", " << Y << ")"; break;
            case Kind::TouchUp: out << "finger up"; break;
            case Kind::FocusLost: out << "window loses focus"; break;
            case Kind::Overflow: out << "the field fills to its line"; break;
        }
        return out.str();
    }
};

/// Where a run starts: its seed (random generator and input stream), scene and save.
struct FuzzStart {
    std::uint32_t Seed = 0;
    int Scene = 0;
    std::vector<std::pair<std::string, int>> IntPrefs;
    std::vector<std::pair<std::string, float>> FloatPrefs;

    static FuzzStart FromSeed(std::uint32_t seed) {
        FuzzStart s;
        s.Seed = seed;
        s.Scene = static_cast<int>(seed % 5);
        std::mt19937 rng(seed ^ 0x5eedu);
        const auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
        if (chance(30)) s.IntPrefs.emplace_back("CheatClear", 1);
        if (chance(20)) s.IntPrefs.emplace_back("AllClear", 1);
        if (chance(50)) s.IntPrefs.emplace_back("EquipClothes", static_cast<int>(rng() % 8) - 2);
        for (int k = 0; k < kEggKindCount; ++k) {
            if (chance(30))
                s.IntPrefs.emplace_back(std::string(ToString(static_cast<EnumEgg>(k))), rng() % 1200);
        }
        if (chance(30)) s.IntPrefs.emplace_back("BestScore", static_cast<int>(rng() % 100000));
        for (const char* volume : {"BGMVolume", "SEVolume", "HVoiceVolume"}) {
            if (chance(30)) s.FloatPrefs.emplace_back(volume, static_cast<float>(rng() % 101) / 100.0f);
        }
        return s;
    }

    std::string Describe() const {
        std::ostringstream out;
        out << "seed " << Seed << ", scene " << Scene << ", save {";
        for (const auto& [k, v] : IntPrefs)
            out << " " << k << "=" << v;
        for (const auto& [k, v] : FloatPrefs)
            out << " " << k << "=" << v;
        out << " }";
        return out.str();
    }
};

/// Error lines, as they come.
class ErrorLines : public Engine::LogSink {
public:
    ErrorLines() { Engine::Log::AddSink(this); }
    ~ErrorLines() override { Engine::Log::RemoveSink(this); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    void Write(const Engine::LogLine& line) override {
        if (line.Level == Engine::LogLevel::Error) lines.push_back(line.Text);
    }
    std::vector<std::string> lines;
};

/// What a run found: nothing, or the first broken rule and its frame.
struct FuzzOutcome {
    bool Broken = false;
    std::string What;
    long long Frame = 0;
    long long Frames = 0;                     // frames run, the walk home included
    std::array<long long, 5> SceneFrames{};   // of those, the frames spent in each scene
    std::map<std::string, long long> Places;  // and on each screen that takes the keys

    static FuzzOutcome Broke(std::string what, long long frame, long long frames) {
        FuzzOutcome o;
        o.Broken = true;
        o.What = std::move(what);
        o.Frame = frame;
        o.Frames = frames;
        return o;
    }
};

/// The random player: at each frame, maybe starts an action; an action's later
/// steps are scheduled as events of later frames.
class FuzzPlayer {
public:
    explicit FuzzPlayer(std::uint32_t seed) : rng_(seed) {}

    /// Adds the events that start at `frame` (and their later steps) to `out`.
    void Act(long long frame, Engine::Context& ctx, std::vector<FuzzEvent>& out) {
        if (--modeLeft_ <= 0) {
            const int pick = Int(0, 9);
            mode_ = pick < 3 ? 0 : (pick < 8 ? 1 : 2);  // idle, steady, burst
            modeLeft_ = Int(10, mode_ == 0 ? 240 : 90);
        }
        const int perThousand = mode_ == 0 ? 0 : (mode_ == 1 ? 70 : 400);
        if (Int(0, 999) >= perThousand) return;
        const int what = Int(0, 99);
        const Engine::Key keys[] = {Engine::Key::Left,   Engine::Key::Right, Engine::Key::Up,
                                    Engine::Key::Down,   Engine::Key::Enter, Engine::Key::Space,
                                    Engine::Key::Escape, Engine::Key::A,     Engine::Key::D,
                                    Engine::Key::W,      Engine::Key::S,     Engine::Key::KeypadEnter,
                                    Engine::Key::Tab};
        const Engine::PadButton pads[] = {Engine::PadButton::A,         Engine::PadButton::B,
                                          Engine::PadButton::Start,     Engine::PadButton::DpadUp,
                                          Engine::PadButton::DpadDown,  Engine::PadButton::DpadLeft,
                                          Engine::PadButton::DpadRight, Engine::PadButton::X};
        using K = FuzzEvent::Kind;
        if (what < 30) {  // a key tapped or held
            const int key = static_cast<int>(keys[Int(0, 12)]);
            const long long up = frame + (what < 24 ? 1 : Int(2, 120));  // 1.5 s skips the intro
            out.push_back({frame, K::KeyDown, key});
            out.push_back({up, K::KeyUp, key});
        } else if (what < 42) {  // a pad button tapped or held
            const int button = static_cast<int>(pads[Int(0, 7)]);
            out.push_back({frame, K::PadDown, button});
            out.push_back({frame + (what < 39 ? 1 : Int(2, 60)), K::PadUp, button});
        } else if (what < 47) {  // a stick pushed
            const int axis = Int(0, 1);
            const float values[] = {-1.0f, -0.7f, -0.3f, 0.3f, 0.7f, 1.0f};
            out.push_back({frame, K::PadAxis, axis, values[Int(0, 5)]});
            out.push_back({frame + Int(1, 60), K::PadAxis, axis, 0.0f});
        } else if (what < 51) {  // the pointer wanders
            const Engine::Vector2 p = Anywhere();
            out.push_back({frame, K::MouseMove, 0, p.x, p.y});
        } else if (what < 72) {  // a click, on a control most of the time
            const Engine::Vector2 p = what < 67 ? OnAControl(ctx) : Anywhere();
            Click(frame, p, out);
            if (what >= 62 && what < 67) Click(frame + Int(2, 8), p, out);  // a double click
        } else if (what < 80) {                                             // a drag
            Engine::Vector2 p = Int(0, 1) == 0 ? OnAControl(ctx) : Anywhere();
            const Engine::Vector2 to = Int(0, 1) == 0 ? OnAControl(ctx) : Anywhere();
            out.push_back({frame, K::MouseDown, 0, p.x, p.y});
            const int steps = Int(2, 20);
            for (int i = 1; i <= steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                out.push_back({frame + i, K::MouseMove, 0, p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t});
            }
            out.push_back({frame + steps + 1, K::MouseUp, 0, to.x, to.y});
        } else if (what < 86) {  // a long hold of the pointer
            const Engine::Vector2 p = Int(0, 1) == 0 ? OnAControl(ctx) : Anywhere();
            out.push_back({frame, K::MouseDown, 0, p.x, p.y});
            out.push_back({frame + Int(20, 150), K::MouseUp, 0, p.x, p.y});
        } else if (what < 94) {  // a finger tap, or a finger dragged up
            const Engine::Vector2 p = OnAControl(ctx);
            out.push_back({frame, K::TouchDown, 0, p.x, p.y});
            if (what >= 91)
                out.push_back({frame + 3, K::TouchMove, 0, p.x, p.y - static_cast<float>(Int(20, 400))});
            out.push_back({frame + Int(1, 6), K::TouchUp});
        } else if (what < 96) {
            // The manager is looked up only where it lives: elsewhere the lookup logs an error.
            const GameManager* gm =
                ctx.ActiveSceneBuildIndex() == Content::kGameScene ? GameManager::Instance() : nullptr;
            const bool inPlay = gm != nullptr && gm->NowGameState == EnumGameState::Game;
            out.push_back({frame, inPlay && Int(0, 1) == 0 ? K::Overflow : K::FocusLost});
        } else {  // two keys at once
            const int a = static_cast<int>(keys[Int(0, 12)]);
            const int b = static_cast<int>(keys[Int(0, 12)]);
            out.push_back({frame, K::KeyDown, a});
            out.push_back({frame, K::KeyDown, b});
            out.push_back({frame + 1, K::KeyUp, a});
            out.push_back({frame + 1, K::KeyUp, b});
        }
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float Float(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    Engine::Vector2 Anywhere() { return {Float(0.0f, 1920.0f), Float(0.0f, 1080.0f)}; }
    // The middle of a shown control, or somewhere inside it.
    Engine::Vector2 OnAControl(Engine::Context& ctx) {
        std::vector<Engine::Selectable*> shown;
        for (Engine::Selectable* s : ctx.FindObjectsOfType<Engine::Selectable>()) {
            auto* rect = s->GetGameObject().GetComponent<Engine::RectTransform>();
            if (rect != nullptr && rect->GetCanvas() != nullptr) shown.push_back(s);
        }
        if (shown.empty()) return Anywhere();
        auto* rect = shown[static_cast<std::size_t>(Int(0, static_cast<int>(shown.size()) - 1))]
                         ->GetGameObject()
                         .GetComponent<Engine::RectTransform>();
        const Engine::Rect r = rect->CanvasRect();
        const float fx = Int(0, 2) == 0 ? Float(0.1f, 0.9f) : 0.5f;
        const float fy = Int(0, 2) == 0 ? Float(0.1f, 0.9f) : 0.5f;
        return rect->GetCanvas()->CanvasToScreen({r.x + r.width * fx, r.y + r.height * fy});
    }
    static void Click(long long frame, Engine::Vector2 p, std::vector<FuzzEvent>& out) {
        out.push_back({frame, FuzzEvent::Kind::MouseDown, 0, p.x, p.y});
        out.push_back({frame + 1, FuzzEvent::Kind::MouseUp, 0, p.x, p.y});
    }

    std::mt19937 rng_;
    int mode_ = 1;
    int modeLeft_ = 0;
};

/// One run through the real scenes.
class FuzzRun {
public:
    /// Frames the walk home by keys may take: the longest wait is the game's intro
    /// and its game-over sequence.
    static constexpr long long kHomeFrames = 4000;

    explicit FuzzRun(const FuzzStart& start) : start_(start) {}

    /// Plays `frames` frames of the random player, recording what it did in `events`.
    FuzzOutcome Explore(long long frames, std::vector<FuzzEvent>& events) {
        FuzzPlayer player(start_.Seed);
        return Run(frames, &player, events);
    }
    /// Plays `events` again over `frames` frames.
    FuzzOutcome Replay(long long frames, std::vector<FuzzEvent> events) {
        return Run(frames, nullptr, events);
    }

private:
    FuzzOutcome Run(long long frames, FuzzPlayer* player, std::vector<FuzzEvent>& events) {
        GameHarness h(start_.Seed, false);
        for (const auto& [key, value] : start_.IntPrefs)
            h.Ctx().GetPrefs().SetInt(key, value);
        for (const auto& [key, value] : start_.FloatPrefs)
            h.Ctx().GetPrefs().SetFloat(key, value);
        ErrorLines errors;
        h.Ctx().LoadScene(start_.Scene);
        ScreenCheck check(h.Ctx());
        FuzzOutcome outcome;
        std::multimap<long long, FuzzEvent> pending;
        if (player == nullptr) {
            for (const FuzzEvent& e : events)
                pending.emplace(e.Frame, e);
        }
        const auto broken = [&](long long frame) {
            if (!errors.lines.empty()) {
                outcome = FuzzOutcome::Broke("error line: " + errors.lines.front(), frame, frame);
                return true;
            }
            const std::vector<std::string> rules = check.Broken();
            if (rules.empty()) return false;
            outcome = FuzzOutcome::Broke(rules.front(), frame, frame);
            return true;
        };
        for (long long f = 0; f < frames; ++f) {
            if (player != nullptr) {
                std::vector<FuzzEvent> fresh;
                player->Act(f, h.Ctx(), fresh);
                for (const FuzzEvent& e : fresh) {
                    events.push_back(e);
                    pending.emplace(e.Frame, e);
                }
            }
            for (auto it = pending.begin(); it != pending.end() && it->first <= f;) {
                if (it->second.What == FuzzEvent::Kind::Overflow) {
                    Overflow(h);
                } else {
                    it->second.Apply(h.Script());
                }
                it = pending.erase(it);
            }
            h.Frames(1);
            Count(h.Ctx());
            if (broken(f)) return Finish(outcome);
            if (h.platform.QuitRequested()) {
                // The player chose quit on the title menu: the run ends there.
                outcome.Frames = f + 1;
                return Finish(outcome);
            }
        }
        // What the random player left held goes up, then the keys alone must lead home.
        h.Script().ReleaseAll();
        for (int axis = 0; axis < Engine::kPadAxisCount; ++axis)
            h.Script().SetPadAxis(static_cast<Engine::PadAxis>(axis), 0.0f);
        for (long long f = frames; f < frames + kHomeFrames; ++f) {
            if (AtTitleMenu(h.Ctx())) {
                outcome.Frames = f;
                return Finish(outcome);
            }
            if (f % 3 == 0) {
                if (const Engine::Key key = HomeKey(h.Ctx()); key != Engine::Key::Unknown)
                    h.Script().Tap(key);
            }
            h.Frames(1);
            Count(h.Ctx());
            if (broken(f)) return Finish(outcome);
        }
        outcome = FuzzOutcome::Broke("no way back to the title by keys from " + Where(h.Ctx()), frames,
                                     frames + kHomeFrames);
        return Finish(outcome);
    }

    // Two eggs held still where the field's line is, as in a lost game; only in play.
    static void Overflow(GameHarness& h) {
        if (h.Ctx().ActiveSceneBuildIndex() != Content::kGameScene) return;
        GameManager* gm = GameManager::Instance();
        if (gm == nullptr || gm->NowGameState != EnumGameState::Game || gm->EggMachine == nullptr) return;
        for (const auto& [kind, x] : {std::pair{EnumEgg::Egg0, -0.2f}, std::pair{EnumEgg::Egg3, 0.5f}}) {
            if (Egg* egg = h.Place(kind, {x, 3.0f, 0.0f}); egg != nullptr && egg->Rb != nullptr)
                egg->Rb->GravityScale = 0.0f;
        }
    }

    void Count(Engine::Context& ctx) {
        const int scene = ctx.ActiveSceneBuildIndex();
        if (scene >= 0 && scene < 5) ++sceneFrames_[static_cast<std::size_t>(scene)];
        if (const char* place = Place(ctx)) ++places_[place];
    }
    FuzzOutcome& Finish(FuzzOutcome& outcome) {
        outcome.SceneFrames = sceneFrames_;
        outcome.Places = places_;
        return outcome;
    }

    // The screen that has the keys, to show what a run reached; nullptr between them.
    static const char* Place(Engine::Context& ctx) {
        switch (ctx.ActiveSceneBuildIndex()) {
            case Content::kTitleScene: {
                TitleManager* t = TitleManager::Instance();
                if (t == nullptr) return nullptr;
                switch (t->NowState) {
                    case EnumTitleState::Title: return "title menu";
                    case EnumTitleState::CharaSelect: return "character select";
                    case EnumTitleState::CharaSelectClothes: return "outfit row";
                    case EnumTitleState::Option: {
                        const Engine::GameObject* popup =
                            t->TitleOptionUI != nullptr ? t->TitleOptionUI->ConfirmObject : nullptr;
                        return popup != nullptr && popup->ActiveSelf() ? "options popup" : "options";
                    }
                    case EnumTitleState::Null: return nullptr;
                }
                return nullptr;
            }
            case Content::kGameScene: {
                GameManager* gm = GameManager::Instance();
                if (gm == nullptr) return nullptr;
                switch (gm->NowGameState) {
                    case EnumGameState::Game: return "play";
                    case EnumGameState::Menu: return "pause menu";
                    case EnumGameState::GameOver: return gm->GameOverCanInput ? "game over" : nullptr;
                    default: return nullptr;
                }
            }
            case Content::kGalleryScene: {
                OmakeManager* m = OmakeManager::Instance();
                if (m == nullptr || !m->CanInput) return nullptr;
                using S = OmakeManager::EnumOmakeUIState;
                if (m->NowState == S::Illust) return "picture viewer";
                if (m->NowState == S::Animation) return "cut-scene viewer";
                return m->NowState == S::Layout ? "gallery grid" : nullptr;
            }
            case Content::kCreditScene: {
                CreditManager* c = CreditManager::Instance();
                return c != nullptr && c->CanInput ? "credits" : nullptr;
            }
            default: return nullptr;
        }
    }

    static bool AtTitleMenu(Engine::Context& ctx) {
        if (ctx.ActiveSceneBuildIndex() != Content::kTitleScene) return false;
        TitleManager* t = TitleManager::Instance();
        return t != nullptr && t->NowState == EnumTitleState::Title &&
               !t->TitleCharaSelectUI->GetGameObject().ActiveSelf() &&
               !t->TitleOptionUI->GetGameObject().ActiveSelf();
    }

    // What a player who wants the title presses next, looking at the screen; Unknown: wait.
    static Engine::Key HomeKey(Engine::Context& ctx) {
        using Engine::Key;
        switch (ctx.ActiveSceneBuildIndex()) {
            case Content::kTitleScene: {
                TitleManager* t = TitleManager::Instance();
                if (t == nullptr || t->NowState == EnumTitleState::Null ||
                    t->NowState == EnumTitleState::Title)
                    return Key::Unknown;
                return Key::Escape;
            }
            case Content::kLoadingScene: return Key::Space;
            case Content::kGameScene: {
                GameManager* gm = GameManager::Instance();
                UIManager* ui = UIManager::Instance();
                if (gm == nullptr || ui == nullptr) return Key::Unknown;
                // A pointer may have left the selection on another control than the
                // keys' cursor: a step up and down again brings the two together.
                Engine::GameObject* selected =
                    gm->MyEventSystem() != nullptr ? gm->MyEventSystem()->CurrentSelected() : nullptr;
                const auto toTitle = [&](bool onTitle, Engine::Button* title) {
                    if (!onTitle) return Key::Down;
                    return selected == &title->GetGameObject() ? Key::Enter : Key::Up;
                };
                switch (gm->NowGameState) {
                    case EnumGameState::Game: return Key::Escape;
                    case EnumGameState::Menu:
                        if (!ui->MenuUI->CanInput()) return Key::Unknown;
                        return toTitle(ui->MenuUI->NowControl() == MenuUI::EnumMunuUIControl::BtnTitle,
                                       ui->MenuUI->BtnTitle);
                    case EnumGameState::GameOver:
                        if (!gm->GameOverCanInput) return Key::Unknown;
                        return toTitle(ui->GameOverUI->NowControl() == GameOverUI::EnumGameOverUI::BtnTitle,
                                       ui->GameOverUI->BtnTitle);
                    default: return Key::Unknown;
                }
            }
            case Content::kGalleryScene: {
                OmakeManager* m = OmakeManager::Instance();
                if (m == nullptr || m->OmakeUI == nullptr || !m->CanInput) return Key::Unknown;
                using S = OmakeManager::EnumOmakeUIState;
                if (m->NowState == S::Illust || m->NowState == S::Animation) return Key::Escape;
                OmakeUI& ui = *m->OmakeUI;
                if (ui.NowControl() != OmakeUI::EnumOmakeUIControl::BtnTitle) return Key::Escape;
                // A pointer may have put the cursor on an entry: up takes it back onto the grid.
                Engine::EventSystem* events = m->MyEventSystem();
                const bool onButton = events != nullptr && ui.BtnTitle != nullptr &&
                                      events->CurrentSelected() == &ui.BtnTitle->GetGameObject();
                return onButton ? Key::Enter : Key::Up;
            }
            case Content::kCreditScene: return Key::Escape;
            default: return Key::Unknown;
        }
    }

    static std::string Where(Engine::Context& ctx) {
        std::ostringstream out;
        out << "scene " << ctx.ActiveSceneBuildIndex();
        if (TitleManager* t = TitleManager::Instance())
            out << ", title state " << static_cast<int>(t->NowState);
        if (OmakeManager* m = OmakeManager::Instance())
            out << ", gallery state " << static_cast<int>(m->NowState);
        if (GameManager* gm = GameManager::Instance()) {
            out << ", game state " << static_cast<int>(gm->NowGameState) << ", time scale "
                << ctx.GetTime().TimeScale();
            if (UIManager* ui = UIManager::Instance(); ui != nullptr && ui->MenuUI != nullptr) {
                out << ", pause menu " << (ui->MenuUI->GetGameObject().ActiveSelf() ? "open" : "closed")
                    << (ui->MenuUI->CanInput() ? " taking input" : " not taking input") << " on control "
                    << static_cast<int>(ui->MenuUI->NowControl());
            }
        }
        return out.str();
    }

    FuzzStart start_;
    std::array<long long, 5> sceneFrames_{};
    std::map<std::string, long long> places_;
};

/// Removes inputs from a broken run for as long as it still breaks the same way:
/// halves, then quarters and so on down to single events. `budget` caps the replays.
inline std::vector<FuzzEvent> Shrink(const FuzzStart& start, const FuzzOutcome& broken,
                                     std::vector<FuzzEvent> events, int budget = 600) {
    const bool home = broken.What.rfind("no way back", 0) == 0;
    const long long frames = home ? broken.Frame : broken.Frame + 1;
    std::stable_sort(events.begin(), events.end(),
                     [](const FuzzEvent& a, const FuzzEvent& b) { return a.Frame < b.Frame; });
    events.erase(
        std::remove_if(events.begin(), events.end(), [&](const FuzzEvent& e) { return e.Frame >= frames; }),
        events.end());
    const auto stillBroken = [&](const std::vector<FuzzEvent>& candidate) {
        const FuzzOutcome o = FuzzRun(start).Replay(frames, candidate);
        return o.Broken && o.What == broken.What;
    };
    std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1);
    while (budget > 0 && !events.empty()) {
        bool removed = false;
        for (std::size_t at = 0; at < events.size() && budget > 0;) {
            std::vector<FuzzEvent> candidate(events.begin(),
                                             events.begin() + static_cast<std::ptrdiff_t>(at));
            candidate.insert(
                candidate.end(),
                events.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, events.size())),
                events.end());
            --budget;
            if (stillBroken(candidate)) {
                events = std::move(candidate);
                removed = true;
            } else {
                at += chunk;
            }
        }
        if (chunk == 1 && !removed) break;
        if (!removed) chunk = std::max<std::size_t>(chunk / 2, 1);
    }
    return events;
}

/// The report of a broken seed: where it started, what broke, and the small input
/// sequence that breaks it again.
inline std::string Report(const FuzzStart& start, const FuzzOutcome& broken,
                          const std::vector<FuzzEvent>& small) {
    std::ostringstream out;
    out << "input fuzz: " << start.Describe() << "\n  broke at frame " << broken.Frame << ": " << broken.What
        << "\n  reproduced by these " << small.size() << " inputs (NF_INPUT_FUZZ_SEEDS=" << start.Seed
        << " runs the seed again):\n";
    for (const FuzzEvent& e : small)
        out << "    " << e.Describe() << "\n";
    return out.str();
}

}  // namespace GameTest
