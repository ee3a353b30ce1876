/*
 * Checks note and chord parsing, song rendering and the synth helpers against values worked out by
 * hand. The parsing tests compare note lists; the audio tests run a small buffer through one or
 * two steps and measure samples, energy or zero crossings. Low sample rates such as 1000 and 8000
 * keep the expected positions easy to work out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Music.h"
#include "Synth.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

TEST(MelodyText, ReadsNotesRestsAndAccidentals) {
    // The second argument is the start beat. The rest yields no note but moves time on, so A#5
    // lands on 8 + 1 + 0.5 = 9.5. E6 names no length and gets one beat.
    const auto notes = Melody("C4:1 -:0.5 A#5:.5 Bb3:2 E6", 8.0f);
    ASSERT_EQ(notes.size(), 4u);
    const float midi[] = {60, 82, 58, 88};
    const float beat[] = {8, 9.5f, 10, 12};
    const float beats[] = {1, 0.5f, 2, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(notes[i].Midi, midi[i]) << i;
        EXPECT_FLOAT_EQ(notes[i].Beat, beat[i]) << i;
        EXPECT_FLOAT_EQ(notes[i].Beats, beats[i]) << i;
    }
}

TEST(ChordTones, NameTheirTones) {
    EXPECT_EQ(ChordNotes("C", 4), (std::vector<int>{60, 64, 67}));
    EXPECT_EQ(ChordNotes("Am", 3), (std::vector<int>{57, 60, 64}));
    EXPECT_EQ(ChordNotes("F#m", 4), (std::vector<int>{66, 69, 73}));
    EXPECT_EQ(ChordNotes("Bb", 2), (std::vector<int>{46, 50, 53}));
    EXPECT_EQ(ChordNotes("G7", 3), (std::vector<int>{55, 59, 62, 65}));
}

TEST(ChordTones, FollowSplitBarsAndHolds) {
    const auto notes = FollowChords({"C", "F|G"}, "R-5.", 1.0f, 3);
    // Bar 1: C held two beats, G on beat 3. Bar 2: F held, then D (fifth of G).
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_FLOAT_EQ(notes[0].Midi, 48);
    EXPECT_FLOAT_EQ(notes[0].Beats, 2.0f);
    EXPECT_FLOAT_EQ(notes[1].Midi, 55);
    EXPECT_FLOAT_EQ(notes[2].Midi, 53);
    EXPECT_FLOAT_EQ(notes[3].Beat, 6.0f);
    EXPECT_FLOAT_EQ(notes[3].Midi, 62);
}

TEST(SongLoop, LoopsForExactlyItsLengthAndWrapsLateTails) {
    // One long note that starts near the end: its sound must continue at the start.
    Song s{120.0f, 8, {}};
    // A beat is 4000 samples here, so the note runs from 28000 to 36000, which wraps to 4000. The
    // first 2000 samples must sound, while 12000 to 14000 lies a second or more past its end.
    s.Parts.push_back({Instrument::Pad, 0.5f, {{7.0f, 2.0f, 60.0f, 1.0f}}, 0.0f, 0.75f});
    const Buffer b = RenderSong(s, 8000);
    ASSERT_EQ(b.size(), 8u * 4000u);  // 8 beats at 120 bpm = 4 s
    float startEnergy = 0.0f, middleEnergy = 0.0f, peak = 0.0f;
    for (std::size_t i = 0; i < 2000; ++i)
        startEnergy += b[i] * b[i];
    for (std::size_t i = 12000; i < 14000; ++i)
        middleEnergy += b[i] * b[i];
    for (const float v : b)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(startEnergy, 1.0f) << "the tail of the last note is missing from the loop start";
    EXPECT_LT(middleEnergy, startEnergy * 1e-3f);
    EXPECT_NEAR(peak, 0.85f, 1e-4f);
}

TEST(SongLoop, EchoOfALoopRingsIntoItsStart) {
    Buffer b(1000, 0.0f);
    b[990] = 1.0f;
    Echo(b, 1000, 0.05f, 0.5f, 0.5f, true);
    EXPECT_NEAR(b[40], 0.5f, 1e-6f);  // 50 samples after 990, wrapped
    EXPECT_NEAR(b[90], 0.25f, 1e-6f);
}

TEST(SynthParts, FadesAndNormalisesWithoutClicks) {
    Buffer b(1000, 0.5f);
    FadeEnds(b, 1000, 0.01f, 0.01f);
    EXPECT_FLOAT_EQ(b.front(), 0.0f);
    // The fade lasts ten samples, about 0.05 a step from 0.5, so the bound lets the last sample
    // sit one step above zero.
    EXPECT_LT(std::abs(b.back()), 0.06f);
    Normalise(b, 0.8f);
    EXPECT_FLOAT_EQ(*std::max_element(b.begin(), b.end()), 0.8f);
    Buffer silent(10, 0.0f);
    Normalise(silent, 0.8f);  // nothing to scale: stays silent, no division by zero
    EXPECT_FLOAT_EQ(silent[3], 0.0f);
}

TEST(SynthParts, OscillatorsHitTheirPitch) {
    for (const Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        Oscillator osc;
        int rising = 0;
        float prev = osc.Next(w, 441.0f, 44100);
        // One second at 441 Hz holds 441 cycles with one upward crossing each; the slack of 2
        // allows for cycles cut at either end.
        for (int i = 1; i < 44100; ++i) {
            const float v = osc.Next(w, 441.0f, 44100);
            rising += prev < 0.0f && v >= 0.0f;
            prev = v;
        }
        EXPECT_NEAR(rising, 441, 2) << static_cast<int>(w);
    }
}

}  // namespace
}  // namespace Tovarin::Nestfall::AssetGen
