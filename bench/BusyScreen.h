#pragma once
// The game scene in play as the benchmarks see it: the field widened and 150 eggs
// settled in it, optionally with the busy screen on top (10 stacked cut scenes and
// 30 live merge effects). Frames run on the headless back end; drawing goes to an
// SDL back end when one is attached and drawing is on.
#include <chrono>
#include <memory>
#include <string>

#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/scene/Context.h"

namespace Tovarin::Nestfall::Bench {

inline constexpr int kEggCount = 150;
inline constexpr float kFieldHalfWidth = 8.0f;  // wider than play's, so 150 eggs lie low
inline constexpr int kCutScenes = 10;
inline constexpr int kEffects = 30;

std::string AssetDir();

// Headless frames, with the drawing handed to another back end when asked.
class BenchPlatform final : public Engine::HeadlessPlatform {
public:
    Engine::Vector2 CanvasSize() override;
    void Present(const Engine::DrawList& list) override;
    void RequestResolution(int width, int height, bool fullScreen) override;
    Engine::DrawStats LastDrawStats() const override;
    bool LoadedAhead(int buildIndex) const override;
    bool SaveScreenshot(const std::string& path) override;

    /// Where frames are drawn while drawing is on; nullptr: nowhere.
    void Attach(Engine::Platform* drawer) { drawer_ = drawer; }
    void SetDrawing(bool draw) { draw_ = draw; }
    /// Seconds the last frame's drawing took (building the list and drawing it).
    double LastRenderSeconds() const { return lastRender_; }

private:
    Engine::Platform* drawer_ = nullptr;
    bool draw_ = false;
    double lastRender_ = 0.0;
    std::chrono::steady_clock::time_point renderStart_;
};

struct RestingField {
    BenchPlatform platform;
    std::unique_ptr<Engine::Context> ctx;
    std::string saveDir;

    RestingField();
    ~RestingField();

    void Run(int frames);
    int Active() const;
    int Awake() const;
    /// Puts the cut scenes and effects on show; with the counts found.
    void MakeBusy(int* scenes = nullptr, int* effects = nullptr);
    /// Takes them away again.
    void ClearBusy();

private:
    void Widen();
    void Fill();
};

/// The one field of the run (the game's managers are one per program).
RestingField& Field();

}  // namespace Tovarin::Nestfall::Bench
