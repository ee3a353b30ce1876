#pragma once
// WAV encoding: 16-bit PCM, one channel.
#include <cstdint>
#include <span>
#include <vector>

namespace Tovarin::Nestfall::AssetGen {

/// The whole file for `samples` (-1..1, clamped) at `sampleRate` Hz.
std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);

}  // namespace Tovarin::Nestfall::AssetGen
