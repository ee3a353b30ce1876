// The content's numbers, fast: the first byte picks the data file the rest stands
// in for, and only what reads that file is built, for two frames (the builders and
// the objects' start-up read every value). The slow whole-game run stays in the
// content target.
#include <array>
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

namespace {

struct Target {
    const char* File;
    int Scene;
};

constexpr std::array<Target, 5> kTargets = {{
    {"data/game.json", Content::kGameScene},
    {"data/database.json", Content::kGameScene},
    {"data/gallery.json", Content::kGalleryScene},
    {"data/title.json", Content::kTitleScene},
    {"data/credits.json", Content::kCreditScene},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::QuietLog();
    if (size == 0) return 0;
    const Target& target = kTargets[data[0] % kTargets.size()];

    Engine::HeadlessPlatform platform;
    platform.Recorder().SetRecording(false);
    Engine::Context context(platform);
    context.GetResources().SetAssetRoot(FuzzSupport::SourceAssets());
    context.GetPrefs().OpenInMemory();
    Engine::Random::InitState(1);
    Content::RegisterGame(context);
    auto parsed = Engine::Json::Parse(FuzzSupport::Text(data + 1, size - 1));
    Content::SetData(context, target.File, parsed ? std::move(*parsed) : Engine::Json::MakeObject());
    context.LoadScene(target.Scene);
    context.RunFrame();
    context.RunFrame();
    return 0;
}
