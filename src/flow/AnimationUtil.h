#pragma once
#include <string_view>

#include "engine/scene/Component.h"

namespace Tovarin::Nestfall {

/// Lets animation events play sounds.
class AnimationUtil : public Engine::Component {
public:
    AnimationUtil();
    void PlaySESound(std::string_view key);
    void PlayHVoiceSound(std::string_view key);
};

}  // namespace Tovarin::Nestfall
