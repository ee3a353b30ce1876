/*
 * Tests queue input through Script() and then advance the engine with Frames(), one RunFrame per
 * step.
 */
#pragma once
// A fresh headless game per test: platform, context, scripted input.
#include <memory>

#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Context.h"

namespace TestSupport {

struct Harness {
    // Declared before the context, which is built on it, so that it is destroyed after the
    // context.
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Context> context = std::make_unique<Engine::Context>(platform);

    Harness() { Engine::Rendering(*context); }

    Engine::Context& Ctx() { return *context; }
    Engine::ScriptedInput& Script() { return platform.Script(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            context->RunFrame();
    }
};

}  // namespace TestSupport
