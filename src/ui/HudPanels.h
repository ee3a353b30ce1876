#pragma once
// The small heads-up panels of the game scene. None keeps game state beyond what
// it shows; the game controller decides what they show.
#include <array>

#include "common/Enums.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Joystick;
class Text;
}  // namespace Engine

namespace Tovarin::Nestfall {

/// The hold-to-skip gauge of the intro.
class MainUI : public Engine::Component {
public:
    Engine::CanvasGroup* SkipGroup = nullptr;
    Engine::Image* SkipGauge = nullptr;
    /// "Hold to skip" on a dark disc: shown for the whole intro, held or not, so a
    /// new player knows the intro can be skipped. Optional.
    Engine::GameObject* SkipHint = nullptr;
    Engine::GameObject* SkipHintLabel = nullptr;

    void Init();
    void Clean();
    void SetSkipGauge(float value);
    void Update() override;

private:
    void CompleteFade();
    Engine::TweenHandle fade;
};

class ScoreUI : public Engine::Component {
public:
    Engine::Text* ScoreText = nullptr;
    Engine::Text* BestScoreText = nullptr;

    void Init();
    void SetScore(int value);
    void SetBestScore(int value);
};

class NextUI : public Engine::Component {
public:
    /// One preview object per kind, Egg_0 .. Egg_10.
    struct StructNextEgg {
        Engine::GameObject* Egg0 = nullptr;
        Engine::GameObject* Egg1 = nullptr;
        Engine::GameObject* Egg2 = nullptr;
        Engine::GameObject* Egg3 = nullptr;
        Engine::GameObject* Egg4 = nullptr;
        Engine::GameObject* Egg5 = nullptr;
        Engine::GameObject* Egg6 = nullptr;
        Engine::GameObject* Egg7 = nullptr;
        Engine::GameObject* Egg8 = nullptr;
        Engine::GameObject* Egg9 = nullptr;
        Engine::GameObject* Egg10 = nullptr;
        Engine::GameObject* Get(int kind) const;
        void Set(int kind, Engine::GameObject* preview);
    };
    StructNextEgg NextEggs;

    void Init() { CleanNextEgg(); }
    void CleanNextEgg();
    void SetNextEgg(EnumEgg egg);
    void SetSize(float baseSize);
};

class StampUI : public Engine::Component {
public:
    Engine::GameObject* CheatStamp = nullptr;
    Engine::GameObject* ClearStamp = nullptr;

    void Init();
    void CheckAllClear();
    // The title's stamps show the same way, with a sound each.
    virtual void SetCheatActive();
    virtual void SetClearActive();

private:
    bool isCheatActive = false;
    bool isClearActive = false;
};

/// The banner that covers the field while a retry lays out the new game. Its
/// animation raises RetryAnimMiddle and RetryAnimEnd.
class RetryUI : public Engine::Component {
public:
    void Awake() override;
    void Init() {}
    void SetUI(bool onOff);
    void RetryAnimMiddle();
    void RetryAnimEnd();
};

class MobileUI : public Engine::Component {
public:
    Engine::Joystick* JoyStick = nullptr;
    /// One picture per kind on the fire button: the egg a press drops. Optional.
    std::array<Engine::GameObject*, kEggKindCount> FireEggs{};

    void Init();
    /// Keeps the fire button's picture on the egg the dropper holds.
    void Update() override;
    void SetUI(bool onOff);
    void OnClickBtnFire();
    void OnClickBtnMenu();
    bool IsMobile() const { return isMobile; }

private:
    bool isMobile = false;
};

/// How to play, shown in the first game of a save until the first drop; then the
/// progress store remembers that it has been seen.
class HintUI : public Engine::Component {
public:
    Engine::GameObject* Panel = nullptr;

    void Update() override;
    bool Showing() const;

private:
    bool checked = false;  // the store has been read, once the game is set up
    bool done = false;
};

class MenuBarUI : public Engine::Component {
public:
    Engine::GameObject* Layout = nullptr;
    void Init();
};

}  // namespace Tovarin::Nestfall
