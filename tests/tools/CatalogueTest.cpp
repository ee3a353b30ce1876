/*
 * Holds the asset recipes and the generator that writes them to rules the game depends on. Tests
 * of the real catalogue look a recipe up by path, run its Make and measure the sound or picture in
 * memory. Tests of Generate run it into a folder emptied by FreshDir and read the files back from
 * disk; they use the small Fake catalogue, and once a slice of the real one. Each of them has its
 * own folder name, so that one test does not wipe what another has written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Asset.h"
#include "Eggs.h"
#include "Generator.h"
#include "Wav.h"
#include "engine/base/PictureOpacity.h"
#include "tools/Decode.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

// Mean difference, in standard deviations of lightness, that two kinds' patterns keep.
constexpr float kPatternDifference = 0.15f;
// Lightness step, 0 to 1, between a kind's pattern and its shell, in every sight.
constexpr float kPatternContrast = 0.3f;

// Built on the first call and shared by the tests after that. As it is const and lives until the
// program ends, the pointers Find hands out stay good.
const Catalogue& All() {
    static const Catalogue all = FullCatalogue();
    return all;
}

// Null when no recipe makes the path, so callers check before they run Make.
const Asset* Find(const std::string& path) {
    for (const Asset& a : All())
        if (a.Path == path) return &a;
    return nullptr;
}

// Deletes what an earlier run left, which could otherwise satisfy an existence check. The folder
// itself is not created: Generate does that, and a test that puts files in first has to make it.
std::filesystem::path FreshDir(const std::string& name) {
    const auto dir = std::filesystem::path(NF_TEST_BINARY_DIR) / "assetgen" / name;
    std::filesystem::remove_all(dir);
    return dir;
}

// A file that cannot be opened reads as empty, without an error.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetCatalogue, HasEveryFileTheContentCodeLoadsOnce) {
    std::set<std::string> paths;
    for (const Asset& a : All())
        EXPECT_TRUE(paths.insert(a.Path).second) << "made twice: " << a.Path;
    // The least the catalogue must hold, kept by hand: a file the content code starts to load
    // needs a line here. More in the catalogue is fine. The loop below asks for Cheer_0 alone, for
    // example, while Outfit3 has a Cheer_1 too.
    std::vector<std::string> wanted = {"sprites/field/Background.png",
                                       "sprites/field/Wall.png",
                                       "sprites/field/Floor.png",
                                       "sprites/field/DeadLine.png",
                                       "sprites/field/NestRim.png",
                                       "sprites/dropper/Dropper_0.png",
                                       "sprites/dropper/Dropper_1.png",
                                       "sprites/fx/Glow.png",
                                       "sprites/fx/Star.png",
                                       "sprites/fx/Sparkle.png",
                                       "sprites/fx/Feather.png",
                                       "Audio/SE/Merge.wav",
                                       "Audio/SE/Birth.wav",
                                       "Audio/SE/Impact.wav",
                                       "Audio/SE/Voice_Yay.ogg",
                                       "Audio/SE/Voice_Wow.ogg",
                                       "Audio/SE/Voice_Oh.ogg",
                                       "Audio/SE/Voice_Hmm.ogg"};
    for (const char* ui : {"Panel",          "Button_Normal",  "Button_Highlighted",
                           "Button_Pressed", "SliderTrack",    "SliderFill",
                           "SliderHandle",   "SkipGauge",      "StampClear",
                           "StampCheat",     "RetryBanner",    "GameOverAlert",
                           "GameOverPanel",  "PauseMenuPanel", "JoystickBase",
                           "JoystickKnob",   "BtnFire",        "BtnMenu",
                           "Logo",           "LoadingBar",     "LoadingBarFill",
                           "Lock",           "Dimmer",         "White",
                           "ScorePanel",     "BestPanel",      "NextPanel"})
        wanted.push_back(std::string("sprites/ui/") + ui + ".png");
    for (const char* se : {"Sound_CommonButtonClick", "Sound_InGameMenuOn", "Sound_StampClear",
                           "Sound_StampCheat", "Sound_Retry", "Sound_Skip"})
        wanted.push_back(std::string("Audio/SE/") + se + ".wav");
    for (const char* bgm : {"BGM_Main", "BGM_GameOver", "BGM_Title", "BGM_Omake", "BGM_Credit"})
        wanted.push_back(std::string("Audio/BGM/") + bgm + ".ogg");
    for (int k = 0; k < 11; ++k) {
        wanted.push_back("sprites/eggs/Egg_" + std::to_string(k) + ".png");
        wanted.push_back("sprites/eggs/EggIcon_" + std::to_string(k) + ".png");
        wanted.push_back("Audio/SE/Merge_" + std::to_string(k) + ".wav");
        char folder[64];
        // Two digits for the scene, so kind 5 gives HCutScene_05, but a plain number for the
        // frame. Three frames are the minimum; the gap check further down covers longer
        // animations.
        std::snprintf(folder, sizeof folder, "sprites/cutscene/HCutScene_%02d/Frame_", k);
        for (int f = 0; f < 3; ++f)
            wanted.push_back(folder + std::to_string(f) + ".png");
    }
    for (int outfit = 0; outfit < 4; ++outfit) {
        const std::string dir = "sprites/heroine/Outfit" + std::to_string(outfit) + "/";
        for (const auto& [pose, frames] : {std::pair{"Idle", 2}, {"Intro", 4}, {"Cheer", 1}, {"GameOver", 2}})
            for (int f = 0; f < frames; ++f)
                wanted.push_back(dir + pose + "_" + std::to_string(f) + ".png");
    }
    for (const std::string& w : wanted)
        EXPECT_TRUE(paths.count(w)) << "missing " << w;
    // Frames of one animation are numbered without gaps.
    for (const std::string& p : paths) {
        // The last underscore is the one before the frame number: in "HCutScene_05/Frame_2.png" it
        // is followed by "2.png", from which stoi reads 2 and stops at the dot. Asking each frame
        // for the one before it leads down to 0, so a single missing number is found.
        const auto us = p.rfind('_');
        if (us == std::string::npos || p.find("/Frame_") == std::string::npos) continue;
        const int n = std::stoi(p.substr(us + 1));
        if (n > 0) {
            EXPECT_TRUE(paths.count(p.substr(0, us + 1) + std::to_string(n - 1) + ".png"))
                << "gap before " << p;
        }
    }
}

TEST(AssetCatalogue, MakesTheSameBytesEveryTime) {
    for (const char* path :
         {"sprites/eggs/Egg_8.png", "sprites/heroine/Outfit3/Cheer_1.png", "sprites/ui/StampClear.png",
          "sprites/cutscene/HCutScene_05/Frame_2.png", "Audio/SE/Voice_Wow.ogg", "Audio/SE/Merge_7.wav"}) {
        const Asset* a = Find(path);
        ASSERT_NE(a, nullptr) << path;
        // Each recipe runs twice, and the encoded bytes are compared, so both the recipe and the
        // encoder have to be free of clocks, unseeded random numbers and state left by the first
        // run.
        EXPECT_EQ(Encode(path, a->Make()), Encode(path, a->Make())) << path;
    }
}

// Every sound as 16-bit samples (the WAV the game reads, and what an Ogg is made
// from) keeps its loudest sample at least 1 dB under full scale: room for the resampler and the mixer, and no
// clipping.
TEST(AssetCatalogue, EverySoundPeaksBelowOneDecibelUnderFullScale) {
    // About 29204 of 32768, as -1 dB is a factor of 0.891.
    const double limit = 32768.0 * std::pow(10.0, -1.0 / 20.0);
    int sounds = 0;
    for (const Asset& a : All()) {
        if (!a.Path.starts_with("Audio/")) continue;  // pictures are slow to make
        const AssetContent content = a.Make();
        if (!std::holds_alternative<Sound>(content)) continue;
        ++sounds;
        // As 16-bit PCM whatever the file's format: Ogg files are decoded to this.
        const Sound& sound = std::get<Sound>(content);
        const std::vector<std::uint8_t> file = EncodeWav(sound.Samples, sound.SampleRate);
        // The samples follow the "data" chunk's tag and size.
        std::size_t at = 12;
        // A RIFF header takes 12 bytes, then come chunks of a four-byte tag, a four-byte size with
        // the low byte first, and the body. With a 16-byte format chunk the walk goes from 12 to
        // 12 + 8 + 16 = 36, finds "data" there, and the samples start at 44. The bound keeps the
        // tag and size reads inside the file.
        while (at + 8 <= file.size() && std::string(file.begin() + at, file.begin() + at + 4) != "data") {
            at += 8 + (file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16 | file[at + 7] << 24);
        }
        ASSERT_LE(at + 8, file.size()) << a.Path << ": no data chunk";
        int peak = 0;
        for (std::size_t i = at + 8; i + 1 < file.size(); i += 2) {
            // Low byte first; the cast brings back the sign, so 0x00 0x80 is -32768. The value is
            // widened to int before abs, because 32768 does not fit in 16 bits.
            const auto v = static_cast<std::int16_t>(file[i] | file[i + 1] << 8);
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        EXPECT_LT(peak, limit) << a.Path << " peaks at " << 20.0 * std::log10(peak / 32768.0) << " dBFS";
    }
    // Without this the test would pass with nothing measured if the sounds moved to another path.
    EXPECT_GT(sounds, 0);
}

// Throws where a test would assert, since the ASSERT macros need a function that returns void; the
// test framework reports the exception as a failure. A path that makes a sound throws too, from
// std::get.
Image PictureOf(const std::string& path) {
    const Asset* a = Find(path);
    if (!a) throw std::runtime_error("no recipe for " + path);
    return std::get<Picture>(a->Make()).Pixels;
}

TEST(EggPictures, FillTheirPhysicsCircleAndNothingOutsideIt) {
    for (int k = 0; k < 11; ++k) {
        for (const auto& [prefix, size] : {std::pair{"Egg_", 256}, {"EggIcon_", 96}}) {
            const Image img = PictureOf("sprites/eggs/" + std::string(prefix) + std::to_string(k) + ".png");
            ASSERT_EQ(img.Width, size);
            ASSERT_EQ(img.Height, size);
            int inside = 0, covered = 0, stray = 0;
            const float r = size * 0.5f;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // Measured from the pixel's centre, hence the halves. For size 256 the radius
                    // is 128: pixels nearer than 127 count as inside, those beyond 128.5 as
                    // outside. The ring between belongs to neither, which leaves room for a
                    // smoothed edge.
                    const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                    const int a = img.Rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
                    // Inside, a pixel counts as covered when it is more than half opaque; outside,
                    // an alpha up to 25 of 255 is let through as too faint to matter.
                    if (d < r - 1) ++inside, covered += a > 128;
                    if (d > r + 0.5f) stray += a > 25;
                }
            }
            EXPECT_GT(covered, inside * 0.8) << prefix << k << " leaves too much of its circle empty";
            EXPECT_EQ(stray, 0) << prefix << k << " draws outside its circle";
        }
    }
}

// How a picture looks to eyes that see no colour at all, or mix up reds
// (protanopia), greens (deuteranopia) or blues (tritanopia): the simulated colour's
// lightness, 0 black to 1 white, over white where the picture is clear.
enum class Sight { Grey, Protan, Deutan, Tritan };
// The colour test loops over this list, so a new Sight has to be added here as well as to NameOf
// and to the matrices in Lightness.
constexpr Sight kSights[] = {Sight::Grey, Sight::Protan, Sight::Deutan, Sight::Tritan};
const char* NameOf(Sight s) {
    switch (s) {
        case Sight::Grey: return "grey";
        case Sight::Protan: return "protanopia";
        case Sight::Deutan: return "deuteranopia";
        case Sight::Tritan: return "tritanopia";
    }
    return "?";
}

// Takes sRGB channels from 0 to 1. They are made linear, passed through the matrix for the sight,
// weighed into one luminance and bent back by a 2.2 gamma. Pure red comes out near 0.49 in grey
// but 0.37 for protanopia, so a pattern that stands out for one sight can fade for another.
float Lightness(float r, float g, float b, Sight sight) {
    // Full-strength deficiencies in linear light (Machado, Oliveira and Fernandes 2009).
    static const float kMatrices[4][9] = {
        {1, 0, 0, 0, 1, 0, 0, 0, 1},
        {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f,
         1.051998f},
        {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f},
        {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f,
         0.303900f}};
    const auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    r = linear(r), g = linear(g), b = linear(b);
    // Sight is the index, so the matrices must stay in the order of the enum.
    const float* m = kMatrices[static_cast<int>(sight)];
    // Each matrix row sums to about 1, so white and greys keep their lightness in every sight.
    // Some entries are negative, and strong colours can push the sum out of range; the clamp keeps
    // pow from getting a negative base.
    const float y = 0.2126f * (m[0] * r + m[1] * g + m[2] * b) + 0.7152f * (m[3] * r + m[4] * g + m[5] * b) +
                    0.0722f * (m[6] * r + m[7] * g + m[8] * b);
    return std::pow(std::clamp(y, 0.0f, 1.0f), 1.0f / 2.2f);
}

// Lightness of an egg with its own brightness and contrast taken out, so what is
// left is the pattern: kinds must differ in it, not only in colour.
std::vector<float> PatternOf(const Image& img, Sight sight) {
    std::vector<float> g;
    for (std::size_t i = 0; i < img.Rgba.size(); i += 4) {
        const float a = img.Rgba[i + 3] / 255.0f;
        // Blends over white, whose lightness is 1: a clear pixel gives 1, a half-clear one the
        // middle between its own lightness and 1.
        g.push_back(
            a * Lightness(img.Rgba[i] / 255.0f, img.Rgba[i + 1] / 255.0f, img.Rgba[i + 2] / 255.0f, sight) +
            (1 - a));
    }
    float mean = 0, var = 0;
    for (const float v : g)
        mean += v;
    mean /= static_cast<float>(g.size());
    for (const float v : g)
        var += (v - mean) * (v - mean);
    // Taking off the mean and dividing by the deviation leaves only the shape. Half the pixels at
    // 0.4 and half at 0.8 give a mean of 0.6 and a deviation of 0.2, so -1 and 1; 0.2 and 0.3
    // would give the same. The picture must not be all of one lightness, as the deviation would be
    // 0.
    const float sd = std::sqrt(var / static_cast<float>(g.size()));
    for (float& v : g)
        v = (v - mean) / sd;
    return g;
}

TEST(EggPictures, KindsCanBeToldApartWithoutColour) {
    for (const Sight sight : kSights) {
        SCOPED_TRACE(NameOf(sight));
        // A faint pattern vanishes at a glance: its marks must stand well apart
        // from the shell in lightness.
        for (int k = 0; k < kEggKinds; ++k) {
            const EggLook& look = LookOf(k);
            // Compares the two colours the look is defined by, not drawn pixels, so shading cannot
            // hide a faint pair.
            const float contrast = std::abs(Lightness(look.Pattern.R, look.Pattern.G, look.Pattern.B, sight) -
                                            Lightness(look.Base.R, look.Base.G, look.Base.B, sight));
            EXPECT_GE(contrast, kPatternContrast) << "Egg_" << k << "'s pattern is faint";
        }
        // Drawn once per sight and kept, as the pair loop below needs each pattern many times.
        std::vector<std::vector<float>> patterns;
        for (int k = 0; k < kEggKinds; ++k)
            patterns.push_back(PatternOf(PictureOf("sprites/eggs/Egg_" + std::to_string(k) + ".png"), sight));
        for (int a = 0; a < kEggKinds; ++a) {
            // Starting at a + 1 takes each pair once and never an egg with itself, which would
            // differ by 0.
            for (int b = a + 1; b < kEggKinds; ++b) {
                float diff = 0;
                // Compared pixel by pixel, which needs pictures of one size; the average of the
                // differences does not grow with that size.
                for (std::size_t i = 0; i < patterns[a].size(); ++i)
                    diff += std::abs(patterns[a][i] - patterns[b][i]);
                diff /= static_cast<float>(patterns[a].size());
                EXPECT_GT(diff, kPatternDifference) << "Egg_" << a << " and Egg_" << b << " look alike";
            }
        }
    }
}

// Small assets for trying Generate: a nine-sliced picture, a looping sound and a plain picture.
// They are out of path order, so that the sorting of the manifest shows. The stale-file test
// reaches the sound as element 1, so it has to keep its place.
Catalogue Fake(bool withFailure) {
    Catalogue c;
    c.push_back({"b/Two.png", [] {
                     // 24 bytes are 3 x 2 pixels of four channels.
                     Image img{3, 2, std::vector<std::uint8_t>(24, 200)};
                     return AssetContent{Picture{img, NineSlice{1, 0, 1, 0}}};
                 }});
    c.push_back({"a/One.wav", [] {
                     return AssetContent{Sound{8000, std::vector<float>(800, 0.25f), true}};
                 }});
    c.push_back({"b/sub/Three.png",
                 [] {
                     return AssetContent{Picture{Image{1, 1, {1, 2, 3, 4}}, std::nullopt}};
                 },
                 5});
    if (withFailure)
        c.push_back({"c/Broken.png", []() -> AssetContent { throw std::runtime_error("no paint"); }});
    return c;
}

TEST(AssetGenerator, WritesEveryFileAndASortedManifest) {
    const auto dir = FreshDir("full");
    std::ostringstream log;
    // The braces hold the output folder, the path prefix to make and the number of threads.
    ASSERT_TRUE(Generate(Fake(false), {dir, "", 2}, log)) << log.str();
    const auto two = TestDecode::DecodePng(ReadFile(dir / "b/Two.png"));
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->Width, 3);
    // A 44-byte header and 800 samples of two bytes.
    EXPECT_EQ(ReadFile(dir / "a/One.wav").size(), 44u + 1600u);
    EXPECT_TRUE(std::filesystem::exists(dir / "b/sub/Three.png"));
    const std::vector<std::uint8_t> m = ReadFile(dir / "manifest.json");
    const std::string manifest(m.begin(), m.end());
    // Positions in the text stand for the order of the entries, which has to be that of the sorted
    // paths.
    const auto one = manifest.find("a/One.wav"), two_at = manifest.find("b/Two.png"),
               three = manifest.find("b/sub/Three.png");
    ASSERT_NE(one, std::string::npos);
    EXPECT_LT(one, two_at);
    EXPECT_LT(two_at, three);
    EXPECT_NE(
        manifest.find(
            R"("path": "b/Two.png", "type": "picture", "width": 3, "height": 2, "slice": [1, 0, 1, 0])"),
        std::string::npos)
        << manifest;
    // The match is exact down to the spaces and the four decimals; 800 samples at 8000 a second
    // are 0.1000 s.
    EXPECT_NE(
        manifest.find(
            R"("path": "a/One.wav", "type": "sound", "rate": 8000, "samples": 800, "seconds": 0.1000, "loop": true)"),
        std::string::npos)
        << manifest;
}

TEST(AssetGenerator, WritesBesideEachPictureTheOpacityLoadingItWouldFind) {
    const auto dir = FreshDir("opacity");
    std::ostringstream log;
    ASSERT_TRUE(Generate(Fake(false), {dir, "", 1}, log)) << log.str();
    for (const char* path : {"b/Two.png", "b/sub/Three.png"}) {
        const std::vector<std::uint8_t> png = ReadFile(dir / path);
        const auto decoded = TestDecode::DecodePng(png);
        ASSERT_TRUE(decoded.has_value()) << path;
        const std::vector<std::uint8_t> side = ReadFile(dir / (std::string(path) + ".opacity"));
        Engine::PictureOpacity read;
        // The reader is given the size and fingerprint of the PNG bytes on disk, so they have to
        // be the finished file's and not those of the pixels before encoding.
        ASSERT_TRUE(Engine::ReadOpacityFile(std::string(side.begin(), side.end()), png.size(),
                                            Engine::FileFingerprint(png.data(), png.size()), decoded->Width,
                                            decoded->Height, read))
            << path;
        // Starts at the first alpha byte, with 4 bytes from pixel to pixel and width * 4 from row
        // to row.
        EXPECT_EQ(read, Engine::AnalyseOpacity(decoded->Rgba.data() + 3, decoded->Width, decoded->Height, 4,
                                               decoded->Width * 4))
            << path;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "a/One.wav.opacity")) << "sounds have none";
}

TEST(AssetGenerator, LeavesUnchangedFilesAlone) {
    const auto dir = FreshDir("again");
    std::ostringstream log;
    ASSERT_TRUE(Generate(Fake(false), {dir, "", 1}, log));
    // Set back an hour, because two quick runs could fall within one tick of the file clock; a
    // rewrite would bring the time back to now.
    const auto earlier = std::filesystem::last_write_time(dir / "b/Two.png") - std::chrono::hours(1);
    std::filesystem::last_write_time(dir / "b/Two.png", earlier);
    ASSERT_TRUE(Generate(Fake(false), {dir, "", 1}, log));
    EXPECT_EQ(std::filesystem::last_write_time(dir / "b/Two.png"), earlier);
}

// A file the last run made and this one does not (a sound now made as Ogg) would
// still be loaded beside its successor; anything else in the folder is left alone.
TEST(AssetGenerator, RemovesWhatItNoLongerMakesAndNothingElse) {
    const auto dir = FreshDir("stale");
    std::ostringstream log;
    ASSERT_TRUE(Generate(Fake(false), {dir, "", 2}, log));
    // Lies among the generated files but not in the manifest, which is what tells the generator's
    // own files from others.
    std::ofstream(dir / "a" / "Mine.wav") << "an artist's own file";
    Catalogue next = Fake(false);
    next[1].Path = "a/One.ogg";
    ASSERT_TRUE(Generate(next, {dir, "", 2}, log)) << log.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "a/One.wav"));
    EXPECT_TRUE(std::filesystem::exists(dir / "a/One.ogg"));
    EXPECT_TRUE(std::filesystem::exists(dir / "a/Mine.wav"));
    EXPECT_TRUE(std::filesystem::exists(dir / "b/Two.png"));
    // A run that makes nothing takes back the rest; a path outside the folder is never touched.
    std::ofstream(dir / "manifest.json")
        << R"({"files": [{"path": "../outside.txt"}, {"path": "b/Two.png"}]})";
    // Sits one level above the folder FreshDir empties, so the test has to remove it itself at the
    // end. The temporary streams close at the end of their statements, so both files are complete
    // when Generate starts.
    std::ofstream(dir.parent_path() / "outside.txt") << "keep";
    ASSERT_TRUE(Generate(Catalogue{}, {dir, "", 1}, log));
    EXPECT_FALSE(std::filesystem::exists(dir / "b/Two.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.parent_path() / "outside.txt"));
    std::filesystem::remove(dir.parent_path() / "outside.txt");
}

TEST(AssetGenerator, OnlyMakesThePrefixAndKeepsTheManifest) {
    const auto dir = FreshDir("only");
    std::ostringstream log;
    ASSERT_TRUE(Generate(Fake(false), {dir, "b/", 3}, log));
    EXPECT_TRUE(std::filesystem::exists(dir / "b/Two.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a/One.wav"));
    // A run narrowed by a prefix writes no manifest, as it would list only a part of the files.
    EXPECT_FALSE(std::filesystem::exists(dir / "manifest.json"));
}

TEST(AssetGenerator, ReportsAFailedRecipeAndStillWritesTheRest) {
    const auto dir = FreshDir("broken");
    std::ostringstream log;
    // One failed recipe makes the whole run return false, but does not stop the others. The log
    // names the path and the exception's text.
    EXPECT_FALSE(Generate(Fake(true), {dir, "", 2}, log));
    EXPECT_NE(log.str().find("c/Broken.png: no paint"), std::string::npos) << log.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "a/One.wav"));
    EXPECT_FALSE(std::filesystem::exists(dir / "c/Broken.png"));
}

TEST(AssetGenerator, ReportsAFolderThatCannotBeMade) {
    const auto dir = FreshDir("blocked");
    std::filesystem::create_directories(dir);
    // A plain file named b stands where b/Two.png needs a folder. FreshDir has only deleted, so
    // the parent is made first.
    std::ofstream(dir / "b") << "a file where a folder should be";
    std::ostringstream log;
    EXPECT_FALSE(Generate(Fake(false), {dir, "", 1}, log));
    EXPECT_NE(log.str().find("cannot create folder"), std::string::npos) << log.str();
}

TEST(AssetGenerator, ThreadCountDoesNotChangeTheOutput) {
    const auto one = FreshDir("threads1"), many = FreshDir("threads8");
    std::ostringstream log;
    // The prefix is matched as text, not as a folder, so it takes in both Egg_1 and Egg_10 and
    // gives the threads more than one picture to share.
    ASSERT_TRUE(Generate(All(), {one, "sprites/eggs/Egg_1", 1}, log));
    ASSERT_TRUE(Generate(All(), {many, "sprites/eggs/Egg_1", 8}, log));
    for (const char* f : {"sprites/eggs/Egg_1.png", "sprites/eggs/Egg_10.png"})
        EXPECT_EQ(ReadFile(one / f), ReadFile(many / f)) << f;
}

TEST(AssetManifest, EscapesPathsForJson) {
    ManifestEntry e;
    // A raw string, so the path holds real quotes and one real backslash; in the JSON each of them
    // gets a backslash in front.
    e.Path = R"(odd "name"\x.png)";
    e.Width = 1;
    e.Height = 1;
    const std::string json = ManifestJson({e});
    EXPECT_NE(json.find(R"("path": "odd \"name\"\\x.png")"), std::string::npos) << json;
}

}  // namespace
}  // namespace Tovarin::Nestfall::AssetGen
