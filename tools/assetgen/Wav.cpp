/*
 * Builds a complete mono 16-bit WAV file in memory: a 44-byte header written field by field in a
 * fixed order, then the samples, with small helpers appending the tags and little-endian numbers.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Tovarin::Nestfall::AssetGen {
namespace {

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}
// Appends the lowest byte first: 44100 in 4 bytes becomes 44 AC 00 00.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
    constexpr int kChannels = 1;
    constexpr int kBits = 16;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and itself, 8 bytes: 1000 samples give 2000 data bytes, 2036
    // here and a 2044-byte file.
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, kChannels, 2);
    PutLe(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLe(out, static_cast<std::uint32_t>(sampleRate * kChannels * kBits / 8), 4);
    PutLe(out, kChannels * kBits / 8, 2);
    PutLe(out, kBits, 2);
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (const float s : samples) {
        // NaN and infinities become silence, since clamping would let NaN through to the rounding.
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutLe(out, static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

}  // namespace Tovarin::Nestfall::AssetGen
