// Replay files: the bytes are read as a recording (the header's version is
// "fuzz"); one that is taken is played to its end (at most a few thousand frames)
// and its starting save restored, and its results compared with none.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "Replay.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/prefs/Prefs.h"

using namespace Tovarin::Nestfall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::QuietLog();
    const std::string path = FuzzSupport::WriteScratch("run.nfr", data, size);
    std::string error;
    auto replay = ReplayPlatform::Create(std::make_unique<Engine::HeadlessPlatform>(), path, "fuzz", &error);
    if (replay == nullptr) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    Engine::Prefs prefs;
    prefs.OpenInMemory();
    RestoreSave(prefs, replay->Start());
    Engine::InputState state;
    for (int frame = 0; frame < 5000 && !replay->QuitRequested(); ++frame) {
        replay->NextFrameSeconds(60);
        replay->PollInput(state);
        replay->ScreenSize();
    }
    CompareResults(replay->Results(), {}, replay->FramesPlayed());
    return 0;
}
