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

namespace TestSupport {

class AudioAssets {
public:
    AudioAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "nf_audio_";
        name += info != nullptr ? std::string(info->test_suite_name()) + "_" + info->name() : "x";
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        root_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~AudioAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    AudioAssets(const AudioAssets&) = delete;
    AudioAssets& operator=(const AudioAssets&) = delete;

    std::string Root() const { return root_.string(); }
    std::string Full(const std::string& relative) const { return (root_ / relative).string(); }

    /// A mono 16-bit tone of `seconds` at 8 kHz.
    void Wav(const std::string& relative, double seconds, int rate = 8000, int channels = 1) {
        const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
        std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(0.05 * static_cast<double>(i)));
        }
        Prepare(relative);
        std::string error;
        ASSERT_TRUE(Engine::WriteWav16(Full(relative), rate, channels, samples, &error)) << error;
    }

    void Bytes(const std::string& relative, const std::vector<unsigned char>& bytes) {
        Prepare(relative);
        std::ofstream out(Full(relative), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void Text(const std::string& relative, const std::string& text) {
        Bytes(relative, std::vector<unsigned char>(text.begin(), text.end()));
    }

private:
    void Prepare(const std::string& relative) {
        std::filesystem::create_directories((root_ / relative).parent_path());
    }
    std::filesystem::path root_;
};

}  // namespace TestSupport
