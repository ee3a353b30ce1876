// Pictures and the click sound of the demo, made at start-up so no binary file is
// kept in the repository.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "DemoScene.h"
#include "engine/base/Log.h"
#include "engine/render/Png.h"

namespace Tovarin::Nestfall {
namespace {

namespace fs = std::filesystem;
constexpr float kPi = 3.14159265f;

struct Canvas {
    int width;
    int height;
    std::vector<std::uint8_t> Rgba;
    Canvas(int w, int h) : width(w), height(h), Rgba(static_cast<std::size_t>(w * h) * 4) {}
    void Set(int x, int y, float r, float g, float b, float a) {
        std::uint8_t* p = &Rgba[static_cast<std::size_t>(y * width + x) * 4];
        p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255.0f));
        p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255.0f));
        p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255.0f));
        p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
};

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A white ball, lit from the upper left and anti-aliased, to be tinted when drawn.
// Transparent pixels keep a light colour so filtering leaves no dark fringe.
Canvas Ball(int size) {
    Canvas c(size, size);
    const float r = size * 0.5f;
    const float edge = 3.5f / r;  // a soft edge a few pixels wide survives scaling down
    // Light direction (x right, y down, z towards the viewer) and the half vector.
    const float lx = -0.45f, ly = -0.55f, lz = 0.7f;
    const float hl = std::sqrt(lx * lx + ly * ly + (lz + 1) * (lz + 1));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float nx = (x + 0.5f - r) / r;
            const float ny = (y + 0.5f - r) / r;
            const float d2 = nx * nx + ny * ny;
            const float d = std::sqrt(d2);
            const float alpha = 1.0f - Smooth(1.0f - edge, 1.0f, d);
            const float nz = std::sqrt(std::max(0.0f, 1.0f - std::min(d2, 1.0f)));
            const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
            const float specular = std::pow(std::max(0.0f, (nx * lx + ny * ly + nz * (lz + 1)) / hl), 40.0f);
            const float v = std::min(1.0f, 0.5f + 0.5f * diffuse + 0.35f * specular);
            c.Set(x, y, v, v, v, alpha);
        }
    }
    return c;
}

// Top-to-bottom gradient between two colours.
Canvas Gradient(int height, const float top[3], const float bottom[3]) {
    Canvas c(2, height);
    for (int y = 0; y < height; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(height - 1);
        for (int x = 0; x < 2; ++x) {
            c.Set(x, y, top[0] + (bottom[0] - top[0]) * t, top[1] + (bottom[1] - top[1]) * t,
                  top[2] + (bottom[2] - top[2]) * t, 1.0f);
        }
    }
    return c;
}

// A panel for the box: white, slightly lighter on top, darker at the bottom edge.
Canvas Panel() {
    Canvas c(4, 64);
    for (int y = 0; y < 64; ++y) {
        const float t = static_cast<float>(y) / 63.0f;
        float v = 0.95f - 0.2f * t;
        if (y <= 2) v = 1.0f;     // lit top edge
        if (y >= 60) v -= 0.15f;  // shaded bottom edge
        for (int x = 0; x < 4; ++x)
            c.Set(x, y, v, v, v, 1.0f);
    }
    return c;
}

// A short wooden "tock": two decaying partials with a quick pitch drop.
bool WriteClick(const std::string& path) {
    constexpr int kRate = 44100;
    constexpr int kSamples = kRate * 9 / 100;
    std::vector<std::int16_t> pcm(kSamples);
    float phase1 = 0.0f;
    float phase2 = 0.0f;
    for (int i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = 720.0f * (1.0f + 0.25f * std::exp(-t * 60.0f));
        phase1 += 2.0f * kPi * f / kRate;
        phase2 += 2.0f * kPi * f * 2.76f / kRate;
        const float attack = std::min(1.0f, t * 2000.0f);
        const float s = attack * (0.7f * std::exp(-t * 45.0f) * std::sin(phase1) +
                                  0.3f * std::exp(-t * 90.0f) * std::sin(phase2));
        pcm[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(s * 26000.0f));
    }
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = kSamples * 2;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    return static_cast<bool>(out);
}

bool Save(const std::string& folder, const char* name, const Canvas& c) {
    return Engine::WritePng(folder + "/" + name, c.width, c.height, c.Rgba);
}

}  // namespace

DemoAssets::DemoAssets() {
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec) / ("nestfall-demo-" + std::to_string(getpid()));
    fs::create_directories(dir, ec);
    if (ec) {
        Engine::Log::Error("Demo assets not written: {0}", ec.message());
        return;
    }
    const std::string folder = dir.string();
    const float skyTop[3] = {0.09f, 0.11f, 0.2f};
    const float skyBottom[3] = {0.2f, 0.16f, 0.27f};
    const bool ok = Save(folder, "ball.png", Ball(80)) &&
                    Save(folder, "sky.png", Gradient(256, skyTop, skyBottom)) &&
                    Save(folder, "panel.png", Panel()) && WriteClick(folder + "/click.wav");
    if (!ok) {
        Engine::Log::Error("Demo assets not written to {0}", folder);
        fs::remove_all(dir, ec);
        return;
    }
    folder_ = folder;
}

DemoAssets::~DemoAssets() {
    if (folder_.empty()) return;
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

}  // namespace Tovarin::Nestfall
