/*
 * Builds small WAV and Ogg files byte by byte in memory, saves them through the fixture's assets
 * and checks what ReadClipFileInfo makes of them. The builders append fields in file order through
 * little-endian helpers, so the order of their calls is the layout itself. One table drives the
 * header cases, good and refused alike, through the same loop. The remaining tests cover a missing
 * file, a WAV written and read back, and writes that must fail.
 */
#include "engine/audio/ClipFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioAssets.h"

using namespace Engine;

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as RIFF and Ogg store numbers: 0x1234 becomes 34 12. Bits above the sixteenth
// are dropped silently.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Put64(Bytes& b, std::uint64_t v) {
    Put32(b, static_cast<std::uint32_t>(v));
    Put32(b, static_cast<std::uint32_t>(v >> 32));
}
// Writes neither a terminator nor a length, so a chunk name must fill its four bytes itself, as
// "fmt " does with its space.
void PutText(Bytes& b, const char* text) {
    for (; *text != '\0'; ++text)
        b.push_back(static_cast<unsigned char>(*text));
}

// The defaults make a valid half-second file: 8000 bytes / (8000 frames a second * 2 bytes) = 0.5.
// Each case then changes only what it is about.
struct WavSpec {
    std::uint32_t tag = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint32_t bits = 16;
    std::uint32_t dataBytes = 8000;  // bytes actually written
    std::uint32_t declared = 0;      // data size in the header; 0 = dataBytes
    bool oddChunkFirst = false;      // a 3-byte LIST chunk (padded) before "fmt "
    bool withData = true;
};

Bytes MakeWav(const WavSpec& s) {
    Bytes b;
    PutText(b, "RIFF");
    Put32(b, 0);  // readers do not rely on the RIFF size
    PutText(b, "WAVE");
    if (s.oddChunkFirst) {
        PutText(b, "LIST");
        Put32(b, 3);
        // The fourth byte is padding to an even offset and is not counted in the size of 3. A
        // reader that skips just 3 bytes lands on it instead of on "fmt ".
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    // Bytes per frame: 2 channels * 16 bits / 8 = 4. With no channels it is 0, a divisor the
    // reader must not use.
    const std::uint32_t block = s.channels * s.bits / 8;
    PutText(b, "fmt ");
    Put32(b, 16);
    Put16(b, s.tag);
    Put16(b, s.channels);
    Put32(b, s.rate);
    Put32(b, s.rate * block);
    Put16(b, block);
    Put16(b, s.bits);
    if (s.withData) {
        PutText(b, "data");
        Put32(b, s.declared != 0 ? s.declared : s.dataBytes);
        b.insert(b.end(), s.dataBytes, 0);
    }
    return b;
}

// An Ogg page with one packet; checksums are not read by the header reader.
void PutOggPage(Bytes& b, unsigned char flags, std::uint64_t granule, std::uint32_t sequence,
                const Bytes& packet) {
    PutText(b, "OggS");
    b.push_back(0);
    b.push_back(flags);
    Put64(b, granule);
    Put32(b, 0x1234);  // serial
    Put32(b, sequence);
    Put32(b, 0);  // checksum
    b.push_back(1);
    // A single length byte holds the packet size, so packets must stay under 255 bytes: 255 would
    // mean that the packet goes on.
    b.push_back(static_cast<unsigned char>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

// The length comes from the last page's position: 33075 / 22050 = 1.5 s. Stopping at the page
// before, which holds half of that, would give about 0.75 s.
Bytes VorbisFile(std::uint32_t rate, std::uint64_t totalSamples) {
    Bytes id;
    id.push_back(1);
    PutText(id, "vorbis");
    Put32(id, 0);
    id.push_back(2);  // channels
    Put32(id, rate);
    Put32(id, 0);
    Put32(id, 64000);
    Put32(id, 0);
    id.push_back(0xB8);
    id.push_back(1);
    Bytes b;
    PutOggPage(b, 0x02, 0, 0, id);
    PutOggPage(b, 0x00, ~std::uint64_t{0}, 1, Bytes(40, 7));  // no packet ends here
    PutOggPage(b, 0x00, totalSamples / 2, 2, Bytes(50, 9));
    PutOggPage(b, 0x04, totalSamples, 3, Bytes(30, 5));
    return b;
}

// Opus positions count 48 kHz samples and include the pre-skip: (96312 - 312) / 48000 = 2.0 s.
Bytes OpusFile(std::uint16_t preSkip, std::uint64_t granule) {
    Bytes id;
    PutText(id, "OpusHead");
    id.push_back(1);
    id.push_back(1);  // channels
    Put16(id, preSkip);
    Put32(id, 44100);  // the input rate is informational only
    Put16(id, 0);
    id.push_back(0);
    Bytes b;
    PutOggPage(b, 0x02, 0, 0, id);
    PutOggPage(b, 0x04, granule, 1, Bytes(20, 3));
    return b;
}

struct FileCase {
    const char* name;
    Bytes bytes;
    float length;  // < 0: the file must be refused
    int rate = 0;
    int channels = 0;
};

class ClipFileTest : public ::testing::Test {
protected:
    TestSupport::AudioAssets assets;
};

TEST_F(ClipFileTest, ReadsLengthFromWavAndOggHeaders) {
    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    stereo.dataBytes = 44100;  // a quarter second of 16-bit stereo
    WavSpec padded;
    padded.oddChunkFirst = true;
    WavSpec streamed;
    streamed.declared = 0xFFFFFFFF;  // size left open: what is there counts
    WavSpec truncated;
    // The header promises a full second, but only the default 8000 bytes follow, so 0.5 s is
    // expected.
    truncated.declared = 16000;
    WavSpec floats;
    floats.tag = 3;
    floats.bits = 32;
    floats.dataBytes = 16000;
    WavSpec noData;
    noData.withData = false;
    WavSpec noChannels;
    noChannels.channels = 0;
    WavSpec mp3;
    mp3.tag = 0x55;
    WavSpec wildRate;
    wildRate.rate = 0xFFFFFFF0;  // would turn negative as an int

    const std::vector<FileCase> cases = {
        {"plain", MakeWav(WavSpec{}), 0.5f, 8000, 1},
        {"stereo", MakeWav(stereo), 0.25f, 44100, 2},
        {"odd chunk padding", MakeWav(padded), 0.5f, 8000, 1},
        {"open data size", MakeWav(streamed), 0.5f, 8000, 1},
        {"data cut short", MakeWav(truncated), 0.5f, 8000, 1},
        {"float samples", MakeWav(floats), 0.5f, 8000, 1},
        {"vorbis", VorbisFile(22050, 33075), 1.5f, 22050, 2},
        {"opus", OpusFile(312, 96000 + 312), 2.0f, 48000, 1},
        {"no data chunk", MakeWav(noData), -1.0f},
        {"no channels", MakeWav(noChannels), -1.0f},
        {"unsupported encoding", MakeWav(mp3), -1.0f},
        {"wav rate past any device", MakeWav(wildRate), -1.0f},
        {"vorbis rate past any device", VorbisFile(0xFFFFFFF0u, 1000), -1.0f},
        {"riff only", Bytes{'R', 'I', 'F', 'F'}, -1.0f},
        {"text", Bytes(40, 'x'), -1.0f},
        {"ogg of another codec",
         [] {
             Bytes b;
             PutOggPage(b, 0x02, 0, 0, Bytes(30, 'T'));
             return b;
         }(),
         -1.0f},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        assets.Bytes("clip.bin", c.bytes);
        ClipFileInfo info;
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check
        // below.
        std::string error;
        const bool ok = ReadClipFileInfo(assets.Full("clip.bin"), info, &error);
        if (c.length < 0.0f) {
            EXPECT_FALSE(ok);
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Stops the whole test, since info means nothing after a refusal; later cases then do not
        // run.
        ASSERT_TRUE(ok) << error;
        EXPECT_NEAR(info.LengthSeconds, c.length, 1e-4);
        EXPECT_EQ(info.SampleRate, c.rate);
        EXPECT_EQ(info.Channels, c.channels);
    }
}

TEST_F(ClipFileTest, MissingFileIsAnError) {
    ClipFileInfo info;
    std::string error;
    EXPECT_FALSE(ReadClipFileInfo(assets.Full("none.wav"), info, &error));
    // Matches the message's wording, so rephrasing the error can break this test.
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST_F(ClipFileTest, WrittenWavReadsBackWithItsLength) {
    assets.Wav("tone.wav", 0.75, 22050, 2);
    ClipFileInfo info;
    std::string error;
    ASSERT_TRUE(ReadClipFileInfo(assets.Full("tone.wav"), info, &error)) << error;
    EXPECT_NEAR(info.LengthSeconds, 0.75f, 1e-4);
    EXPECT_EQ(info.SampleRate, 22050);
    EXPECT_EQ(info.Channels, 2);

    // Three samples over two channels make one and a half frames.
    EXPECT_FALSE(WriteWav16(assets.Full("odd.wav"), 8000, 2, {1, 2, 3}, &error))
        << "a sample count that is not whole frames";
    EXPECT_FALSE(WriteWav16(assets.Full("no/such/folder/x.wav"), 8000, 1, {1}, &error));
}

}  // namespace
