// The player's folders as the SDL back end names them: on Linux the same data
// folder as before it asked SDL, so an existing save is found where it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/platform/UserFolders.h"
#include "sdl/SdlRig.h"
#include "support/EnvGuard.h"

namespace {

namespace fs = std::filesystem;

TEST(SdlFolders, AnExistingSaveInTheXdgDataFolderIsFound) {
    SdlTest::Rig rig;
    const fs::path root = rig.folder.Path();
    const std::string xdgFolder = (root / "xdg").string();
    struct Case {
        const char* name;
        const char* xdgData;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", xdgFolder.c_str()},
        {"XDG_DATA_HOME unset", nullptr},
        // SDL would take a relative value as it stands; the save stays where the rule put it.
        {"XDG_DATA_HOME relative", "relative-data"},
    };
    TestSupport::EnvGuard home("HOME");
    home.Set((root / "home").c_str());
    TestSupport::EnvGuard config("XDG_CONFIG_HOME");
    config.Set(nullptr);
    TestSupport::EnvGuard data("XDG_DATA_HOME");
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.Set(c.xdgData);
        const std::string app = "Nestfall" + std::to_string(++run);
        const std::string before = Engine::XdgUserFolders("Tovarin", app).Data;
        {
            Engine::Prefs old;
            ASSERT_TRUE(old.Open(before));
            old.SetInt("BestScore", 4321);
        }
        const Engine::UserFolders now = rig.platform->Folders("Tovarin", app);
        EXPECT_EQ(fs::path(now.Data).lexically_normal(), fs::path(before).lexically_normal());
        EXPECT_EQ(now.Config, (root / "home/.config/Tovarin" / app).string());
        Engine::Prefs prefs;
        ASSERT_TRUE(prefs.Open(now.Data));
        EXPECT_EQ(prefs.GetInt("BestScore", 0), 4321);
        EXPECT_FALSE(fs::exists("relative-data")) << "nothing made beside the working folder";
    }
}

}  // namespace
