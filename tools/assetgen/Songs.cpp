// The five music loops: play, game over, title, gallery and credits.
#include <string>

#include "Asset.h"
#include "Music.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

// Fields are filled by position, so the order here has to match the order in which `Part` declares
// them. `notes` is taken by value and moved in, which lets a caller pass a temporary or keep its
// own list.
Part Make(Instrument sound, float gain, std::vector<NoteEvent> notes, float echo = 0.0f,
          float echoBeats = 0.75f) {
    return {sound, gain, std::move(notes), echo, echoBeats};
}

// `b` is appended with its timing untouched, so its notes must already be placed after those of
// `a`; `Credit` does this by starting its second melody at beat 32. `a` is a copy, so the caller's
// list stays as it was.
std::vector<NoteEvent> Join(std::vector<NoteEvent> a, const std::vector<NoteEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Works on its own copy, so the same melody can still feed another part. `velocity` is a factor,
// not a new value: 0.8 keeps 80% of each note's strength, while 12 `semitones` lift it by one
// octave.
std::vector<NoteEvent> Transposed(std::vector<NoteEvent> notes, float semitones, float velocity) {
    for (NoteEvent& n : notes) {
        n.Midi += semitones;
        n.Velocity *= velocity;
    }
    return notes;
}

// Light and bouncy: C major, 128 bpm.
Song Main() {
    // One entry is one 4-beat bar, and a split entry such as "F|G" still counts as one. The 16
    // entries give 64 beats, which is 30 seconds at 128 bpm.
    const Progression chords = {"C",  "G", "Am", "F", "C",  "G", "F|G", "C",
                                "Am", "F", "C",  "G", "Am", "F", "G",   "G"};
    // Each row is one bar, so its lengths must add up to 4 beats; the first is .5 + .5 + 1 + .5 +
    // .5 + 1. A row that came out long or short would push the later rows off their chords.
    const auto melody = Melody(
        "E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1 "
        "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 "
        "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:1 "
        "F5:.5 A5:.5 C6:1.5 A5:.5 G5:1 "
        "E5:.5 G5:.5 C6:.5 E6:.5 D6:1 C6:1 "
        "B5:.5 A5:.5 G5:.5 B5:.5 D6:2 "
        "C6:.5 A5:.5 F5:1 D5:.5 G5:.5 B5:1 "
        "C6:2 G5:1 -:1 "
        "A5:1 C6:.5 B5:.5 A5:1 E5:1 "
        "F5:1 A5:.5 G5:.5 F5:1 C5:1 "
        "E5:.5 G5:.5 C6:1 E6:1 C6:1 "
        "D6:1.5 B5:.5 G5:2 "
        "A5:.5 B5:.5 C6:1 E6:1 D6:.5 C6:.5 "
        "A5:1 C6:1 F6:1 E6:.5 D6:.5 "
        "D6:1 B5:1 G5:1 A5:.5 B5:.5 "
        "D6:2 -:2");
    // The chord list sets the length of the song and of the drum parts. The melody is not
    // measured, so a new chord bar needs a new melody row as well.
    const int bars = static_cast<int>(chords.size());
    Song s{128.0f, bars * 4, {}};
    s.Parts.push_back(Make(Instrument::Lead, 0.34f, melody, 0.22f, 0.75f));
    s.Parts.push_back(Make(Instrument::ElectricPiano, 0.12f, Transposed(melody, 12, 0.8f)));
    // Eight steps of half a beat fill one bar exactly. If the step changes, the pattern length has
    // to change with it so that their product stays 4.
    s.Parts.push_back(Make(Instrument::Pluck, 0.2f, FollowChords(chords, "R358R358", 0.5f, 4)));
    s.Parts.push_back(Make(Instrument::Bass, 0.42f, FollowChords(chords, "R.5.R.5.", 0.5f, 2)));
    s.Parts.push_back(Make(Instrument::Pad, 0.1f, HeldChords(chords, 4, 0.8f)));
    // Drum patterns have 16 characters to a bar, a quarter beat each. The marks at 0, 8 and 14
    // fall on beats 1 and 3 and half a beat before the next bar.
    s.Parts.push_back(Make(Instrument::Kick, 0.55f, Beat("x.......x.....o.", bars)));
    // Positions 4 and 12 are beats 2 and 4, between the two main kicks.
    s.Parts.push_back(Make(Instrument::Snare, 0.3f, Beat("....x.......x...", bars)));
    s.Parts.push_back(Make(Instrument::Hat, 0.16f, Beat("x.o.x.o.x.o.x.oo", bars)));
    return s;
}

// Gentle and a little wistful: A minor, 76 bpm, a music box over soft chords.
Song GameOver() {
    // Eight bars, or 32 beats, last about 25 seconds at 76 bpm. "Dm|E" changes chord halfway
    // through its bar, and the seventh melody row follows: F5 and A5 over Dm, then G#5 and B5 over
    // E.
    const Progression chords = {"Am", "F", "C", "G", "Am", "F", "Dm|E", "Am"};
    const auto melody = Melody(
        "E5:1 A5:1 C6:1 B5:1 "
        "A5:2 F5:1 A5:1 "
        "G5:1 E5:1 C5:1 E5:1 "
        "D5:2 B4:1 D5:1 "
        "E5:1 A5:1 C6:1 E6:1 "
        "D6:1.5 C6:.5 A5:2 "
        "F5:1 A5:1 G#5:1 B5:1 "
        "A5:3 -:1");
    const int bars = static_cast<int>(chords.size());
    Song s{76.0f, bars * 4, {}};
    s.Parts.push_back(Make(Instrument::MusicBox, 0.4f, melody, 0.3f, 1.0f));
    s.Parts.push_back(Make(Instrument::Pad, 0.16f, HeldChords(chords, 3, 0.8f)));
    // Sixteen quarter-beat steps also make one bar, with notes on beats 1, 3 and 4. There is no
    // drum part in this song, so the bass marks the pulse.
    s.Parts.push_back(Make(Instrument::Bass, 0.3f, FollowChords(chords, "R-------R---5---", 0.25f, 2, 0.7f)));
    s.Parts.push_back(Make(Instrument::Pluck, 0.14f, FollowChords(chords, "R358", 1.0f, 4, 0.7f)));
    return s;
}

// Bright and welcoming: F major, 112 bpm.
Song Title() {
    // Twelve bars make 48 beats, about 26 seconds at 112 bpm, and need twelve melody rows.
    const Progression chords = {"F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Bb", "F|C", "F"};
    const auto melody = Melody(
        "C5:.5 F5:.5 A5:1 G5:.5 F5:.5 A5:1 "
        "G5:1.5 E5:.5 C5:2 "
        "D5:.5 F5:.5 A5:1 C6:.5 A5:.5 F5:1 "
        "G5:1 F5:.5 D5:.5 F5:2 "
        "C5:.5 F5:.5 A5:1 C6:1 A5:1 "
        "G5:.5 A5:.5 G5:.5 E5:.5 C5:2 "
        "D5:.5 F5:.5 Bb5:1 A5:.5 G5:.5 F5:1 "
        "G5:3 -:1 "
        "A5:1 F5:.5 A5:.5 D6:1.5 C6:.5 "
        "Bb5:1 A5:.5 G5:.5 F5:1 D5:1 "
        "C5:.5 F5:.5 A5:1 G5:1 E5:1 "
        "F5:3 -:1");
    const int bars = static_cast<int>(chords.size());
    Song s{112.0f, bars * 4, {}};
    s.Parts.push_back(Make(Instrument::ElectricPiano, 0.36f, melody, 0.3f, 0.75f));
    // Doubles the tune an octave below, at 70% of its velocity and a third of the lead's gain, so
    // it thickens the line without covering it.
    s.Parts.push_back(Make(Instrument::SoftLead, 0.12f, Transposed(melody, -12, 0.7f)));
    s.Parts.push_back(Make(Instrument::Pad, 0.13f, HeldChords(chords, 4, 0.8f)));
    s.Parts.push_back(Make(Instrument::Pluck, 0.16f, FollowChords(chords, "R5385358", 0.5f, 4, 0.8f)));
    s.Parts.push_back(Make(Instrument::Bass, 0.38f, FollowChords(chords, "R-5-", 1.0f, 2)));
    s.Parts.push_back(Make(Instrument::Kick, 0.45f, Beat("x.......x.......", bars)));
    s.Parts.push_back(Make(Instrument::Snare, 0.16f, Beat("........o.......", bars)));
    s.Parts.push_back(Make(Instrument::Shaker, 0.18f, Beat("..x...x...x...x.", bars)));
    return s;
}

// Relaxed browsing music: G major, 96 bpm.
Song Omake() {
    // Twelve bars, 30 seconds at 96 bpm. In the "C|D" bar the melody changes with the chord: C6
    // and E6, then D6 and F#5.
    const Progression chords = {"G", "Bm", "C", "D", "Em", "C", "Am", "D", "G", "Em", "C|D", "G"};
    const auto melody = Melody(
        "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 "
        "F#5:1 D5:.5 F#5:.5 B5:2 "
        "E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1 "
        "A5:1.5 F#5:.5 D5:2 "
        "G5:.5 B5:.5 E6:1 D6:.5 B5:.5 G5:1 "
        "E5:1 G5:1 C6:1 B5:1 "
        "A5:.5 B5:.5 C6:1 E5:1 A5:1 "
        "F#5:2 A5:1 D6:1 "
        "B5:1 A5:.5 G5:.5 D5:1 G5:1 "
        "E5:.5 G5:.5 B5:1 D6:1 B5:1 "
        "C6:1 E6:1 D6:1 F#5:1 "
        "G5:3 -:1");
    const int bars = static_cast<int>(chords.size());
    Song s{96.0f, bars * 4, {}};
    s.Parts.push_back(Make(Instrument::ElectricPiano, 0.36f, melody, 0.3f, 1.5f));
    s.Parts.push_back(Make(Instrument::Pluck, 0.16f, FollowChords(chords, "R358538R", 0.5f, 4, 0.8f)));
    s.Parts.push_back(Make(Instrument::Bass, 0.38f, FollowChords(chords, "R--5R-3-", 0.5f, 2)));
    s.Parts.push_back(Make(Instrument::Pad, 0.1f, HeldChords(chords, 4, 0.7f)));
    s.Parts.push_back(Make(Instrument::Kick, 0.4f, Beat("x.......x.......", bars)));
    s.Parts.push_back(Make(Instrument::Snare, 0.14f, Beat("....o.......o...", bars)));
    s.Parts.push_back(Make(Instrument::Shaker, 0.16f, Beat("x.o.x.o.x.o.x.o.", bars)));
    return s;
}

// Warm and thankful: D major, 100 bpm.
Song Credit() {
    const Progression chords = {"D", "A", "Bm", "G", "D", "A", "G|A", "D", "Bm", "G", "Em|A", "D"};
    const auto first = Melody(
        "F#5:1 A5:1 D6:1.5 C#6:.5 "
        "B5:1 A5:1 E5:2 "
        "D5:.5 F#5:.5 B5:1 A5:.5 F#5:.5 D5:1 "
        "E5:1 G5:1 B5:1 A5:1 "
        "F#5:1 A5:1 D6:1 F#6:1 "
        "E6:1.5 D6:.5 C#6:1 A5:1 "
        "B5:1 G5:1 A5:1 C#6:1 "
        "D6:3 -:1");
    // These four rows belong to the last four chords. The eight rows of `first` fill 8 x 4 = 32
    // beats, so this melody starts at beat 32; if `first` gains or loses a bar, the offset must
    // move by 4.
    const auto second = Melody(
        "B5:1 D6:1 F#6:1 D6:1 "
        "E6:1 D6:.5 B5:.5 G5:2 "
        "E5:1 G5:1 A5:1 C#6:1 "
        "D6:3 -:1",
        32.0f);
    const int bars = static_cast<int>(chords.size());
    Song s{100.0f, bars * 4, {}};
    s.Parts.push_back(Make(Instrument::SoftLead, 0.36f, Join(first, second), 0.25f, 0.75f));
    // Only `second` is doubled, so this part is silent until bar nine and then lifts the ending an
    // octave higher.
    s.Parts.push_back(Make(Instrument::ElectricPiano, 0.14f, Transposed(second, 12, 0.8f)));
    s.Parts.push_back(Make(Instrument::Pad, 0.14f, HeldChords(chords, 3, 0.8f)));
    s.Parts.push_back(Make(Instrument::Bass, 0.4f, FollowChords(chords, "R.R.5.R.", 0.5f, 2)));
    s.Parts.push_back(Make(Instrument::Pluck, 0.14f, FollowChords(chords, "R358", 1.0f, 4, 0.7f)));
    s.Parts.push_back(Make(Instrument::Kick, 0.45f, Beat("x.......x.......", bars)));
    s.Parts.push_back(Make(Instrument::Snare, 0.22f, Beat("....x.......x...", bars)));
    s.Parts.push_back(Make(Instrument::Hat, 0.12f, Beat("x.o.x.o.x.o.x.o.", bars)));
    return s;
}

}  // namespace

// Registers the songs without rendering them. The note lists are built and the audio is made when
// an entry's function is called.
void AddMusic(Catalogue& out) {
    const auto add = [&](const std::string& name, Song (*make)()) {
        out.push_back({"Audio/BGM/" + name + ".ogg",
                       [make] {
                           // The inner lambda holds just the song's function pointer, so it stays
                           // valid after `add` and `out` have gone out of scope. The renderer and
                           // the `Sound` must get the same rate, or pitch and tempo would shift on
                           // playback.
                           return AssetContent{Sound{kMusicRate, RenderSong(make(), kMusicRate), true}};
                       },
                       4});
    };
    add("BGM_Main", Main);
    add("BGM_GameOver", GameOver);
    add("BGM_Title", Title);
    add("BGM_Omake", Omake);
    add("BGM_Credit", Credit);
}

}  // namespace Tovarin::Nestfall::AssetGen
