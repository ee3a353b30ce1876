#pragma once
#include <string_view>

#include "common/Enums.h"
#include "engine/scene/Component.h"

namespace Tovarin::Nestfall {

/// Lets buttons play sounds, by key or by an interface sound.
class ButtonUtil : public Engine::Component {
public:
    EnumUISound UISound = EnumUISound::SoundCommonButtonClick;
    void PlaySound(std::string_view msg);
    void PlaySoundByEnum();
};

}  // namespace Tovarin::Nestfall
