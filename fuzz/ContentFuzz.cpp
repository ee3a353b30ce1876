// The content loaders: the first byte picks the file the rest stands in for
// (game.json, database.json or the input bindings); the game scene is then built
// on it and played for a few seconds with the drop key held now and then.
#include <string>

#include "FuzzSupport.h"
#include "content/Content.h"
#include "content/Kit.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "engine/scene/Context.h"
#include "flow/LoadingManager.h"
#include "game/GameManager.h"
#include "title/TitleManager.h"

using namespace Tovarin::Nestfall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::QuietLog();
    if (size == 0) return 0;
    const std::string_view text = FuzzSupport::Text(data + 1, size - 1);

    Engine::HeadlessPlatform platform;
    platform.Recorder().SetRecording(false);
    Engine::Context context(platform);
    context.GetResources().SetAssetRoot(FuzzSupport::SourceAssets());
    context.GetPrefs().OpenInMemory();
    Engine::Random::InitState(1);
    Content::RegisterGame(context);
    switch (data[0] % 3) {
        case 0:
        case 1: {
            const char* file = data[0] % 3 == 0 ? "data/game.json" : "data/database.json";
            auto parsed = Engine::Json::Parse(text);
            Content::SetData(context, file, parsed ? std::move(*parsed) : Engine::Json::MakeObject());
            break;
        }
        default: context.GetInput().LoadBindings(text); break;
    }
    context.LoadScene(Content::kGameScene);
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 20 == 0) platform.Script().Tap(Engine::Key::Space);
        if (frame % 50 == 0) platform.Script().Tap(Engine::Key::Left);
        context.RunFrame();
    }
    return 0;
}
