#pragma once
// The real game scene in the headless back end, with a fresh save folder, a seeded
// random generator and scripted input.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "content/Content.h"
#include "cutscene/HMachine.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/backends/headless/RecordingAudioDevice.h"
#include "engine/base/Random.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Joystick.h"
#include "flow/LoadingManager.h"
#include "game/Egg.h"
#include "game/EggMachine.h"
#include "game/GameManager.h"
#include "store/Database.h"
#include "support/Assets.h"
#include "title/TitleManager.h"
#include "ui/UIManager.h"

namespace GameTest {

using namespace Tovarin::Nestfall;

using TestSupport::AssetDir;

inline std::string FreshSaveDir() {
    static int counter = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("nf_game_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    return dir.string();
}

struct GameHarness {
    Engine::HeadlessPlatform platform;
    std::string saveDir = FreshSaveDir();
    std::unique_ptr<Engine::Context> context;

    /// `configFolder`: the player's config folder (bindings.json), none by default.
    explicit GameHarness(unsigned seed = 7, bool load = true, const std::string& configFolder = {})
        : GameHarness(Engine::HeadlessOptions{}, seed, load, configFolder) {}
    GameHarness(Engine::HeadlessOptions options, unsigned seed, bool load = true,
                const std::string& configFolder = {})
        : platform(options) {
        context = std::make_unique<Engine::Context>(platform);
        context->GetResources().SetAssetRoot(AssetDir());
        context->GetPrefs().Open(saveDir);
        Engine::Random::InitState(seed);
        Content::RegisterGame(*context, configFolder);
        if (load) {
            context->LoadScene(Content::kGameScene);
            Frames(1);
        }
    }
    ~GameHarness() {
        context.reset();
        std::filesystem::remove_all(saveDir);
    }

    Engine::Context& Ctx() { return *context; }
    Engine::ScriptedInput& Script() { return platform.Script(); }
    Engine::RecordingAudioDevice& Audio() { return platform.Recorder(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            context->RunFrame();
    }
    /// Taps a key and lets two frames pass, so the next tap of it is a new press.
    void Press(Engine::Key key) {
        Script().Tap(key);
        Frames(2);
    }
    /// Runs frames until `done` holds; false when `limit` frames pass first.
    template <typename F>
    bool RunUntil(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            context->RunFrame();
        }
        return done();
    }

    GameManager& Gm() { return *GameManager::Instance(); }
    EggMachine& Eggs() { return *Gm().EggMachine; }
    UIManager& Ui() { return *UIManager::Instance(); }
    Database& Db() { return *Database::Instance(); }

    /// Holds the pointer until the intro is skipped and play begins.
    void SkipIntro() {
        RunUntil([&] { return Gm().IsInit(); }, 600);
        Script().SetMousePosition({960, 540});
        Script().HoldMouse(0);
        RunUntil([&] { return Gm().NowGameState == EnumGameState::Game; }, 400);
        Script().ReleaseMouse(0);
        Frames(1);
    }

    /// Puts an egg of `kind` into play at `pos`, as a merge birth would (not a drop).
    Egg* Place(EnumEgg kind, Engine::Vector3 pos) {
        Egg* egg = Eggs().GetEgg(kind);
        if (egg != nullptr) egg->FireEgg(pos, false);
        return egg;
    }

    /// Eggs of the kind in free play (the held egg is active but not in play).
    int ActiveEggs(EnumEgg kind) {
        int n = 0;
        for (Egg* e : Eggs().GetAllActiveEggList()) {
            n += (e->EggType == kind && e != Gm().NowEgg) ? 1 : 0;
        }
        return n;
    }
};

}  // namespace GameTest
