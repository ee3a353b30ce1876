// Animation clips and controllers: the first byte says which the rest is. A clip
// that reads is sampled across its length; a controller that reads (its clips are
// the one test clip) runs on an object for a few frames with its triggers pulled.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr const char* kClip =
    R"({"length": 0.5, "loop": true, "tracks": [{"path": "", "property": "position.x",)"
    R"( "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}]}], "events": [{"t": 0.25, "name": "Ping"}]})";

void Run(const std::shared_ptr<const Engine::AnimatorController>& controller) {
    Engine::HeadlessPlatform platform;
    platform.Recorder().SetRecording(false);
    Engine::Context context(platform);
    Engine::GameObject* obj = context.CreateGameObject("Fuzzed");
    auto* animator = obj->AddComponent<Engine::Animator>(controller);
    for (int frame = 0; frame < 8; ++frame) {
        for (const auto& p : controller->Parameters())
            animator->SetTrigger(p.Name);
        context.RunFrame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::QuietLog();
    if (size == 0) return 0;
    const std::string_view text = FuzzSupport::Text(data + 1, size - 1);
    std::string error;
    if (data[0] % 2 == 0) {
        auto clip = Engine::AnimationClip::Parse(text, "fuzz.clip.json", &error);
        if (clip == nullptr) return 0;
        auto controller = Engine::AnimatorController::Parse(
            R"({"parameters": [], "defaultState": "A", "states": [{"name": "A", "clip": "a.clip.json"}]})",
            "fuzz.controller.json", [&](std::string_view) { return clip; }, &error);
        if (controller != nullptr) Run(controller);
        return 0;
    }
    const auto testClip = Engine::AnimationClip::Parse(kClip, "test.clip.json");
    auto controller = Engine::AnimatorController::Parse(
        text, "fuzz.controller.json", [&](std::string_view) { return testClip; }, &error);
    if (controller != nullptr) Run(controller);
    return 0;
}
