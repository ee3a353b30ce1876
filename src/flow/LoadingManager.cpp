/*
 * Changes scene in two steps: the static call stores the target index and opens the loading scene,
 * where the routine loads the target with its activation held back. The routine moves the bar and,
 * once it is full, shows AfterLoadingObject. Update takes that object's active state as the sign
 * that a key press may release the target.
 */
#include "flow/LoadingManager.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tovarin::Nestfall {

void LoadingManager::LoadScene(int sceneNumber) {
    nextSceneNumber() = sceneNumber;
    if (Engine::Context* ctx = Engine::Context::Current()) ctx->LoadScene(kLoadingScene);
}

void LoadingManager::LoadScene(int sceneNumber, std::string_view /*loadingText*/) { LoadScene(sceneNumber); }

void LoadingManager::Start() { StartRoutine(LoadSceneRoutine()); }

Engine::Routine LoadingManager::LoadSceneRoutine() {
    // Hidden before the first frame of loading, because Update would otherwise accept a key at
    // once.
    if (AfterLoadingObject != nullptr) AfterLoadingObject->SetActive(false);
    operation = GetContext().LoadSceneAsync(nextSceneNumber());
    operation->SetAllowSceneActivation(false);
    float timer = 0.0f;
    float fill = ProgressBar != nullptr ? ProgressBar->FillAmount() : 0.0f;
    auto show = [this](float shown) {
        if (TextBox != nullptr) TextBox->SetText(Engine::Format("{0:0.##}%", shown * 100.0f));
    };
    while (!operation->IsDone()) {
        co_await Engine::NextFrame{};
        timer += GetContext().GetTime().DeltaTime();
        const float p = operation->Progress();
        const float c = std::clamp(timer, 0.0f, 1.0f);
        const float target = p < 0.9f ? p : 1.0f;
        // The weight c grows with the seconds in timer up to 1, so the bar speeds up: fill 0.2,
        // target 0.6 and c 0.5 give 0.4.
        fill = fill + (target - fill) * c;
        // Close enough to the end counts as the end, so float steps always finish.
        if (target == 1.0f && 1.0f - fill < 1e-4f) fill = 1.0f;
        if (ProgressBar != nullptr) ProgressBar->SetFillAmount(fill);
        if (ProgressSlider != nullptr) ProgressSlider->SetValue(fill + (target - fill) * c);
        show(fill);
        if (p < 0.9f) {
            // Once the bar has caught up, the weight restarts, so the next rise in progress is
            // eased too.
            if (fill >= p) timer = 0.0f;
        } else if (fill == 1.0f) {
            if (AfterLoadingObject != nullptr) AfterLoadingObject->SetActive(true);
            co_return;
        }
    }
}

void LoadingManager::Update() {
    if (AfterLoadingObject == nullptr || !AfterLoadingObject->ActiveSelf()) return;
    if (!GetContext().GetInput().AnyKey() || !operation) return;
    operation->SetAllowSceneActivation(true);
    // Without the handle, further presses do nothing.
    operation.reset();
}

}  // namespace Tovarin::Nestfall
