#pragma once
// A context on the headless back end whose asset folder is a fresh temporary
// folder, with helpers to write small PNG textures into it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/render/Png.h"
#include "engine/scene/Context.h"
#include "support/TempFolder.h"

namespace RenderTest {

using TempFolder = TestSupport::TempFolder;

/// Writes a texture of one colour (8-bit RGBA) under `folder`.
inline void WriteSolidPng(const std::string& folder, const std::string& name, int width, int height,
                          std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    const auto path = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(path.parent_path());
    if (!Engine::WritePng(path.string(), width, height, pixels)) {
        throw std::runtime_error("could not write " + path.string());
    }
}

/// A headless context with its asset folder in a temporary folder.
struct Scene {
    explicit Scene(Engine::Vector2 screen = {1920.0f, 1080.0f})
        : folder("nf-render"),
          platform(Engine::HeadlessOptions{.ScreenSize = screen}),
          context(std::make_unique<Engine::Context>(platform)) {
        context->GetResources().SetAssetRoot(folder.Path());
    }
    TempFolder folder;
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Context> context;
};

}  // namespace RenderTest
