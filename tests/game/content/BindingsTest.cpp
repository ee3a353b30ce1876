// The player's bindings.json in the config folder: used when sound, refused with a
// message that names the file, the fault and its line, and then the shipped
// bindings stay in force.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "game/GameHarness.h"

using namespace GameTest;

namespace {

namespace fs = std::filesystem;

// The shipped bindings with Jump on J instead of Space, laid out one item a line.
constexpr const char* kJumpOnJ = R"({
  "axes": [
    {"name": "Horizontal", "negative": ["Left"], "positive": ["Right"]},
    {"name": "Vertical", "negative": ["Down"], "positive": ["Up"]}
  ],
  "buttons": [
    {"name": "Jump", "keys": ["J"]},
    {"name": "Submit", "keys": ["Enter"]},
    {"name": "Cancel", "keys": ["Escape"]}
  ]
})";

// Gives each test its own config folder next to a fresh save folder. A test has to call Write
// before it builds its GameHarness, which is handed the folder's path. The log capture is a
// member, so it is already listening when the harness starts up inside the test body.
struct PlayerBindings : ::testing::Test {
    fs::path config = fs::path(FreshSaveDir() + "_config");
    Engine::LogCapture log;

    void Write(const std::string& text) {
        fs::create_directories(config);
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before a harness can read it. Truncating lets a later case replace the text of an
        // earlier one.
        std::ofstream(config / "bindings.json", std::ios::binary | std::ios::trunc) << text;
    }
    ~PlayerBindings() override { fs::remove_all(config); }

    // Which of Space and J drive Jump, and whether Escape drives Cancel.
    static void Check(GameHarness& h, bool space, bool j) {
        const Engine::Input& input = h.Ctx().GetInput();
        // Each key is held alone for one frame, so a pressed button can only come from that key.
        // No frame runs between ReleaseAll and the next Hold, so the next frame sees just the new
        // key.
        h.Script().Hold(Engine::Key::Space);
        h.Frames(1);
        EXPECT_EQ(input.GetButton("Jump"), space) << "Space";
        h.Script().ReleaseAll();
        h.Script().Hold(Engine::Key::J);
        h.Frames(1);
        EXPECT_EQ(input.GetButton("Jump"), j) << "J";
        h.Script().ReleaseAll();
        h.Script().Hold(Engine::Key::Escape);
        h.Frames(1);
        EXPECT_TRUE(input.GetButton("Cancel")) << "Escape";
        h.Script().ReleaseAll();
    }
};

TEST_F(PlayerBindings, ASoundFileReplacesTheShippedBindings) {
    Write(kJumpOnJ);
    GameHarness h(7, false, config.string());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    Check(h, false, true);
}

TEST_F(PlayerBindings, AFaultyFileIsNamedWithItsLineAndTheShippedBindingsStay) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    std::string typo = kJumpOnJ;
    typo.replace(typo.find("\"J\""), 3, "\"Spcae\"");
    std::string noCancel = kJumpOnJ;
    // Cuts from the comma after the Submit entry to the end of the Cancel entry. Taking the comma
    // too keeps the text valid JSON, so the missing button is the one fault left.
    noCancel.replace(noCancel.find(",\n    {\"name\": \"Cancel\""),
                     noCancel.find("\n  ]\n}") - noCancel.find(",\n    {\"name\": \"Cancel\""), "");
    const Case cases[] = {
        {"unknown key", typo, "unknown key \"Spcae\" on line 7"},
        {"unknown pad button", R"({"buttons": [{"name": "Jump", "keys": ["J"], "pad": ["Z"]}]})",
         "unknown pad button \"Z\" on line 1"},
        {"leaves out Cancel", noCancel, "\"Cancel\" is missing"},
        {"not JSON", "{\"axes\": [\n}", "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture outlives the harness of each case; without clearing, an earlier case's
        // errors could satisfy the checks of this one.
        log.Clear();
        Write(c.text);
        GameHarness h(7, false, config.string());
        EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, c.message));
        EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, (config / "bindings.json").string()));
        EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, "the shipped bindings stay"));
        // Space works and J does not, even in the cases where the Jump entry itself is sound: one
        // fault refuses the whole file, not just the faulty entry.
        Check(h, true, false);
    }
}

}  // namespace
