/*
 * Generates raw tones and noise, shapes them with filters and envelopes, and mixes and finishes
 * whole sample buffers. Oscillators, noise sources and filters carry state from one sample to the
 * next, so each voice needs its own object, called once per sample in order. The buffer functions
 * change their target in place. Those with a `loop` or `wrap` flag treat the end of the buffer as
 * joined to its start, so that a repeating clip has no seam.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// PolyBLEP correction around a step at phase 0.
float Blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

// Note 69 is 440 Hz and 12 notes double it, so 81 is 880 Hz. Fractions give pitches in between.
float NoteHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float Oscillator::Next(Wave wave, float hz, int rate) {
    // Staying under half a cycle per sample keeps the two correction ranges in `Blep` from
    // overlapping.
    const float dt = std::clamp(hz / static_cast<float>(rate), 0.0f, 0.49f);
    const float t = phase_;
    float v = 0.0f;
    switch (wave) {
        case Wave::Sine: v = std::sin(kTwoPi * t); break;
        case Wave::Triangle: v = 4.0f * std::abs(t - 0.5f) - 1.0f; break;
        // The saw jumps down when the phase wraps, so the correction is subtracted; the pulse
        // jumps up there and adds it.
        case Wave::Saw: v = 2.0f * t - 1.0f - Blep(t, dt); break;
        case Wave::Square:
        case Wave::Pulse25: {
            const float width = wave == Wave::Square ? 0.5f : 0.25f;
            v = t < width ? 1.0f : -1.0f;
            v += Blep(t, dt);
            // Shifts the phase so that the falling edge sits at 0: with width 0.5, phase 0.6
            // becomes 0.1.
            float t2 = t + 1.0f - width;
            t2 -= std::floor(t2);
            v -= Blep(t2, dt);
            break;
        }
    }
    // Adding to a stored phase lets `hz` change between calls without a jump in the wave. Wrapping
    // keeps the value small and precise.
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return v;
}

// The state must not be zero, since shifts and XORs would then return zero for ever. The upper 24
// bits fit a float exactly and map to -1 up to just under 1.
float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

// Sets only the coefficients and leaves the sample history alone, so a filter can be retuned while
// it runs, as `Whoosh` does with `BandPass`. `q` must not be zero. Dividing by `a0` lets `Process`
// skip that term, and a constant input passes at full level.
void Biquad::LowPass(float hz, float q, int rate) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, rate * 0.45f) / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    b0_ = (1.0f - c) * 0.5f / a0;
    b1_ = (1.0f - c) / a0;
    b2_ = b0_;
    a1_ = -2.0f * c / a0;
    a2_ = (1.0f - alpha) / a0;
}

void Biquad::HighPass(float hz, float q, int rate) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, rate * 0.45f) / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    b0_ = (1.0f + c) * 0.5f / a0;
    b1_ = -(1.0f + c) / a0;
    b2_ = b0_;
    a1_ = -2.0f * c / a0;
    a2_ = (1.0f - alpha) / a0;
}

void Biquad::BandPass(float hz, float q, int rate) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, rate * 0.45f) / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    b0_ = alpha / a0;
    b1_ = 0.0f;
    b2_ = -alpha / a0;
    a1_ = -2.0f * c / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must move first, or both history slots would hold the newest sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float Adsr(float t, float attack, float decay, float sustain, float release, float held) {
    const auto level = [&](float u) {
        if (u < attack) return u / std::max(attack, 1e-5f);
        u -= attack;
        if (u < decay) return 1.0f - (1.0f - sustain) * (u / std::max(decay, 1e-5f));
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return level(t);
    const float r = t - held;
    if (r >= release) return 0.0f;
    // The release starts from the level reached at `held`, so a short note does not jump. `Skip`
    // holds a blip for 0.04 s, still in its decay, and fades from 0.64 instead of the sustain
    // level 0.5.
    return level(held) * (1.0f - r / std::max(release, 1e-5f));
}

Buffer Silence(float seconds, int rate) {
    return Buffer(static_cast<std::size_t>(std::max(0.0f, seconds) * rate), 0.0f);
}

// Adds to what is there. Without `wrap` the target grows to fit; with it, the overhang returns to
// the start: 4 samples placed at 8 in a buffer of 10 land on 8, 9, 0 and 1.
void MixInto(Buffer& dst, const Buffer& src, std::size_t at, float gain, bool wrap) {
    if (wrap) {
        if (dst.empty()) return;
        for (std::size_t i = 0; i < src.size(); ++i)
            dst[(at + i) % dst.size()] += src[i] * gain;
        return;
    }
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[at + i] += src[i] * gain;
}

void Normalise(Buffer& b, float peak) {
    float most = 0.0f;
    for (const float s : b)
        most = std::max(most, std::abs(s));
    // A silent buffer has no peak to scale from and would lead to a division by zero.
    if (most <= 0.0f) return;
    const float k = peak / most;
    for (float& s : b)
        s *= k;
}

void FadeEnds(Buffer& b, int rate, float inSeconds, float outSeconds) {
    // Fades are cut to the buffer's length, so a very short clip stays in bounds. A fade of zero
    // samples skips its loop and the division in it.
    const std::size_t in = std::min(b.size(), static_cast<std::size_t>(inSeconds * rate));
    const std::size_t out = std::min(b.size(), static_cast<std::size_t>(outSeconds * rate));
    for (std::size_t i = 0; i < in; ++i)
        b[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

void Echo(Buffer& b, int rate, float delaySeconds, float feedback, float mix, bool loop) {
    const std::size_t delay = std::max<std::size_t>(1, static_cast<std::size_t>(delaySeconds * rate));
    if (b.empty()) return;
    std::vector<float> line(delay, 0.0f);
    // `b` is overwritten during the last pass, so the input is read from a copy.
    const Buffer dry = b;
    // A loop runs twice so the echo line is already full when the kept pass starts.
    const int passes = loop ? 2 : 1;
    std::size_t pos = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < dry.size(); ++i) {
            // Reading the slot before refilling it delays the signal by exactly `delay` samples.
            // `feedback` should stay below 1, or the repeats would not die away.
            const float wet = line[pos];
            line[pos] = dry[i] + wet * feedback;
            pos = (pos + 1) % delay;
            if (pass == passes - 1) b[i] = dry[i] + wet * mix;
        }
    }
}

// Passes changes between samples and lets a steady offset leak away, with a corner near 8 Hz,
// below hearing. For a loop, the first pass only settles the filter, so the kept pass begins in
// the state that the end of the loop leaves behind.
void RemoveDc(Buffer& b, int rate, bool loop) {
    const float k = std::exp(-kTwoPi * 8.0f / rate);
    float x1 = 0.0f, y1 = 0.0f;
    const Buffer dry = b;
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < dry.size(); ++i) {
            const float y = dry[i] - x1 + k * y1;
            x1 = dry[i];
            y1 = y;
            if (pass == passes - 1) b[i] = y;
        }
    }
}

}  // namespace Tovarin::Nestfall::AssetGen
