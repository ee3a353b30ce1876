#pragma once
// Lets a script that drives the game in a window wait for the state it needs instead
// of sleeping: it writes FILE.ask, and once the screen has settled the game writes
// one line to FILE: "scene=N state=S frame=F". S is the game's state in the
// game scene, the title's input state in the title, "loading" or "ready" in the
// loading scene. Settled means the frames the ask names have run (three at least, so
// input sent before the ask is in), and for the last five frames no tween has moved
// and the scene was neither loading, starting up nor busy with a panel. FILE.ask may
// hold a number of frames.
#include <string>

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall {

class ReadySignal {
public:
    ReadySignal(Engine::Context& context, std::string path);

    /// Call after every frame.
    void AfterFrame();

    /// The state a script reads, also when nothing asked.
    std::string StateLine() const;
    /// Whether the screen has settled (before the frame count of an ask).
    bool Settled() const;

private:
    Engine::Context& context_;
    std::string path_;
    std::string askPath_;
    long long frame_ = 0;
    int scene_ = -1;
    long long framesInScene_ = 0;
    long long settledFrames_ = 0;
    long long answerAt_ = -1;  // -1: nothing asked
};

}  // namespace Tovarin::Nestfall
