// The player's folders as the SDL back end names them: on Linux the same data
// folder as before it asked SDL, so an existing save is found where it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/platform/UserFolders.h"
#include "sdl/SdlRig.h"

namespace {

namespace fs = std::filesystem;

class EnvSet {
public:
    EnvSet(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvSet() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlFolders, AnExistingSaveInTheXdgDataFolderIsFound) {
    SdlTest::Rig rig;
    const fs::path root = rig.folder.Path();
    struct Case {
        const char* name;
        std::optional<std::string> xdgData;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", (root / "xdg").string()},
        {"XDG_DATA_HOME unset", std::nullopt},
        // SDL would take a relative value as it stands; the save stays where the rule put it.
        {"XDG_DATA_HOME relative", std::string("relative-data")},
    };
    EnvSet home("HOME", (root / "home").string());
    EnvSet config("XDG_CONFIG_HOME", std::nullopt);
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvSet data("XDG_DATA_HOME", c.xdgData);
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
