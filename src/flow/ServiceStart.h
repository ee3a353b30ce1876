#pragma once
// Bringing up the services every scene shares (the progress store, the audio
// manager, the effect pools), in one order for the title and for a scene started
// without it.
#include "engine/scene/Routine.h"

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall {

/// Sets the target frame rate to 60 and runs the init routines of the progress
/// store, the audio manager and the effect service, one after the other. Each
/// service guards its own second run.
Engine::Routine StartServices(Engine::Context& context);

/// The same, unless a scene of this run has done it (TitleManager::isInit); then
/// marks it done.
Engine::Routine StartServicesOnce(Engine::Context& context);

}  // namespace Tovarin::Nestfall
