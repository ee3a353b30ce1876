#pragma once
// A small sequencer: songs as parts of notes on a beat grid, rendered into a
// seamless loop (note tails and echoes that run past the end wrap to the start).
#include <string_view>
#include <vector>

#include "Synth.h"

namespace Tovarin::Nestfall::AssetGen {

enum class Instrument { Lead, SoftLead, ElectricPiano, MusicBox, Pluck, Bass, Pad, Kick, Snare, Hat, Shaker };

struct NoteEvent {
    float Beat = 0.0f;   // start, in beats from the loop start
    float Beats = 1.0f;  // held length in beats
    float Midi = 60.0f;
    float Velocity = 1.0f;
};

struct Part {
    Instrument Sound = Instrument::Lead;
    float Gain = 0.3f;
    std::vector<NoteEvent> Notes;
    float EchoMix = 0.0f;
    float EchoBeats = 0.75f;
};

struct Song {
    float Bpm = 120.0f;
    int Beats = 64;  // loop length
    std::vector<Part> Parts;
};

/// The loop: exactly Beats * 60 / Bpm seconds at `rate`, normalised below clipping.
Buffer RenderSong(const Song& song, int rate);

/// Notes written as "E5:0.5 G5:0.5 -:1 C#6:2" (name and octave, or '-' for a rest,
/// then the length in beats), laid one after another from `startBeat`.
std::vector<NoteEvent> Melody(std::string_view text, float startBeat = 0.0f);

/// Chord tones (MIDI, root first) of a name like "C", "Am", "F#m", "Bb", "G7", with
/// the root in octave `octave`.
std::vector<int> ChordNotes(std::string_view name, int octave);

/// A progression, one entry per bar; "F|G" splits the bar in two halves.
using Progression = std::vector<std::string_view>;

/// Notes that follow the chords of each bar: `pattern` has one character per step
/// of `stepBeats`: 'R' root, '3' third, '5' fifth, '8' octave, '7' top chord tone,
/// '.' rest, '-' hold the previous note longer.
std::vector<NoteEvent> FollowChords(const Progression& chords, std::string_view pattern, float stepBeats,
                                    int octave, float velocity = 1.0f);
/// Whole chords held for each bar (or half bar).
std::vector<NoteEvent> HeldChords(const Progression& chords, int octave, float velocity = 1.0f);
/// A drum line: 'x' hit, 'o' soft hit, '.' nothing; the pattern repeats for `bars`
/// bars of `stepsPerBar` steps.
std::vector<NoteEvent> Beat(std::string_view pattern, int bars, int stepsPerBar = 16,
                            float beatsPerBar = 4.0f);

}  // namespace Tovarin::Nestfall::AssetGen
