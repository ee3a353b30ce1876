#pragma once
// The engine demo (`nestfall --demo`): balls drop into a box, each contact clicks,
// Space or pad A drops a handful. It shows the window back end, physics, audio and
// drawing working together, without any of the game.
#include <memory>
#include <string>

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall {

/// The demo's generated pictures and sound, in a temporary folder that lives as
/// long as this object.
class DemoAssets {
public:
    DemoAssets();
    ~DemoAssets();
    DemoAssets(const DemoAssets&) = delete;
    DemoAssets& operator=(const DemoAssets&) = delete;

    /// Empty when the files could not be written.
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};

/// Writes the demo's assets, points the context's asset folder at them and
/// registers the demo as scene 0. nullptr (with an error line) when the assets
/// could not be written.
std::unique_ptr<DemoAssets> InstallDemo(Engine::Context& context);

}  // namespace Tovarin::Nestfall
