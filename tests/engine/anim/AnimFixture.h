#pragma once
// A headless game with a fixed frame time of our choosing, a temporary asset folder
// for the tests that read files, and a component that records animation events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/render/Png.h"
#include "engine/scene/Component.h"
#include "engine/scene/Context.h"
#include "support/TempFolder.h"

namespace AnimTest {

/// A game whose every frame lasts `frameSeconds` (at most the engine's 1/3 s cap).
struct World {
    explicit World(float frameSeconds = 1.0f / 60.0f)
        : platform(Engine::HeadlessOptions{.FrameSeconds = frameSeconds}),
          context(std::make_unique<Engine::Context>(platform)) {
        context->GetTime().SetTargetFrameRate(0);  // frame time from the options
    }

    Engine::Context& Ctx() { return *context; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            context->RunFrame();
    }
    std::shared_ptr<const Engine::AnimatorController> Controller(std::string_view json) {
        auto c = Engine::Animation(*context).ParseController(json, "test");
        EXPECT_NE(c, nullptr) << "controller in the test does not load";
        return c;
    }

    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Context> context;
};

/// Records the animation events it listens to, in the order they arrive.
class EventLog : public Engine::Component {
public:
    struct Entry {
        std::string name;
        std::string argument;
    };

    explicit EventLog(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            RegisterEvent(name, [this, n = std::string(name)](std::string_view arg) {
                entries.push_back({n, std::string(arg)});
            });
        }
    }

    /// The first letters of the names in arrival order ("SMES" for Start, Mid, End, Start).
    std::string Letters() const {
        std::string out;
        for (const auto& e : entries)
            out += e.name.empty() ? '?' : e.name[0];
        return out;
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& e : entries)
            n += e.name == name ? 1 : 0;
        return n;
    }

    std::vector<Entry> entries;
};

class TempFolder : public TestSupport::TempFolder {
public:
    TempFolder() : TestSupport::TempFolder("nf-anim") {}

    void WritePng(const std::string& relative, int width, int height) const {
        const auto file = *this / relative;
        std::filesystem::create_directories(file.parent_path());
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4, 255);
        if (!Engine::WritePng(file.string(), width, height, rgba)) {
            throw std::runtime_error("could not write " + file.string());
        }
    }
};

}  // namespace AnimTest
