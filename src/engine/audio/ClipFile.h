#pragma once
// Sound files without decoding them: the header facts of a WAV or Ogg file (so a
// device that plays nothing can still refuse a broken file and know a clip's
// length), and a writer of plain 16-bit PCM WAV files for generated sounds.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct ClipFileInfo {
    float LengthSeconds = 0.0f;
    int SampleRate = 0;
    int Channels = 0;
};

/// Reads the header of a WAV file (PCM, float, A-law, mu-law, ADPCM, extensible) or
/// an Ogg Vorbis / Opus file; the kind is told by the content, not the file name.
/// A data chunk longer than the file counts as what is there, as SDL loads it.
/// Returns false with the reason in `error` when the file is missing or not a sound.
bool ReadClipFileInfo(const std::string& path, ClipFileInfo& info, std::string* error);

/// Writes interleaved 16-bit samples as a PCM WAV file. False with `error` on failure.
bool WriteWav16(const std::string& path, int sampleRate, int channels,
                const std::vector<std::int16_t>& samples, std::string* error);

}  // namespace Engine
