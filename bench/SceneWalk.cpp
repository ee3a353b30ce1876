// nestfall_bench --scene-walk: the real scenes one after another as a player goes
// through them (title, loading, game, loading, gallery, loading, credits), drawn
// every frame by the SDL back end (software renderer, offscreen, 1920x1080), with
// the time of every frame. Prints each scene's first and worst frames and the
// frames over twice a 60 Hz refresh, the very first frame of the run left out.
#include "SceneWalk.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BusyScreen.h"
#include "content/Content.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SceneRenderer.h"
#include "flow/LoadingManager.h"
#include "game/GameManager.h"
#include "title/TitleManager.h"

namespace Tovarin::Nestfall::Bench {
namespace {

constexpr double kRefresh = 1.0 / 60.0;

struct SceneFigures {
    int Scene = -1;
    int Frames = 0;
    double First = 0.0;
    double Worst = 0.0;  // after its first frame
    double FirstCpu = 0.0;
    double WorstCpu = 0.0;
    double TextureMb = 0.0;  // held at its last frame
};

// The main thread's processor time: on a busy machine the wall clock also counts
// the waits for a processor.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int RunSceneWalk() {
    Engine::Log::SetConsoleEnabled(false);
    Engine::SdlPlatformOptions o;
    o.width = 1920;
    o.height = 1080;
    o.Headless = true;
    o.OpenAudio = false;
    std::string error;
    auto sdl = Engine::SdlPlatform::Create(o, &error);
    if (sdl == nullptr) {
        std::fprintf(stderr, "scene walk: no SDL back end: %s\n", error.c_str());
        return 1;
    }
    BenchPlatform platform;
    platform.Recorder().SetRecording(false);
    platform.Attach(sdl.get());
    platform.SetDrawing(true);
    const std::string save =
        (std::filesystem::temp_directory_path() / ("nf_scene_walk_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(save);
    std::vector<SceneFigures> scenes;
    int over = 0;
    int overCpu = 0;
    int frames = 0;
    double worst = 0.0;
    double worstCpu = 0.0;
    {
        Engine::Context ctx(platform);
        Engine::Rendering(ctx);
        ctx.GetResources().SetAssetRoot(AssetDir());
        ctx.GetPrefs().Open(save);
        Engine::Random::InitState(3);
        Content::RegisterGame(ctx);
        platform.RequestResolution(o.width, o.height, false);
        ctx.LoadScene(Content::kTitleScene);
        auto frame = [&] {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuSeconds();
            ctx.RunFrame();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double cpu = ThreadCpuSeconds() - cpuStart;
            const int scene = ctx.ActiveSceneBuildIndex();
            if (scenes.empty() || scenes.back().Scene != scene) {
                scenes.push_back({scene, 1, s, 0.0, cpu, 0.0});
            } else {
                ++scenes.back().Frames;
                scenes.back().Worst = std::max(scenes.back().Worst, s);
                scenes.back().WorstCpu = std::max(scenes.back().WorstCpu, cpu);
            }
            scenes.back().TextureMb =
                static_cast<double>(platform.LastDrawStats().TextureBytes) / (1024.0 * 1024.0);
            if (frames++ > 0) {
                worst = std::max(worst, s);
                worstCpu = std::max(worstCpu, cpu);
                over += s > 2.0 * kRefresh ? 1 : 0;
                overCpu += cpu > 2.0 * kRefresh ? 1 : 0;
            }
        };
        auto stay = [&](int n) {
            for (int i = 0; i < n; ++i)
                frame();
        };
        // Through the loading scene as a player does: a key once the bar is full.
        auto go = [&](int target) {
            LoadingManager::LoadScene(target);
            for (int i = 0; i < 1200 && ctx.ActiveSceneBuildIndex() != target; ++i) {
                if (ctx.ActiveSceneBuildIndex() == Content::kLoadingScene && i % 10 == 9)
                    platform.Script().Tap(Engine::Key::Space);
                frame();
            }
        };
        stay(90);
        go(Content::kGameScene);
        stay(240);
        go(Content::kGalleryScene);
        stay(90);
        go(Content::kCreditScene);
        stay(90);
    }
    std::filesystem::remove_all(save);
    for (const SceneFigures& s : scenes) {
        std::printf(
            "scene %d: %d frames, first %.1f ms (%.1f ms processor), worst after it %.1f ms (%.1f), textures "
            "%.1f MB\n",
            s.Scene, s.Frames, s.First * 1000.0, s.FirstCpu * 1000.0, s.Worst * 1000.0, s.WorstCpu * 1000.0,
            s.TextureMb);
    }
    std::printf(
        "scene walk: %d frames; after the first: worst %.1f ms, %d over %.1f ms (twice a 60 Hz refresh); on "
        "the main thread's processor time worst %.1f ms, %d over\n",
        frames, worst * 1000.0, over, 2000.0 * kRefresh, worstCpu * 1000.0, overCpu);
    return 0;
}

}  // namespace Tovarin::Nestfall::Bench
