/*
 * Fetches the session kept by an engine context; with none current, one static object is reset on
 * each call.
 */
#include "common/Session.h"

#include "engine/scene/Context.h"

namespace Tovarin::Nestfall {

GameSession& Session(Engine::Context& context) { return context.Extension<GameSession>(); }

GameSession& CurrentSession() {
    if (Engine::Context* context = Engine::Context::Current()) return Session(*context);
    static GameSession detached;
    detached = GameSession{};
    return detached;
}

}  // namespace Tovarin::Nestfall
