#pragma once
// Every change of scene goes through the loading scene: LoadScene remembers the
// target and switches there; the loading scene's controller loads the target in
// the background, shows the progress, and lets the target take over once the
// player presses any key or button after the bar is full.
#include <memory>
#include <string_view>
#include "common/Session.h"

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {
class AsyncOperation;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Tovarin::Nestfall {

class LoadingManager : public Engine::Component {
public:
    static constexpr int kLoadingScene = 1;

    /// Build index of the scene to load next; kept across the switch by the run's session.
    static int& nextSceneNumber() { return CurrentSession().NextSceneNumber; }

    static void LoadScene(int sceneNumber);
    static void LoadScene(int sceneNumber, std::string_view loadingText);

    Engine::Image* ProgressBar = nullptr;
    Engine::Slider* ProgressSlider = nullptr;
    Engine::Text* TextBox = nullptr;
    Engine::GameObject* AfterLoadingObject = nullptr;

    void Start() override;
    void Update() override;

    Engine::Routine LoadSceneRoutine();

private:
    std::shared_ptr<Engine::AsyncOperation> operation;
};

}  // namespace Tovarin::Nestfall
