#pragma once
// What one run of the game keeps across its scenes: whether the shared services are
// set up, the scene the loading scene goes to next, the game mode, and the managers'
// class-wide Instance handles. The session belongs to the engine context and ends
// with it, so a new context (a second run, each test) starts clean.
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "common/Enums.h"
#include "engine/base/Object.h"

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall {

class GameSession {
public:
    bool TitleIsInit = false;                      // TitleManager::isInit
    int NextSceneNumber = 0;                       // LoadingManager::nextSceneNumber
    EnumGameMode GameMode = EnumGameMode::Normal;  // GameManager::gameMode

    /// The registered instance of manager class T (empty until one claims it).
    template <typename T>
    Engine::Ref<T>& Instance() {
        for (auto& [type, handle] : instances_) {
            if (type == std::type_index(typeid(T))) return *static_cast<Engine::Ref<T>*>(handle.get());
        }
        auto handle = std::make_shared<Engine::Ref<T>>();
        Engine::Ref<T>& ref = *handle;
        instances_.emplace_back(std::type_index(typeid(T)), std::move(handle));
        return ref;
    }

private:
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> instances_;
};

/// The session of a context.
GameSession& Session(Engine::Context& context);
/// The session of the current context. Outside any context there is no run: the
/// session returned then is a fresh one each time, and nothing written to it stays.
GameSession& CurrentSession();

}  // namespace Tovarin::Nestfall
