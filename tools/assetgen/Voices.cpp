// Voice-like cues made by formant synthesis: a bright glottal buzz through three
// vowel resonances that glide over time. Cheerful and wordless, never speech.
#include <cmath>
#include <string>
#include <vector>

#include "Asset.h"
#include "Synth.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr int kRate = kEffectRate;
constexpr float kTwoPi = 6.28318530718f;

struct Vowel {
    float F1, F2, F3;
};
// A child-like voice sits a little above adult formants.
constexpr Vowel kA{850, 1400, 2900};
constexpr Vowel kE{520, 2250, 3000};
constexpr Vowel kI{330, 2750, 3400};
constexpr Vowel kO{520, 920, 2700};
constexpr Vowel kU{360, 820, 2500};
constexpr Vowel kM{280, 1300, 2600};  // hum: a nasal murmur

// One point of the voice's path: at `At` seconds it has this pitch, vowel and loudness.
struct Key {
    // Keys must be listed in rising time order, because Sample takes the first one that is not
    // earlier than t.
    float At;
    float Hz;
    Vowel V;
    float Loud;
};

// Holds the first key before its time and the last key after its time, and blends in between; the
// list must not be empty. In "Yay", t = 0.08 is halfway between the keys at 0.04 and 0.12, so the
// result is 425 Hz at loudness 0.9.
Key Sample(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().At) return keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].At) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            // The lower limit keeps the division finite when two keys nearly coincide.
            const float u = (t - a.At) / std::max(b.At - a.At, 1e-4f);
            // Smoothstep has zero slope at both ends, so pitch, vowel and loudness pass through
            // the keys without a kink.
            const float s = u * u * (3 - 2 * u);
            const auto mix = [s](float x, float y) { return x + (y - x) * s; };
            return {t,
                    mix(a.Hz, b.Hz),
                    {mix(a.V.F1, b.V.F1), mix(a.V.F2, b.V.F2), mix(a.V.F3, b.V.F3)},
                    mix(a.Loud, b.Loud)};
        }
    }
    return keys.back();
}

Sound Speak(const std::vector<Key>& keys, std::uint32_t seed) {
    const float length = keys.back().At;
    // The extra 0.05 s holds the last key, which is silent in these cues, and leaves room for the
    // 0.03 s fade-out.
    Buffer out = Silence(length + 0.05f, kRate);
    Biquad f1, f2, f3;
    Noise breath(seed);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const Key k = Sample(keys, t);
        // Vibrato of 1.5 % either way grows in over the first 0.15 s, so the attack starts on
        // pitch.
        const float vibrato = 1.0f + 0.015f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.15f);
        const float hz = k.Hz * vibrato;
        // Summing the phase keeps the wave continuous while the pitch glides; wrapping it is
        // inaudible because the harmonics are whole multiples.
        phase += hz / kRate;
        phase -= std::floor(phase);
        // Additive glottal source: harmonics falling off gently, band-limited.
        float source = 0.0f;
        // Harmonics stop near 9 kHz, well below half the sample rate: 360 Hz gets 25. The pitch
        // must be positive.
        const int harmonics = std::min(40, static_cast<int>(9000.0f / hz));
        for (int h = 1; h <= harmonics; ++h)
            source += std::sin(kTwoPi * phase * h) / std::pow(static_cast<float>(h), 1.1f);
        source += 0.08f * breath.Next();
        // Retuning every 16 samples, about 0.36 ms, follows the glide at less cost. Sample 0 is
        // included, so the filters are set before their first use.
        if (i % 16 == 0) {
            // Q is centre over bandwidth, so this resonance stays about 90 Hz wide whatever the
            // vowel.
            f1.BandPass(k.V.F1, k.V.F1 / 90.0f, kRate);
            f2.BandPass(k.V.F2, k.V.F2 / 130.0f, kRate);
            f3.BandPass(k.V.F3, k.V.F3 / 200.0f, kRate);
        }
        const float voiced = f1.Process(source) + 0.55f * f2.Process(source) + 0.25f * f3.Process(source);
        out[i] = voiced * k.Loud;
    }
    // Normalising comes last, so the 0.7 peak holds after the offset and the fades have changed
    // the levels.
    RemoveDc(out, kRate, false);
    FadeEnds(out, kRate, 0.005f, 0.03f);
    Normalise(out, 0.7f);
    return {kRate, std::move(out), false};
}

}  // namespace

void AddVoices(Catalogue& out) {
    const auto add = [&](const std::string& name, std::vector<Key> keys, std::uint32_t seed) {
        // Keys and seed are copied into the entry, since synthesis runs later; the fixed seed
        // makes the breath noise repeatable.
        out.push_back(
            {"Audio/SE/Voice_" + name + ".ogg", [keys, seed] { return AssetContent{Speak(keys, seed)}; }});
    };
    add("Yay",
        {{0.0f, 360, kI, 0.0f},
         {0.04f, 380, kI, 0.8f},
         {0.12f, 470, kE, 1.0f},
         {0.3f, 500, kE, 1.0f},
         {0.42f, 430, kI, 0.7f},
         {0.5f, 400, kI, 0.0f}},
        1);
    add("Wow",
        {{0.0f, 300, kU, 0.0f},
         {0.06f, 320, kU, 0.8f},
         {0.2f, 430, kA, 1.0f},
         {0.38f, 400, kA, 0.9f},
         {0.52f, 330, kU, 0.6f},
         {0.6f, 310, kU, 0.0f}},
        2);
    add("Oh",
        {{0.0f, 390, kO, 0.0f},
         {0.05f, 390, kO, 0.9f},
         {0.3f, 320, kO, 0.8f},
         {0.48f, 280, kU, 0.4f},
         {0.55f, 270, kU, 0.0f}},
        3);
    add("Hmm",
        {{0.0f, 250, kM, 0.0f},
         {0.08f, 255, kM, 0.7f},
         {0.3f, 240, kM, 0.6f},
         {0.5f, 300, kM, 0.7f},
         {0.6f, 310, kM, 0.0f}},
        4);
    // The dip to loudness 0.3 on the hum at 0.3 s separates the two syllables.
    add("OhNo",
        {{0.0f, 420, kO, 0.0f},
         {0.05f, 420, kO, 0.9f},
         {0.22f, 380, kO, 0.8f},
         {0.3f, 360, kM, 0.3f},
         {0.36f, 370, kU, 0.7f},
         {0.45f, 360, kO, 0.9f},
         {0.7f, 250, kO, 0.6f},
         {0.8f, 240, kU, 0.0f}},
        5);
    // Drops to 0.05 at 0.13 s and 0.29 s split the sound into three laughs, each starting higher:
    // 430, 470 and 500 Hz.
    add("Hehe",
        {{0.0f, 420, kE, 0.0f},
         {0.03f, 430, kE, 0.9f},
         {0.1f, 440, kE, 0.8f},
         {0.13f, 440, kE, 0.05f},
         {0.18f, 470, kE, 0.9f},
         {0.26f, 470, kE, 0.8f},
         {0.29f, 470, kE, 0.05f},
         {0.34f, 500, kE, 0.9f},
         {0.45f, 480, kI, 0.6f},
         {0.5f, 470, kI, 0.0f}},
        6);
}

}  // namespace Tovarin::Nestfall::AssetGen
