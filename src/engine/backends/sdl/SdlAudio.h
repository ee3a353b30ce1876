#pragma once
// The SDL2_mixer sound device. Opening can fail (no sound card, no driver): then
// a warning is logged and a silent device that still tracks voices is returned,
// so the game runs on without sound.
#include <memory>

#include "engine/platform/AudioDevice.h"

namespace Engine {

std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

}  // namespace Engine
