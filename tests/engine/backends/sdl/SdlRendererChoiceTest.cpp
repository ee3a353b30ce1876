// Which renderer a window draws with: SDL's software renderer where OpenGL itself
// draws on the CPU, OpenGL on a real GPU, whatever SDL_RENDER_DRIVER names; and
// when presenting is taken to pace the loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

TEST(SdlPacing, PresentsPaceOnlyWhenTheyComeAWholeNumberOfRefreshesApart) {
    constexpr double kRefresh = 1.0 / 60.0;
    auto intervals = [](double from, double to, int slow = 0) {
        std::vector<double> v;
        for (int i = 0; i < 60; ++i)
            v.push_back(i < slow ? 0.2 : from + (to - from) * i / 59.0);
        return v;
    };
    struct Case {
        const char* what;
        std::vector<double> intervals;
        bool paced;
    };
    const Case cases[] = {
        {"every refresh, with a little jitter", intervals(0.0160, 0.0174), true},
        {"every other refresh", intervals(0.0330, 0.0336), true},
        {"every refresh with slow loading frames", intervals(0.0165, 0.0168, 20), true},
        {"frames of 9 to 16 ms that nothing waits for", intervals(0.009, 0.016), false},
        {"far faster than any display", intervals(0.001, 0.002), false},
        {"between one refresh and two", intervals(0.022, 0.026), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::PresentsArePaced(c.intervals, kRefresh), c.paced) << c.what;
}

TEST(SdlPacing, VsyncThatSeemedToPaceIsJudgedAgainWhenFramesGetLighter) {
    constexpr double kRefresh = 1.0 / 60.0;
    Engine::VsyncWatch watch;
    auto run = [&](double interval) {
        Engine::VsyncWatch::Verdict last = Engine::VsyncWatch::Verdict::Pending;
        for (int i = 0; i < Engine::VsyncWatch::kFrames; ++i) {
            const Engine::VsyncWatch::Verdict v = watch.Observe(interval, kRefresh);
            if (i + 1 < Engine::VsyncWatch::kFrames) {
                EXPECT_EQ(v, Engine::VsyncWatch::Verdict::Pending);
            }
            last = v;
        }
        return last;
    };
    // Work of about a refresh a frame: the presents look paced while it lasts.
    EXPECT_EQ(run(0.0168), Engine::VsyncWatch::Verdict::Paced);
    EXPECT_EQ(run(0.0166), Engine::VsyncWatch::Verdict::Paced);
    // Lighter frames come faster than any refresh: nothing waited for the display.
    EXPECT_EQ(run(0.0120), Engine::VsyncWatch::Verdict::NotPaced);
}

TEST(SdlPacing, FramesAreHandedOverOnAGridAndALateOneDoesNotHurryTheNext) {
    Engine::PresentClock clock;
    constexpr std::uint64_t kPeriod = 1000;
    EXPECT_EQ(clock.Next(5000, kPeriod), 5000u) << "the first frame shows at once";
    // Ready early, whatever each took to draw: each waits for its moment.
    EXPECT_EQ(clock.Next(5300, kPeriod), 6000u);
    EXPECT_EQ(clock.Next(6900, kPeriod), 7000u);
    // Ready late: shown at once, and the next a whole interval after it, not sooner.
    EXPECT_EQ(clock.Next(8400, kPeriod), 8400u);
    EXPECT_EQ(clock.Next(8500, kPeriod), 9400u);
    // Far behind (a long stall): no run of frames to catch up.
    EXPECT_EQ(clock.Next(20000, kPeriod), 20000u);
    EXPECT_EQ(clock.Next(20001, kPeriod), 21000u);
}

// A window under Xvfb, whose OpenGL is Mesa's llvmpipe. Run by CTest under Xvfb
// (sdl_window_renderer_choice); the headless test run leaves this suite out.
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

TEST(SdlWindowRendererChoice, OnLlvmpipeDrawsInSoftwareUnlessOpenGlIsAskedFor) {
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
        // Its vsync is an imitation: the game paces itself from the first frame.
        EXPECT_FALSE(platform->VsyncPaces());
        EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Info, "The software renderer has no vsync"));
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
