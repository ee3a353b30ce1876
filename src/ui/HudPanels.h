#pragma once
// The small heads-up panels of the game scene. None keeps game state beyond what
// it shows; the game controller decides what they show.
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

    void Init();
    void Clean();
    void SetSkipGauge(float value);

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
    void SetCheatActive();
    void SetClearActive();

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

    void Init();
    void SetUI(bool onOff);
    void OnClickBtnFire();
    void OnClickBtnMenu();
    bool IsMobile() const { return isMobile; }

private:
    bool isMobile = false;
};

class MenuBarUI : public Engine::Component {
public:
    Engine::GameObject* Layout = nullptr;
    void Init();
};

}  // namespace Tovarin::Nestfall
