#pragma once
// Sound building blocks: band-limited oscillators, envelopes, filters and mixing
// helpers, all deterministic. Buffers are mono floats in -1..1.
#include <cstdint>
#include <vector>

namespace Tovarin::Nestfall::AssetGen {

using Buffer = std::vector<float>;

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

/// Frequency of MIDI note `note` (69 = A4 = 440 Hz).
float NoteHz(float note);

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

/// A phase-accumulating oscillator; saw and square use PolyBLEP against aliasing.
class Oscillator {
public:
    explicit Oscillator(float phase = 0.0f) : phase_(phase) {}
    float Next(Wave wave, float hz, int rate);

private:
    float phase_;  // 0..1
};

/// White noise from a fixed seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}
    float Next();

private:
    std::uint32_t state_;
};

/// RBJ biquad. Coefficients can be changed between samples for sweeps.
class Biquad {
public:
    void LowPass(float hz, float q, int rate);
    void HighPass(float hz, float q, int rate);
    /// Band-pass with 0 dB at the centre.
    void BandPass(float hz, float q, int rate);
    float Process(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// 0..1 attack-decay-sustain-release value at time `t` of a note held `held` seconds.
float Adsr(float t, float attack, float decay, float sustain, float release, float held);

Buffer Silence(float seconds, int rate);
/// Adds `src * gain` into `dst` from sample `at`; with `wrap` the tail continues
/// at the start of `dst` (seamless loops), otherwise `dst` grows.
void MixInto(Buffer& dst, const Buffer& src, std::size_t at, float gain, bool wrap = false);
/// Scales so the loudest sample is `peak`.
void Normalise(Buffer& b, float peak);
/// Short fades at both ends so a clip never starts or stops with a click.
void FadeEnds(Buffer& b, int rate, float inSeconds = 0.002f, float outSeconds = 0.01f);
/// Feedback echo. With `loop` the buffer is treated as circular so the echo of the
/// end lands at the start, keeping a music loop seamless.
void Echo(Buffer& b, int rate, float delaySeconds, float feedback, float mix, bool loop);
/// Removes any DC offset (one-pole high-pass at a few Hz), circularly when `loop`.
void RemoveDc(Buffer& b, int rate, bool loop);

}  // namespace Tovarin::Nestfall::AssetGen
