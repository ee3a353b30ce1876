#pragma once
// Ogg Vorbis encoding of one-channel sounds, for music and voices: a tenth of the
// size of PCM with no audible loss at the quality used.
#include <cstdint>
#include <span>
#include <vector>

namespace Tovarin::Nestfall::AssetGen {

/// The whole file for `samples` (-1..1, clamped) at `sampleRate` Hz, variable bit
/// rate at `quality` (-0.1 to 1, libvorbis's scale). The same input always gives
/// the same bytes. Throws std::runtime_error when the encoder refuses the settings.
std::vector<std::uint8_t> EncodeOgg(std::span<const float> samples, int sampleRate, float quality = 0.4f);

}  // namespace Tovarin::Nestfall::AssetGen
