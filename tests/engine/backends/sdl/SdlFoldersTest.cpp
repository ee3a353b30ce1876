// The player's folders as the SDL back end names them: on Linux the same data
// folder as before it asked SDL, so an existing save is found where it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backends/sdl/SdlRig.h"
#include "engine/base/Log.h"
#include "engine/platform/UserFolders.h"
#include "engine/prefs/Prefs.h"
#include "support/EnvGuard.h"

namespace {

namespace fs = std::filesystem;

// Each case writes a score through Prefs into the folder that XdgUserFolders names, then asks the
// platform for its folders and must read the same score back from there.
TEST(SdlFolders, AnExistingSaveInTheXdgDataFolderIsFound) {
    SdlTest::Rig rig;
    const fs::path root = rig.folder.Path();
    // Kept as a named string because the case table stores only its c_str() pointer.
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
    // With HOME inside the rig's folder and XDG_CONFIG_HOME unset, the config folder must come out
    // as home/.config/Tovarin/ plus the app name.
    TestSupport::EnvGuard home("HOME");
    home.Set((root / "home").c_str());
    TestSupport::EnvGuard config("XDG_CONFIG_HOME");
    config.Set(nullptr);
    TestSupport::EnvGuard data("XDG_DATA_HOME");
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.Set(c.xdgData);
        // A new name per case, Nestfall1 to Nestfall3, keeps a save left by one case from
        // satisfying the next.
        const std::string app = "Nestfall" + std::to_string(++run);
        const std::string before = Engine::XdgUserFolders("Tovarin", app).Data;
        {
            // The scope destroys this Prefs before a second one opens the folder; with no explicit
            // save call, the score must be on disk by then.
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

namespace {

TEST(SdlPadMappings, ACommunityMappingFileAddsItsLinesForThisSystem) {
    SdlTest::Rig rig;
    const std::string file = rig.Path("gamecontrollerdb.txt");
    // The temporary stream closes at the end of this statement, so the text is complete before the
    // platform reads it.
    std::ofstream(file)
        << "# Game controller mappings\n"
           "03000000aabb0000ccdd000000000000,Nest Test Pad,a:b0,b:b1,start:b7,platform:Linux,\n"
           "03000000aabb0000ccdd000001000000,Other Pad,a:b0,b:b1,platform:Windows,\n";
    // The count is of mappings added: the heading is a comment and the Windows line is passed
    // over, which leaves 1 on Linux.
    EXPECT_EQ(rig.platform->AddControllerMappings(file), 1) << "only the line for this system";
    Engine::LogCapture log;
    EXPECT_EQ(rig.platform->AddControllerMappings(rig.Path("missing.txt")), -1);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "missing.txt"));
}

}  // namespace
