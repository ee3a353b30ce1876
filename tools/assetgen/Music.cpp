#include "Music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr float kTwoPi = 6.28318530718f;

int PitchClass(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return 0;
    }
}

// Reads "C#5", "Bb4", "E6" into a MIDI number.
float ParseNote(std::string_view s) {
    std::size_t i = 0;
    int pc = PitchClass(static_cast<char>(std::toupper(static_cast<unsigned char>(s[i++]))));
    if (i < s.size() && s[i] == '#')
        ++pc, ++i;
    else if (i < s.size() && s[i] == 'b')
        --pc, ++i;
    const int octave = i < s.size() ? std::atoi(std::string(s.substr(i)).c_str()) : 4;
    return static_cast<float>((octave + 1) * 12 + pc);
}

float Level(const NoteEvent& n) { return std::clamp(n.Velocity, 0.0f, 1.5f); }

// One note of an instrument: `held` seconds plus its natural tail.
Buffer RenderNote(Instrument sound, const NoteEvent& note, float held, int rate, std::uint32_t seed) {
    const float hz = NoteHz(note.Midi);
    const float v = Level(note);
    Buffer out;
    const auto make = [&](float tail) { out = Silence(held + tail, rate); };
    switch (sound) {
        case Instrument::Lead:
        case Instrument::SoftLead: {
            make(0.12f);
            Oscillator a, b;
            Biquad lp;
            lp.LowPass(sound == Instrument::Lead ? 3600.0f : 2200.0f, 0.7f, rate);
            for (std::size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / rate;
                const float vib =
                    1.0f + 0.006f * std::sin(kTwoPi * 5.2f * t) * std::clamp((t - 0.12f) * 4.0f, 0.0f, 1.0f);
                const float x = sound == Instrument::Lead ? a.Next(Wave::Pulse25, hz * vib, rate) * 0.6f +
                                                                b.Next(Wave::Triangle, hz * vib, rate) * 0.4f
                                                          : a.Next(Wave::Triangle, hz * vib, rate) * 0.8f +
                                                                b.Next(Wave::Square, hz * vib, rate) * 0.15f;
                out[i] = v * Adsr(t, 0.006f, 0.14f, 0.62f, 0.1f, held) * lp.Process(x);
            }
            break;
        }
        case Instrument::ElectricPiano:
        case Instrument::MusicBox: {
            const bool box = sound == Instrument::MusicBox;
            make(box ? 1.4f : 0.9f);
            for (std::size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / rate;
                const float release =
                    t > held ? std::max(0.0f, 1.0f - (t - held) / (box ? 1.4f : 0.9f)) : 1.0f;
                float x;
                if (box) {
                    x = std::sin(kTwoPi * hz * t) * std::exp(-t / 0.9f) +
                        0.3f * std::sin(kTwoPi * hz * 4.01f * t) * std::exp(-t / 0.18f);
                } else {
                    // Two-operator FM: the bright attack mellows as the index falls.
                    const float index = 0.4f + 1.8f * std::exp(-t / 0.12f);
                    x = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * 2.0f * t)) *
                        std::exp(-t / 1.1f);
                }
                out[i] = v * x * release * release * std::min(1.0f, t / 0.002f);
            }
            break;
        }
        case Instrument::Pluck: {
            make(0.5f);
            for (std::size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / rate;
                float x = 0.0f;
                for (int h = 1; h <= 8; ++h) {
                    if (hz * h > rate * 0.45f) break;
                    x += std::sin(kTwoPi * hz * h * t) * std::exp(-t * (3.0f + 4.0f * h)) /
                         static_cast<float>(h);
                }
                const float tail = 1.0f - static_cast<float>(i) / out.size();
                out[i] = v * x * tail * std::min(1.0f, t / 0.002f);
            }
            break;
        }
        case Instrument::Bass: {
            make(0.06f);
            Oscillator a, b;
            Biquad lp;
            lp.LowPass(900, 0.8f, rate);
            for (std::size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / rate;
                const float x = a.Next(Wave::Triangle, hz, rate) * 0.7f + b.Next(Wave::Sine, hz, rate) * 0.5f;
                out[i] = v * Adsr(t, 0.005f, 0.12f, 0.75f, 0.05f, held) * lp.Process(x);
            }
            break;
        }
        case Instrument::Pad: {
            make(0.45f);
            Oscillator o1(0.0f), o2(0.33f), o3(0.67f);
            Biquad lp;
            lp.LowPass(1300, 0.6f, rate);
            for (std::size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / rate;
                const float x = o1.Next(Wave::Saw, hz * 0.996f, rate) + o2.Next(Wave::Saw, hz, rate) +
                                o3.Next(Wave::Saw, hz * 1.004f, rate);
                out[i] = v * Adsr(t, 0.3f, 0.4f, 0.8f, 0.45f, held) * lp.Process(x) * 0.33f;
            }
            break;
        }
        case Instrument::Kick: {
            out = Silence(0.3f, rate);
            float phase = 0.0f;
            for (std::size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / rate;
                phase += (48.0f + 90.0f * std::exp(-t / 0.03f)) / rate;
                const float tail = 1.0f - static_cast<float>(i) / out.size();
                out[i] = v * std::sin(kTwoPi * phase) * std::exp(-t / 0.11f) * tail;
            }
            break;
        }
        case Instrument::Snare: {
            out = Silence(0.2f, rate);
            Noise n(seed);
            Biquad bp;
            bp.BandPass(1900, 0.8f, rate);
            for (std::size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / rate;
                const float tail = 1.0f - static_cast<float>(i) / out.size();
                out[i] = v * tail *
                         (bp.Process(n.Next()) * 1.6f * std::exp(-t / 0.06f) +
                          0.4f * std::sin(kTwoPi * 185.0f * t) * std::exp(-t / 0.04f));
            }
            break;
        }
        case Instrument::Hat:
        case Instrument::Shaker: {
            const bool shaker = sound == Instrument::Shaker;
            out = Silence(shaker ? 0.09f : 0.05f, rate);
            Noise n(seed);
            Biquad f;
            if (shaker)
                f.BandPass(6000, 1.2f, rate);
            else
                f.HighPass(7000, 0.7f, rate);
            for (std::size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / rate;
                const float tail = 1.0f - static_cast<float>(i) / out.size();
                const float env =
                    shaker ? std::min(1.0f, t / 0.012f) * std::exp(-t / 0.03f) : std::exp(-t / 0.012f);
                out[i] = v * tail * env * f.Process(n.Next());
            }
            break;
        }
    }
    return out;
}

bool IsDrum(Instrument s) {
    return s == Instrument::Kick || s == Instrument::Snare || s == Instrument::Hat || s == Instrument::Shaker;
}

}  // namespace

Buffer RenderSong(const Song& song, int rate) {
    const float secondsPerBeat = 60.0f / song.Bpm;
    const auto length = static_cast<std::size_t>(std::lround(song.Beats * secondsPerBeat * rate));
    Buffer mix(length, 0.0f);
    std::uint32_t seed = 1;
    for (const Part& part : song.Parts) {
        Buffer track(length, 0.0f);
        for (const NoteEvent& n : part.Notes) {
            // Drums and pads ring as written; melodic notes leave a small gap.
            const float held = n.Beats * secondsPerBeat *
                               (IsDrum(part.Sound) || part.Sound == Instrument::Pad ? 1.0f : 0.9f);
            const Buffer note = RenderNote(part.Sound, n, held, rate, seed++);
            const auto at = static_cast<std::size_t>(std::lround(n.Beat * secondsPerBeat * rate)) % length;
            MixInto(track, note, at, part.Gain, true);
        }
        if (part.EchoMix > 0.0f)
            Echo(track, rate, part.EchoBeats * secondsPerBeat, 0.35f, part.EchoMix, true);
        MixInto(mix, track, 0, 1.0f, true);
    }
    RemoveDc(mix, rate, true);
    Normalise(mix, 0.85f);
    return mix;
}

std::vector<NoteEvent> Melody(std::string_view text, float startBeat) {
    std::vector<NoteEvent> out;
    float beat = startBeat;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i >= text.size()) break;
        const std::size_t end = std::min(text.find(' ', i), text.size());
        const std::string_view token = text.substr(i, end - i);
        i = end;
        const std::size_t colon = token.find(':');
        const float beats = colon == std::string_view::npos
                                ? 1.0f
                                : std::strtof(std::string(token.substr(colon + 1)).c_str(), nullptr);
        const std::string_view name = token.substr(0, colon);
        if (name != "-") out.push_back({beat, beats, ParseNote(name), 1.0f});
        beat += beats;
    }
    return out;
}

std::vector<int> ChordNotes(std::string_view name, int octave) {
    int root = PitchClass(name[0]);
    std::size_t i = 1;
    if (i < name.size() && name[i] == '#')
        ++root, ++i;
    else if (i < name.size() && name[i] == 'b')
        --root, ++i;
    const std::string_view rest = name.substr(i);
    const bool minor = rest.starts_with("m");
    const int base = (octave + 1) * 12 + root;
    std::vector<int> notes = {base, base + (minor ? 3 : 4), base + 7};
    if (rest.find('7') != std::string_view::npos) notes.push_back(base + 10);
    return notes;
}

namespace {

// The chord that sounds at `beat` of `bar`, split bars taking their halves.
std::string_view ChordAt(const Progression& chords, int bar, float beatInBar) {
    const std::string_view entry = chords[static_cast<std::size_t>(bar) % chords.size()];
    const std::size_t split = entry.find('|');
    if (split == std::string_view::npos) return entry;
    return beatInBar < 2.0f ? entry.substr(0, split) : entry.substr(split + 1);
}

}  // namespace

std::vector<NoteEvent> FollowChords(const Progression& chords, std::string_view pattern, float stepBeats,
                                    int octave, float velocity) {
    std::vector<NoteEvent> out;
    const int stepsPerBar = static_cast<int>(std::lround(4.0f / stepBeats));
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        for (int s = 0; s < stepsPerBar; ++s) {
            const char c = pattern[static_cast<std::size_t>(s) % pattern.size()];
            if (c == '.') continue;
            if (c == '-') {
                if (!out.empty()) out.back().Beats += stepBeats;
                continue;
            }
            const float beatInBar = s * stepBeats;
            const std::vector<int> tones =
                ChordNotes(ChordAt(chords, static_cast<int>(bar), beatInBar), octave);
            int midi = tones[0];
            if (c == '3') midi = tones[1];
            if (c == '5') midi = tones[2];
            if (c == '8') midi = tones[0] + 12;
            if (c == '7') midi = tones.back() + (tones.size() > 3 ? 0 : 12);
            out.push_back({bar * 4.0f + beatInBar, stepBeats, static_cast<float>(midi),
                           velocity * (s % 2 ? 0.8f : 1.0f)});
        }
    }
    return out;
}

std::vector<NoteEvent> HeldChords(const Progression& chords, int octave, float velocity) {
    std::vector<NoteEvent> out;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const std::string_view entry = chords[bar];
        const bool split = entry.find('|') != std::string_view::npos;
        for (int half = 0; half < (split ? 2 : 1); ++half) {
            const float start = bar * 4.0f + half * 2.0f;
            for (const int m : ChordNotes(ChordAt(chords, static_cast<int>(bar), half * 2.0f), octave))
                out.push_back({start, split ? 2.0f : 4.0f, static_cast<float>(m), velocity});
        }
    }
    return out;
}

std::vector<NoteEvent> Beat(std::string_view pattern, int bars, int stepsPerBar, float beatsPerBar) {
    std::vector<NoteEvent> out;
    const float step = beatsPerBar / stepsPerBar;
    const int steps = static_cast<int>(pattern.size());
    for (int bar = 0; bar < bars; ++bar) {
        for (int s = 0; s < stepsPerBar; ++s) {
            const char c = pattern[static_cast<std::size_t>((bar * stepsPerBar + s) % steps)];
            if (c == 'x' || c == 'o')
                out.push_back({bar * beatsPerBar + s * step, step, 60.0f, c == 'x' ? 1.0f : 0.5f});
        }
    }
    return out;
}

}  // namespace Tovarin::Nestfall::AssetGen
