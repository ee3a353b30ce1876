/*
 * Writes sound, byte and text files below one temporary folder, at paths given relative to it. The
 * writers first create the parent folders through Prepare, and Text passes its characters on to
 * Bytes.
 */
#pragma once
// A throwaway asset folder for audio tests, filled with small generated sounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/ClipFile.h"
#include "support/TempFolder.h"

namespace TestSupport {

class AudioAssets {
public:
    AudioAssets() = default;
    // Not copyable, so one object stands for one folder.
    AudioAssets(const AudioAssets&) = delete;
    AudioAssets& operator=(const AudioAssets&) = delete;

    std::string Root() const { return folder_.Path(); }
    std::string Full(const std::string& relative) const { return (folder_ / relative).string(); }

    /// A mono 16-bit tone of `seconds` at 8 kHz.
    void Wav(const std::string& relative, double seconds, int rate = 8000, int channels = 1) {
        // Rounding keeps a product such as 0.1 * 8000 from losing a frame to float error. The
        // buffer holds frames times channels, so two channels double the samples and not the
        // duration.
        const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
        std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(0.05 * static_cast<double>(i)));
        }
        Prepare(relative);
        std::string error;
        // ASSERT_TRUE returns from this function alone, which must therefore return void; the
        // calling test goes on after a failure.
        ASSERT_TRUE(Engine::WriteWav16(Full(relative), rate, channels, samples, &error)) << error;
    }

    void Bytes(const std::string& relative, const std::vector<unsigned char>& bytes) {
        Prepare(relative);
        // Binary mode keeps the bytes exactly as given, without newline translation.
        std::ofstream out(Full(relative), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void Text(const std::string& relative, const std::string& text) {
        Bytes(relative, std::vector<unsigned char>(text.begin(), text.end()));
    }

private:
    void Prepare(const std::string& relative) {
        // Folders that already exist are no error, so several files can share one.
        std::filesystem::create_directories((folder_ / relative).parent_path());
    }
    TempFolder folder_{"nf-audio"};
};

}  // namespace TestSupport
