/*
 * Awaits the shared services one by one, so each has finished before the next begins; a service
 * with no instance is skipped. A session flag lets later scenes pass over the whole sequence.
 */
#include "flow/ServiceStart.h"

#include "audio/AudioManager.h"
#include "common/Session.h"
#include "effects/EffectManager.h"
#include "engine/scene/Context.h"
#include "store/Database.h"

namespace Tovarin::Nestfall {

Engine::Routine StartServices(Engine::Context& context) {
    context.GetTime().SetTargetFrameRate(60);
    if (Database* db = Database::Instance()) {
        co_await db->InitRoutine();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        co_await audio->InitRoutine();
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        co_await effects->InitRoutine();
    }
}

Engine::Routine StartServicesOnce(Engine::Context& context) {
    if (Session(context).TitleIsInit) co_return;
    co_await StartServices(context);
    // Set after the last await, so the flag never stands for a half-finished start.
    Session(context).TitleIsInit = true;
}

}  // namespace Tovarin::Nestfall
