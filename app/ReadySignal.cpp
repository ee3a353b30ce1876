#include "ReadySignal.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/Enums.h"
#include "content/Content.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "flow/LoadingManager.h"
#include "gallery/OmakeManager.h"
#include "game/GameManager.h"
#include "title/TitleManager.h"

namespace Tovarin::Nestfall {
namespace {

namespace fs = std::filesystem;

constexpr long long kMinFrames = 3;
constexpr long long kMaxFrames = 100000;
// Frames drawn since the screen settled before an answer: the window may show a
// frame or two behind the game, and these frames all look the same.
constexpr long long kSettledFrames = 5;

// The frames an ask names; the least when it names none or something else.
long long AskedFrames(const std::string& text) {
    long long n = kMinFrames;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && (*begin == ' ' || *begin == '\n'))
        ++begin;
    std::from_chars(begin, text.data() + text.size(), n);
    return n < kMinFrames ? kMinFrames : (n > kMaxFrames ? kMaxFrames : n);
}

// Null: starting up, a panel sliding or the character select opening.
const char* TitleStateName(EnumTitleState state) {
    switch (state) {
        case EnumTitleState::Title: return "Title";
        case EnumTitleState::CharaSelect: return "CharaSelect";
        case EnumTitleState::CharaSelectClothes: return "CharaSelectClothes";
        case EnumTitleState::Option: return "Option";
        case EnumTitleState::Null: break;
    }
    return "busy";
}

}  // namespace

ReadySignal::ReadySignal(Engine::Context& context, std::string path)
    : context_(context), path_(std::move(path)), askPath_(path_ + ".ask") {}

std::string ReadySignal::StateLine() const {
    const int scene = context_.ActiveSceneBuildIndex();
    std::string state = "ready";
    if (auto* gm = context_.FindObjectOfType<GameManager>(); gm != nullptr && scene == Content::kGameScene) {
        state = gm->IsInit() ? std::string(ToString(gm->NowGameState)) : "init";
    } else if (auto* loading = context_.FindObjectOfType<LoadingManager>()) {
        // Ready once the bar is full and the scene waits for a key.
        const bool waiting =
            loading->AfterLoadingObject != nullptr && loading->AfterLoadingObject->ActiveSelf();
        state = waiting ? "ready" : "loading";
    } else if (auto* gallery = context_.FindObjectOfType<OmakeManager>();
               gallery != nullptr && scene == Content::kGalleryScene) {
        state = gallery->CanInput ? "ready" : "busy";  // the grid slides in first
    } else if (auto* title = context_.FindObjectOfType<TitleManager>();
               title != nullptr && scene == Content::kTitleScene) {
        state = TitleStateName(title->NowState);
    }
    return Engine::Format("scene={0} state={1} frame={2}", scene, state, frame_);
}

bool ReadySignal::Settled() const {
    // A scene that has just taken over starts its routines and tweens in its first frames.
    if (framesInScene_ < kMinFrames || Engine::Tweens(context_).ActiveCount() > 0) return false;
    const std::string line = StateLine();
    for (const char* busy : {"state=loading ", "state=init ", "state=busy "}) {
        if (line.find(busy) != std::string::npos) return false;
    }
    return true;
}

void ReadySignal::AfterFrame() {
    ++frame_;
    const int scene = context_.ActiveSceneBuildIndex();
    framesInScene_ = scene == scene_ ? framesInScene_ + 1 : 1;
    scene_ = scene;
    std::error_code error;
    if (answerAt_ < 0) {
        settledFrames_ = 0;
        if (!fs::exists(askPath_, error)) return;
        std::ifstream ask(askPath_);
        const std::string text((std::istreambuf_iterator<char>(ask)), std::istreambuf_iterator<char>());
        ask.close();
        fs::remove(askPath_, error);
        answerAt_ = frame_ + AskedFrames(text);
        return;
    }
    settledFrames_ = Settled() ? settledFrames_ + 1 : 0;
    if (frame_ < answerAt_ || settledFrames_ < kSettledFrames) return;
    answerAt_ = -1;
    // Written aside and renamed, so a script never reads half a line.
    const std::string part = path_ + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << StateLine() << '\n';
    }
    fs::rename(part, path_, error);
    if (error) Engine::Log::Warning("Could not write the ready file {0}: {1}", path_, error.message());
}

}  // namespace Tovarin::Nestfall
