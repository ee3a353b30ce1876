// Sound effects: merges (one per kind, rising in pitch), birth, impact and the six
// interface sounds. Short synthesised clips at 44.1 kHz.
#include <array>
#include <cmath>
#include <string>

#include "Asset.h"
#include "Synth.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr int kRate = kEffectRate;
constexpr float kTwoPi = 6.28318530718f;

// The order matters. The offset goes first because it would skew both the fades and the peak, and
// the level is set last, on the samples that are really kept. `peak` therefore decides how loud
// each effect is against the others, whatever gains were used to mix it.
Sound Finish(Buffer b, float peak) {
    RemoveDc(b, kRate, false);
    FadeEnds(b, kRate, 0.002f, 0.03f);
    Normalise(b, peak);
    return {kRate, std::move(b), false};
}

// A soft bell: a few partials, each dying away faster than the one below.
Buffer Bell(float hz, float seconds, float bright = 1.0f) {
    Buffer out = Silence(seconds, kRate);
    const float ratios[] = {1.0f, 2.0f, 3.0f, 4.16f};
    const float amps[] = {1.0f, 0.42f * bright, 0.2f * bright, 0.09f * bright};
    const float decays[] = {seconds * 0.45f, seconds * 0.28f, seconds * 0.16f, seconds * 0.09f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.0f;
        for (int p = 0; p < 4; ++p) {
            // Stopping here relies on the ratios rising. For the highest merge bell, note 103 at
            // about 3136 Hz, the second partial is 6272 Hz and stays, while the third would be
            // 9408 Hz and is dropped with the fourth.
            if (hz * ratios[p] > 9000.0f) break;  // keep high notes sweet, not shrill
            v += amps[p] * std::exp(-t / decays[p]) * std::sin(kTwoPi * hz * ratios[p] * t);
        }
        const float tail = 1.0f - t / seconds;  // dies out fully by the end of the clip
        // The 2 ms ramp starts the clip from zero, which avoids a click; the squared tail brings
        // it back to zero at the other end.
        out[i] = v * std::min(1.0f, t / 0.002f) * tail * tail;
    }
    return out;
}

// A round pop: a sine that drops in pitch quickly, with a breath of noise.
Buffer Pop(float fromHz, float toHz, float seconds, float noise = 0.15f, std::uint32_t seed = 7) {
    Buffer out = Silence(seconds, kRate);
    Noise n(seed);
    Biquad lp;
    lp.LowPass(2500, 0.7f, kRate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch closes in on `toHz` with a time constant of 18% of the clip. `Merge` goes from
        // 900 to 260 Hz in 0.12 s, so after about 22 ms it has reached 260 + 640 / e, roughly 495
        // Hz.
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / (seconds * 0.18f));
        // Phase is summed in cycles because the pitch changes per sample; multiplying the current
        // `hz` by `t` instead would bend the sweep away from the intended pitch.
        phase += hz / kRate;
        const float tail = 1.0f - t / seconds;
        const float env = std::exp(-t / (seconds * 0.3f)) * std::min(1.0f, t / 0.0015f) * tail;
        // The noise has its own 20 ms decay, whatever the clip length, so it colours only the
        // start. With `noise` at 0 a pure sine remains.
        out[i] = env * (std::sin(kTwoPi * phase) + noise * lp.Process(n.Next()) * std::exp(-t / 0.02f));
    }
    return out;
}

// Band of noise whose centre slides from `fromHz` to `toHz`: a whoosh.
Buffer Whoosh(float fromHz, float toHz, float seconds, std::uint32_t seed) {
    Buffer out = Silence(seconds, kRate);
    Noise n(seed);
    Biquad bp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float u = static_cast<float>(i) / out.size();
        // Retuning every 32 samples saves work, and sample 0 is included so the filter is set
        // before its first use. The sweep is even in pitch rather than in hertz: 400 to 3200 Hz
        // passes about 1131 Hz at the halfway point.
        if (i % 32 == 0) bp.BandPass(fromHz * std::pow(toHz / fromHz, u), 2.5f, kRate);
        const float env = std::sin(3.14159f * u);
        out[i] = env * env * bp.Process(n.Next()) * 2.0f;
    }
    return out;
}

// Pentatonic steps so every merge sound sits well with the others.
float MergeNote(int kind) {
    static const std::array<int, 11> notes = {67, 69, 72, 74, 76, 79, 81, 84, 86, 88, 91};
    // Kinds outside 0 to 10 are clamped to the lowest or highest note, so the index stays inside
    // the table.
    return static_cast<float>(notes[static_cast<std::size_t>(std::clamp(kind, 0, 10))]);
}

Sound Merge(int kind) {
    const float note = MergeNote(kind);
    Buffer b = Pop(900, 260, 0.12f, 0.2f, 11 + kind);
    for (float& s : b)
        s *= 0.8f;
    MixInto(b, Bell(NoteHz(note), 0.6f), static_cast<std::size_t>(0.02f * kRate), 0.55f);
    MixInto(b, Bell(NoteHz(note + 7), 0.55f, 0.8f), static_cast<std::size_t>(0.09f * kRate), 0.4f);
    if (kind >= 8)
        MixInto(b, Bell(NoteHz(note + 12), 0.6f, 0.6f), static_cast<std::size_t>(0.16f * kRate), 0.3f);
    return Finish(b, 0.85f);
}

Sound Birth() {
    Buffer b = Pop(520, 170, 0.16f, 0.1f, 3);
    return Finish(b, 0.6f);
}

// The pop is made without noise because this effect adds its own, filtered much lower at 380 Hz
// for a dull thud. It is added in place, so the clip keeps the pop's 0.28 s.
Sound Impact() {
    Buffer b = Pop(120, 52, 0.28f, 0.0f, 5);
    Noise n(9);
    Biquad lp;
    lp.LowPass(380, 0.8f, kRate);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        b[i] += 0.5f * lp.Process(n.Next()) * std::exp(-t / 0.03f);
    }
    return Finish(b, 0.7f);
}

Sound Click() {
    Buffer b = Pop(1500, 900, 0.06f, 0.0f, 13);
    MixInto(b, Bell(2200, 0.05f, 0.2f), 0, 0.25f);
    return Finish(b, 0.45f);
}

// Short soft square blips, filtered round.
Buffer Blip(float note, float seconds) {
    // The extra 0.05 s leaves room for the release, which begins only after `seconds` have passed.
    Buffer out = Silence(seconds + 0.05f, kRate);
    Oscillator osc;
    Biquad lp;
    lp.LowPass(3000, 0.7f, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[i] = Adsr(t, 0.004f, 0.05f, 0.5f, 0.05f, seconds) *
                 lp.Process(osc.Next(Wave::Square, NoteHz(note), kRate));
    }
    return out;
}

Sound MenuOn() {
    Buffer b = Blip(76, 0.06f);
    // The second, higher blip enters at 75 ms, while the first is still releasing until 110 ms, so
    // the two join without a gap.
    MixInto(b, Blip(81, 0.09f), static_cast<std::size_t>(0.075f * kRate), 1.0f);
    return Finish(b, 0.5f);
}

Sound StampClear() {
    Buffer b = Pop(160, 60, 0.2f, 0.4f, 17);
    const float notes[] = {84, 88, 91, 96};
    // The bells climb and start 70 ms apart, at 0.12, 0.19, 0.26 and 0.33 s; the last one
    // stretches the clip to 1.03 s.
    for (int k = 0; k < 4; ++k)
        MixInto(b, Bell(NoteHz(notes[k]), 0.7f), static_cast<std::size_t>((0.12f + 0.07f * k) * kRate), 0.5f);
    return Finish(b, 0.8f);
}

// Silver: slightly off-integer partials give a metallic, "not quite" ring.
Buffer Ding(float hz, float seconds) {
    Buffer out = Silence(seconds, kRate);
    const float ratios[] = {1.0f, 2.41f, 3.87f};
    const float amps[] = {1.0f, 0.4f, 0.18f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.0f;
        for (int p = 0; p < 3; ++p)
            v += amps[p] * std::exp(-t / (seconds * (0.4f - 0.1f * p))) *
                 std::sin(kTwoPi * hz * ratios[p] * t);
        const float tail = 1.0f - t / seconds;
        out[i] = v * std::min(1.0f, t / 0.002f) * tail * tail;
    }
    return out;
}

// Built like `StampClear`, but its two metallic notes fall, from 83 to 80, where the other's bells
// rise.
Sound StampCheat() {
    Buffer b = Pop(150, 60, 0.2f, 0.4f, 19);
    MixInto(b, Ding(NoteHz(83), 0.6f), static_cast<std::size_t>(0.12f * kRate), 0.5f);
    MixInto(b, Ding(NoteHz(80), 0.6f), static_cast<std::size_t>(0.26f * kRate), 0.45f);
    return Finish(b, 0.75f);
}

Sound Retry() {
    Buffer b = Whoosh(400, 3200, 0.32f, 23);
    const float chord[] = {72, 76, 79, 84};
    // The chord is rolled at 30 ms per note and starts at 0.28 s, just before the 0.32 s whoosh
    // has faded out.
    for (int k = 0; k < 4; ++k)
        MixInto(b, Bell(NoteHz(chord[k]), 0.5f, 0.7f), static_cast<std::size_t>((0.28f + 0.03f * k) * kRate),
                0.3f);
    return Finish(b, 0.75f);
}

Sound Skip() {
    Buffer b = Whoosh(3000, 500, 0.22f, 29);
    MixInto(b, Blip(84, 0.04f), static_cast<std::size_t>(0.16f * kRate), 0.5f);
    return Finish(b, 0.6f);
}

// The pile nears the dead line: two low, urgent blips, a tone apart.
Sound Warning() {
    Buffer b = Blip(64, 0.09f);
    // The second blip moves down from note 64 to 61. It starts at 130 ms, 10 ms before the first
    // has finished its release.
    MixInto(b, Blip(61, 0.12f), static_cast<std::size_t>(0.13f * kRate), 1.0f);
    return Finish(b, 0.55f);
}

}  // namespace

void AddSoundEffects(Catalogue& out) {
    // `make` is stored, not called, so a clip is synthesised only when its entry is asked for.
    const auto add = [&](const std::string& name, std::function<Sound()> make) {
        out.push_back({"Audio/SE/" + name + ".wav", [make] { return AssetContent{make()}; }});
    };
    add("Merge", [] { return Merge(4); });
    // `k` is captured by value, so each entry keeps its own kind. The count matches the 11 notes
    // in `MergeNote`; going past it would repeat the top note.
    for (int k = 0; k < 11; ++k)
        add("Merge_" + std::to_string(k), [k] { return Merge(k); });
    add("Birth", Birth);
    add("Impact", Impact);
    add("Sound_CommonButtonClick", Click);
    add("Sound_InGameMenuOn", MenuOn);
    add("Sound_StampClear", StampClear);
    add("Sound_StampCheat", StampCheat);
    add("Sound_Retry", Retry);
    add("Sound_Skip", Skip);
    add("Warning", Warning);
}

}  // namespace Tovarin::Nestfall::AssetGen
