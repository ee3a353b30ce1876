// Which renderer a window draws with: SDL's software renderer where OpenGL itself
// draws on the CPU, OpenGL on a real GPU, whatever SDL_RENDER_DRIVER names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/base/Log.h"

namespace {

TEST(SdlRendererChoice, OpenGlOnTheCpuIsToldFromARealGpu) {
    struct Case {
        const char* glRenderer;
        bool onTheCpu;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Mesa X11 swrast", true}, Case{"Software Rasterizer", true},
                          Case{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", false},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{"", false}}) {
        EXPECT_EQ(Engine::IsSoftwareRasterizer(c.glRenderer), c.onTheCpu) << c.glRenderer;
    }
}

// A window under Xvfb, whose OpenGL is Mesa's llvmpipe (NF_SDL_TEST_WINDOW=1).
std::unique_ptr<Engine::SdlPlatform> OpenWindow() {
    Engine::SdlPlatformOptions options;
    options.width = 320;
    options.height = 240;
    options.Resizable = false;
    options.OpenAudio = false;
    options.HonourFullScreenRequests = false;
    std::string error;
    auto platform = Engine::SdlPlatform::Create(options, &error);
    EXPECT_NE(platform, nullptr) << error;
    return platform;
}

TEST(SdlRendererChoice, AWindowOnLlvmpipeDrawsInSoftwareUnlessOpenGlIsAskedFor) {
    const char* window = std::getenv("NF_SDL_TEST_WINDOW");
    if (window == nullptr || std::string(window) != "1")
        GTEST_SKIP() << "needs a display (NF_SDL_TEST_WINDOW=1)";
    unsetenv("SDL_RENDER_DRIVER");
    {
        Engine::LogCapture log;
        auto platform = OpenWindow();
        ASSERT_NE(platform, nullptr);
        ASSERT_TRUE(log.HasContaining(Engine::LogLevel::Info, "llvmpipe")) << "not on llvmpipe here";
        EXPECT_EQ(platform->RendererName(), "software");
        EXPECT_TRUE(platform->SoftwareRenderer());
        EXPECT_TRUE(
            log.HasContaining(Engine::LogLevel::Info, "drawing with SDL's software renderer instead"));
    }
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    {
        Engine::LogCapture log;
        auto platform = OpenWindow();
        ASSERT_NE(platform, nullptr);
        EXPECT_EQ(platform->RendererName(), "opengl");
        EXPECT_FALSE(platform->SoftwareRenderer());
        EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Info, "SDL_RENDER_DRIVER=opengl asks for"));
    }
    unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace
