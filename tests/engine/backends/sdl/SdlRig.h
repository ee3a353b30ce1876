#pragma once
// A headless SDL platform (dummy video driver, software renderer) with a context
// whose asset folder is a fresh temporary folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Context.h"

namespace SdlTest {

struct Rig {
    explicit Rig(int width = 320, int height = 240, bool openAudio = false, bool drawCovers = true)
        : folder("nf-sdl") {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // CTest sets both; a run by hand may not
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        Engine::SdlPlatformOptions options;
        // NF_SDL_TEST_WINDOW=1 (with a display): a window and the renderer SDL
        // picks for it, to check what only a hardware renderer does.
        const char* window = std::getenv("NF_SDL_TEST_WINDOW");
        options.Headless = window == nullptr || std::string(window) != "1";
        if (!options.Headless) {
            options.Resizable = false;
            options.Vsync = false;
            options.HonourFullScreenRequests = false;
        }
        options.width = width;
        options.height = height;
        options.OpenAudio = openAudio;
        options.DrawCovers = drawCovers;
        std::string error;
        platform = Engine::SdlPlatform::Create(options, &error);
        if (platform == nullptr) throw std::runtime_error("SDL platform not made: " + error);
        context = std::make_unique<Engine::Context>(*platform);
        Engine::Rendering(*context);
        context->GetResources().SetAssetRoot(folder.Path());
    }
    std::string Path(const std::string& name) const { return folder.Path() + "/" + name; }

    RenderTest::TempFolder folder;
    std::unique_ptr<Engine::SdlPlatform> platform;
    std::unique_ptr<Engine::Context> context;  // goes before the platform
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

/// A PNG read back, for checking pixels.
class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded != nullptr) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

inline bool Near(Rgb a, Rgb b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace SdlTest
