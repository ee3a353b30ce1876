/*
 * Reads the sample rate, channel count and length of WAV and Ogg files from their headers without
 * decoding the sound, and writes 16-bit WAV files. ReadClipFileInfo picks the format by the first
 * bytes and hands the open stream to ReadWav or ReadOgg, which fetch pieces by absolute offset
 * through ReadAt. Numbers in both formats are stored low byte first, which the small U and Put
 * helpers handle. Failures pass through Fail, which fills in the reason and gives the false to
 * return.
 */
#include "engine/audio/ClipFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace Engine {
namespace {

// Far above any real sound (768 kHz is the most any device plays); a header that
// claims more is damaged, and its rate would not fit the int it is reported in.
constexpr std::uint64_t kMaxSampleRate = 1'000'000;

// Built by shifts, so the byte order of the machine does not matter: bytes 44 AC (hex) give
// 0xAC44, which is 44100.
std::uint32_t U16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

std::uint32_t U32(const unsigned char* p) { return U16(p) | (U16(p + 2) << 16); }

std::uint64_t U64(const unsigned char* p) {
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

bool Fail(std::string* error, const std::string& reason) {
    if (error != nullptr) *error = reason;
    return false;
}

bool ReadAt(std::ifstream& in, std::uint64_t offset, unsigned char* out, std::size_t count) {
    // An earlier read that hit the end leaves the stream in a failed state, in which seekg would
    // do nothing.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

// WAVE format tags SDL can decode.
bool KnownWaveFormat(std::uint32_t tag) {
    switch (tag) {
        case 0x0001:  // PCM
        case 0x0002:  // MS ADPCM
        case 0x0003:  // IEEE float
        case 0x0006:  // A-law
        case 0x0007:  // mu-law
        case 0x0011:  // IMA ADPCM
        case 0xFFFE:  // extensible
            return true;
        default: return false;
    }
}

bool ReadWav(std::ifstream& in, std::uint64_t fileSize, ClipFileInfo& info, std::string* error) {
    bool haveFormat = false;
    bool haveData = false;
    std::uint32_t tag = 0;
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    std::uint32_t blockAlign = 0;
    std::uint64_t dataBytes = 0;

    // The first chunk follows "RIFF", a 4-byte size and "WAVE".
    std::uint64_t pos = 12;
    // Room for the 8-byte chunk header also means that body is at most fileSize, so the
    // subtraction for the data size cannot wrap. The two chunks may come in either order, and
    // others are stepped over.
    while (pos + 8 <= fileSize && !(haveFormat && haveData)) {
        unsigned char head[8];
        if (!ReadAt(in, pos, head, sizeof head)) break;
        const std::uint64_t size = U32(head + 4);
        const std::uint64_t body = pos + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // Only the first 16 bytes are needed; a longer format chunk is skipped by its stated
            // size.
            if (size < 16 || !ReadAt(in, body, fmt, sizeof fmt)) {
                return Fail(error, "WAV format chunk is cut short");
            }
            tag = U16(fmt);
            channels = U16(fmt + 2);
            rate = U32(fmt + 4);
            byteRate = U32(fmt + 8);
            blockAlign = U16(fmt + 12);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Streaming writers leave the size open; take what the file holds.
            dataBytes = std::min<std::uint64_t>(size, fileSize - body);
            haveData = true;
        }
        // A chunk of 5 bytes at 12 has its body at 20, and the next chunk starts at 20 + 5 + 1 =
        // 26. The sum is 64-bit, so a huge size ends the loop instead of wrapping round.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail(error, "WAV file has no format chunk");
    if (!haveData) return Fail(error, "WAV file has no data chunk");
    if (!KnownWaveFormat(tag))
        return Fail(error, "WAV encoding " + std::to_string(tag) + " is not supported");
    if (channels == 0 || rate == 0 || blockAlign == 0) {
        return Fail(error, "WAV format chunk has no channels, rate or block size");
    }
    if (rate > kMaxSampleRate)
        return Fail(error, "WAV sample rate " + std::to_string(rate) + " is out of range");
    // Uncompressed data: the frame size is exact; for ADPCM only the byte rate tells.
    const bool compressed = tag == 0x0002 || tag == 0x0011;
    // For 44100 Hz 16-bit stereo the block is 4 bytes, so a second takes 176400 bytes and 88200
    // bytes of data last 0.5 s.
    const double bytesPerSecond =
        compressed ? static_cast<double>(byteRate) : static_cast<double>(rate) * blockAlign;
    if (bytesPerSecond <= 0.0) return Fail(error, "WAV format chunk has no byte rate");
    info.SampleRate = static_cast<int>(rate);
    info.Channels = static_cast<int>(channels);
    info.LengthSeconds = static_cast<float>(static_cast<double>(dataBytes) / bytesPerSecond);
    return true;
}

// An Ogg page header: capture pattern, version, flags, granule, serial, sequence,
// checksum, segment count (27 bytes), then the segment table.
constexpr std::size_t kOggHeader = 27;

bool ReadOgg(std::ifstream& in, std::uint64_t fileSize, ClipFileInfo& info, std::string* error) {
    // Room for the longest possible segment table (255 entries) and the first 19 bytes of the
    // packet behind it; the fields read below end at id[15].
    unsigned char first[kOggHeader + 255 + 19];
    const std::size_t firstCount = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof first, fileSize));
    if (!ReadAt(in, 0, first, firstCount) || firstCount < kOggHeader) {
        return Fail(error, "Ogg file is cut short");
    }
    // Identifies the stream, so that pages of another stream in the same file are not taken for
    // its last page.
    const std::uint32_t serial = U32(first + 14);
    const std::size_t segments = first[26];
    // The first packet starts right after the table: with one segment, at byte 28.
    const std::size_t packet = kOggHeader + segments;
    if (packet + 19 > firstCount) return Fail(error, "Ogg file is cut short");
    const unsigned char* id = first + packet;

    std::uint64_t rate = 0;
    std::uint64_t skip = 0;
    int channels = 0;
    if (id[0] == 0x01 && std::memcmp(id + 1, "vorbis", 6) == 0) {
        channels = id[11];
        rate = U32(id + 12);
    } else if (std::memcmp(id, "OpusHead", 8) == 0) {
        channels = id[9];
        // Samples that a decoder drops at the start; they are taken off the total below.
        skip = U16(id + 10);
        rate = 48000;  // Opus granules always count 48 kHz samples
    } else {
        return Fail(error, "Ogg file holds neither Vorbis nor Opus");
    }
    if (channels == 0 || rate == 0) return Fail(error, "Ogg stream has no channels or rate");
    if (rate > kMaxSampleRate)
        return Fail(error, "Ogg sample rate " + std::to_string(rate) + " is out of range");

    // The last page of the stream carries the total sample count. Pages are at most
    // 65307 bytes, so the tail of the file holds it.
    const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, 65536 + kOggHeader);
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    if (!ReadAt(in, fileSize - tailSize, tail.data(), tail.size())) {
        return Fail(error, "Ogg file cannot be read");
    }
    std::uint64_t granule = 0;
    bool found = false;
    // Searches backwards, so the first match is the latest page. It starts where a whole header
    // still fits: in a tail of 100 bytes i begins at 74 and the first position tested is 73,
    // covering bytes 73 to 99.
    for (std::size_t i = tail.size() >= kOggHeader ? tail.size() - kOggHeader + 1 : 0; i-- > 0;) {
        const unsigned char* p = tail.data() + i;
        // The letters can also turn up inside sound data, so the version byte and the serial must
        // match as well.
        if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0 || U32(p + 14) != serial) continue;
        const std::uint64_t g = U64(p + 6);
        if (g == ~std::uint64_t{0}) continue;  // no packet ends on this page
        granule = g;
        found = true;
        break;
    }
    if (!found) return Fail(error, "Ogg file has no final page");
    info.SampleRate = static_cast<int>(rate);
    info.Channels = channels;
    // With Opus, a granule of 96312 and a skip of 312 leave 96000 samples, or 2 s. A granule not
    // above the skip gives 0, where the unsigned subtraction would wrap.
    info.LengthSeconds =
        granule > skip ? static_cast<float>(static_cast<double>(granule - skip) / rate) : 0.0f;
    return true;
}

void PutU16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

}  // namespace

bool ReadClipFileInfo(const std::string& path, ClipFileInfo& info, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "file missing or unreadable");
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    // tellg gives -1 when it fails, which must be caught before the cast to unsigned.
    if (end < 0) return Fail(error, "file cannot be read");
    const auto fileSize = static_cast<std::uint64_t>(end);

    unsigned char magic[12];
    if (fileSize < sizeof magic || !ReadAt(in, 0, magic, sizeof magic)) {
        return Fail(error, "file too short to be a sound");
    }
    // Filled in place of the caller's struct, which stays unchanged when reading fails.
    ClipFileInfo read;
    bool ok = false;
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) {
        ok = ReadWav(in, fileSize, read, error);
    } else if (std::memcmp(magic, "OggS", 4) == 0) {
        ok = ReadOgg(in, fileSize, read, error);
    } else {
        return Fail(error, "not a WAV or Ogg file");
    }
    if (ok) info = read;
    return ok;
}

bool WriteWav16(const std::string& path, int sampleRate, int channels,
                const std::vector<std::int16_t>& samples, std::string* error) {
    // The samples are interleaved, so their number must be a whole multiple of the channels.
    // Testing channels first keeps the remainder from dividing by zero.
    if (sampleRate <= 0 || channels <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        return Fail(error, "bad sample rate, channel count or sample count");
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // This size leaves out the first 8 bytes of the file, hence 44 - 8 = 36 plus the data. Four
    // mono samples are 8 data bytes: 44 is written here and the file has 52 bytes.
    PutU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Length of the format fields that follow: tag 1 (PCM), channels, rate, bytes per second,
    // block size and bits per sample. Their order is fixed by the format.
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint32_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataBytes);
    // The cast keeps the bits of negative samples: -2 becomes 0xFFFE and is stored as FE FF. Two
    // bytes per sample keep the chunk even, so no padding is needed.
    for (std::int16_t s : samples)
        PutU16(out, static_cast<std::uint16_t>(s));

    // An existing file is emptied on opening, so a failed write does not leave the old sound in
    // place.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Fail(error, "cannot create " + path);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) return Fail(error, "cannot write " + path);
    return true;
}

}  // namespace Engine
