#pragma once
// Everything the game is made of: template recipes and scene builders.

#include <string>

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall::Content {

inline constexpr int kTitleScene = 0;
inline constexpr int kLoadingScene = 1;
inline constexpr int kGameScene = 2;
inline constexpr int kGalleryScene = 3;
inline constexpr int kCreditScene = 4;

/// Registers every template and every scene of the game with the context and
/// loads the input bindings from the asset folder, then the player's own
/// "bindings.json" from `configFolder` over them when there is one (a faulty
/// file is reported and the shipped bindings stay).
void RegisterGame(Engine::Context& context, const std::string& configFolder = {});

void RegisterTemplates(Engine::Context& context);
void BuildGameScene(Engine::Context& context);
void BuildLoadingScene(Engine::Context& context);
void BuildTitleScene(Engine::Context& context);
void BuildGalleryScene(Engine::Context& context);
void BuildCreditScene(Engine::Context& context);

}  // namespace Tovarin::Nestfall::Content
