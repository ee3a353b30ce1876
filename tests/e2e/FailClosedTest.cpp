// The real executable when its files go wrong: odd player folders and temporary
// folders never abort a run, failed writes are reported and leave no cut file,
// and a replay proves the recorded scores or names where it left them.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Json.h"
#include "support/Assets.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Outcome = TestSupport::ProcessOutcome;

// Puts the game in front of unusable folders, files and disks and checks what it reports, how it
// exits and what it leaves behind. Game builds the shell command, and the two Make functions put
// the odd thing in place before the game starts. When the tests run as root, GiveTo hands the
// files to this user and group id, so that permission checks apply to the game. The replay tests
// share RecordTwoGames: they record one run, edit its text and expect a replay to accept it, to
// report a difference or to refuse it.
constexpr int kNobody = 65534;

// The prefix comes first because it is a program that starts the rest: with "timeout 60" the shell
// sees "timeout 60 env NAME=value game args". With an empty prefix the command simply begins at
// env. Errors are merged into the output, since the warnings are searched for there.
Outcome Game(const std::string& args, const std::string& env = "", const std::string& prefix = "") {
    return TestSupport::RunCommand(prefix + " env " + env + " " + std::string(NF_GAME_BINARY) + " " + args +
                                   " 2>&1");
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// game can read it right after.
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Records a short run that ends two games, for the replay cases.
std::string RecordTwoGames(const TestSupport::TempFolder& dir) {
    const std::string file = (dir / "run.nfr").string();
    // The replay test that swaps the seed looks for 11 in the recorded text, so the two numbers
    // must change together.
    const Outcome run = Game("--headless --autoplay --games 2 --frames 100000 --seed 11 --save-dir " +
                             (dir / "recorded").string() + " --record " + file);
    // A function that returns a value cannot use ASSERT, so a failed recording is noted here and
    // the file name is returned all the same.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return file;
}

// How each odd place is made. Root reads and searches any folder, so for it an
// unsearchable folder does not bite; the table runs again as an unprivileged
// user, where it does.
enum class Kind { Unsearchable, Missing, File, SymlinkLoop, Fifo };

struct OddPlace {
    const char* name;
    Kind kind;
};

constexpr OddPlace kPlaces[] = {
    {"unsearchable", Kind::Unsearchable},  {"missing", Kind::Missing}, {"a file", Kind::File},
    {"a symlink loop", Kind::SymlinkLoop}, {"a FIFO", Kind::Fifo},
};

void Make(const fs::path& place, Kind kind) {
    switch (kind) {
        case Kind::Unsearchable:
            fs::create_directories(place / "Tovarin/Nestfall");
            // The folder is filled before its mode is set to 0; afterwards an unprivileged user
            // could no longer create anything in it.
            WriteAll(place / "Tovarin/Nestfall/bindings.json", "{}");
            ASSERT_EQ(chmod(place.c_str(), 0), 0);
            break;
        case Kind::Missing: break;
        case Kind::File: WriteAll(place, "not a folder"); break;
        // The link's target is its own name, relative to its folder, so following it leads back to
        // the link until the system gives up.
        case Kind::SymlinkLoop: fs::create_symlink(place.filename(), place); break;
        // A plain open of a FIFO for reading waits until a writer comes, and none ever does here,
        // so a careless open would hang the run.
        case Kind::Fifo: ASSERT_EQ(mkfifo(place.c_str(), 0644), 0); break;
    }
}

// What may stand where one of the player's files should be.
enum class FileKind { Folder, Fifo, SymlinkLoop, Unreadable };

struct OddFile {
    const char* name;
    FileKind kind;
};

constexpr OddFile kFiles[] = {
    {"a folder", FileKind::Folder},
    {"a FIFO", FileKind::Fifo},
    {"a symlink loop", FileKind::SymlinkLoop},
    {"unreadable", FileKind::Unreadable},
};

void Make(const fs::path& place, FileKind kind) {
    switch (kind) {
        case FileKind::Folder: fs::create_directories(place); break;
        case FileKind::Fifo: ASSERT_EQ(mkfifo(place.c_str(), 0644), 0); break;
        case FileKind::SymlinkLoop: fs::create_symlink(place.filename(), place); break;
        case FileKind::Unreadable:
            WriteAll(place, "{}");
            ASSERT_EQ(chmod(place.c_str(), 0), 0);
            break;
    }
}

// Ownership is changed with lchown because chown would follow a symlink loop and fail. The root is
// handled on its own, since the iterator yields what lies below it but not the folder itself. The
// same number serves as user and group id.
void GiveTo(const fs::path& root, int user) {
    ASSERT_EQ(lchown(root.c_str(), user, user), 0);
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
         it != fs::recursive_directory_iterator(); ++it) {
        ASSERT_EQ(lchown(it->path().c_str(), user, user), 0) << it->path();
    }
}

TEST(FailClosed, OddPlayerFoldersAndTemporaryFoldersNeverAbortARun) {
    struct User {
        const char* name;
        std::string prefix;  // what runs the game as that user
        // Set for root, whom mode bits do not stop; the cases that rest on mode 0 then expect no
        // trouble.
        bool bypassesPermissions;
    };
    std::vector<User> users;
    // Changing the user id needs root, so the second pass is added only then. Otherwise the
    // present user is already bound by the mode bits and one pass is enough.
    if (geteuid() == 0) {
        users.push_back({"root", "", true});
        users.push_back({"an unprivileged user",
                         "setpriv --reuid=" + std::to_string(kNobody) +
                             " --regid=" + std::to_string(kNobody) + " --clear-groups",
                         false});
    } else {
        users.push_back({"this user", "", false});
    }
    for (const User& user : users) {
        TestSupport::TempFolder dir("nf-odd");
        // Recorded by the user running the tests, before anything is handed over; the recording
        // then changes owner along with the rest of the folder.
        const std::string replay = RecordTwoGames(dir);
        if (user.prefix.empty() && geteuid() != 0) {
            // Already unprivileged: nothing to hand over.
        } else if (!user.bypassesPermissions) {
            GiveTo(dir.Path(), kNobody);
        }
        // Counts on through both groups of cases, so no two share a folder: five settings times
        // five places use case0 to case24, and three files times four kinds use case25 to case36.
        int n = 0;
        for (const char* where : {"data folder", "config folder", "state folder", "save folder", "TMPDIR"}) {
            for (const OddPlace& odd : kPlaces) {
                SCOPED_TRACE(std::string(user.name) + ", " + where + " " + odd.name);
                const fs::path caseDir = dir / ("case" + std::to_string(n++));
                // A private HOME keeps the folders that are not under test away from the real home
                // of whoever runs the tests.
                fs::create_directories(caseDir / "home");
                const fs::path place = caseDir / "odd";
                Make(place, odd.kind);
                // Handed over after Make, so the odd place itself changes owner too. Mode 0 shuts
                // out an unprivileged owner as well, so the case keeps its point.
                if (!user.bypassesPermissions && geteuid() == 0) GiveTo(caseDir, kNobody);
                const std::string home = "HOME=" + (caseDir / "home").string();
                // The one pairing without effect is an unsearchable folder met by root; there the
                // run must be silent, not warn.
                const bool bites = odd.kind != Kind::Unsearchable || !user.bypassesPermissions;
                Outcome run;
                if (std::string(where) == "TMPDIR") {
                    // Without --save-dir a replay needs a temporary save folder, which is what
                    // brings TMPDIR into play.
                    run = Game("--headless --replay " + replay, home + " TMPDIR=" + place.string(),
                               user.prefix);
                    // In memory or in a folder, the replay reaches the recorded scores.
                    EXPECT_TRUE(Has(run.output, "replay: matches the recording")) << run.output;
                    if (odd.kind == Kind::Missing && bites) {
                        EXPECT_TRUE(Has(run.output, "no temporary folder")) << run.output;
                    }
                } else if (std::string(where) == "save folder") {
                    run = Game("--headless --frames 30 --save-dir " + place.string(), home, user.prefix);
                } else {
                    // What is left of the five settings are the data, state and config folders,
                    // each moved by its own variable.
                    const std::string variable = std::string(where) == "data folder"    ? "XDG_DATA_HOME="
                                                 : std::string(where) == "state folder" ? "XDG_STATE_HOME="
                                                                                        : "XDG_CONFIG_HOME=";
                    run = Game("--headless --frames 30", home + " " + variable + place.string(), user.prefix);
                }
                EXPECT_EQ(run.exitCode, 0) << run.output;
                // A missing place is no fault for the four player folders, so no warning may
                // appear. A missing TMPDIR has its own message, checked above.
                if (odd.kind == Kind::Missing) {
                    if (std::string(where) != "TMPDIR") {
                        EXPECT_FALSE(Has(run.output, "[warning]"))
                            << "a missing folder is made or not needed\n"
                            << run.output;
                    }
                } else if (bites) {
                    // The path must appear as well as the warning, so a warning about something
                    // else does not pass.
                    EXPECT_TRUE(Has(run.output, "[warning]") && Has(run.output, place.string()))
                        << "a warning names the place\n"
                        << run.output;
                } else {
                    EXPECT_FALSE(Has(run.output, "[warning]")) << run.output;
                }
                // The result is not checked: for a missing place or a symlink loop the call fails,
                // and there is nothing to restore.
                chmod(place.c_str(), 0755);  // so the folder can be removed
            }
        }
        // The player's own files in a sound config folder, each replaced by something odd.
        for (const char* file : {"bindings.json", "gamecontrollerdb.txt", "settings.json"}) {
            for (const OddFile& odd : kFiles) {
                SCOPED_TRACE(std::string(user.name) + ", " + file + " " + odd.name);
                const fs::path caseDir = dir / ("case" + std::to_string(n++));
                fs::create_directories(caseDir / "home");
                const fs::path place = caseDir / "config/Tovarin/Nestfall" / file;
                // Only the parent is made, because Make must find the last name free for its FIFO,
                // link or folder.
                fs::create_directories(place.parent_path());
                Make(place, odd.kind);
                if (!user.bypassesPermissions && geteuid() == 0) GiveTo(caseDir, kNobody);
                const Outcome run = Game("--headless --frames 30",
                                         "HOME=" + (caseDir / "home").string() +
                                             " XDG_CONFIG_HOME=" + (caseDir / "config").string(),
                                         user.prefix);
                EXPECT_EQ(run.exitCode, 0) << run.output;
                // Root can read a file of mode 0, so for that pairing only the exit code is
                // checked.
                if (odd.kind != FileKind::Unreadable || !user.bypassesPermissions) {
                    EXPECT_TRUE(Has(run.output, "[warning]") && Has(run.output, place.string()))
                        << "a warning names the file\n"
                        << run.output;
                }
            }
        }
    }
}

TEST(FailClosed, WithoutItsDataTheGameSaysWhereItLookedAndStops) {
    TestSupport::TempFolder dir("nf-nodata");
    fs::create_directories(dir / "empty");
    // Once, a bot without data waited for ever at its first game over.
    const Outcome run = Game("--headless --autoplay --games 3 --save-dir " + (dir / "save").string(),
                             "NF_ASSET_DIR=" + (dir / "empty").string(), "timeout 60");
    // The timeout command reports 124 when it has to stop the game, so a 1 shows that the game
    // gave up by itself.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Has(run.output, "the game's data is not in " + (dir / "empty").string())) << run.output;
}

TEST(FailClosed, AFailedRecordingOrScreenshotSaysSoAndLeavesNoCutFile) {
    TestSupport::TempFolder dir("nf-full");
    const std::string save = " --save-dir " + (dir / "save").string();
    struct Case {
        const char* name;
        std::string args;
        std::string limit;  // a shell prefix that makes writes fail as on a full disk
        // Left empty for /dev/full, which is a device and must still be there after the run.
        fs::path file;      // what must not be left behind
        const char* message;
    };
    // A file size limit (with its signal ignored) makes writes fail with EFBIG.
    const std::string fullDisk = "trap '' XFSZ; ulimit -f 8;";
    const Case cases[] = {
        {"recording to /dev/full", "--headless --frames 60 --record /dev/full" + save, "", "",
         "could not write the replay file /dev/full"},
        {"screenshot to /dev/full", "--headless --frames 60 --screenshot /dev/full" + save, "", "",
         "Screenshot /dev/full not written"},
        {"recording on a full disk",
         "--headless --autoplay --frames 3000 --seed 3 --record " + (dir / "run.nfr").string() + save,
         fullDisk, dir / "run.nfr", "the partial file was removed"},
        {"screenshot on a full disk",
         "--headless --frames 60 --screenshot " + (dir / "shot.png").string() + save, fullDisk,
         dir / "shot.png", "not written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both trap and ulimit are shell builtins, so these cases need a shell of their own
        // instead of Game. The limit and the ignored signal outlast exec, which puts the game in
        // the shell's place, so the exit code is the game's.
        const Outcome run = TestSupport::RunCommand("sh -c \"" + c.limit + " exec " + NF_GAME_BINARY + " " +
                                                    c.args + "\" 2>&1");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(Has(run.output, c.message)) << run.output;
        if (!c.file.empty()) {
            EXPECT_FALSE(fs::exists(c.file)) << "no cut file is left";
            // The name with .part is checked too, so a half-written file may not stay under either
            // name.
            EXPECT_FALSE(fs::exists(c.file.string() + ".part"));
        }
    }
    // Unlimited, the same runs succeed.
    EXPECT_EQ(Game("--headless --frames 60 --screenshot " + (dir / "shot.png").string() + save).exitCode, 0);
    // Shows that the failures above came from the limit and not from the arguments.
    EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);
}

// The lines of a recording, edited one way or another.
std::string Edited(const std::string& text, const std::regex& pattern, const std::string& replacement) {
    // Replaces the first match only, and $1 or $2 in the replacement put back what the pattern
    // captured. Without a match the text comes back unchanged.
    return std::regex_replace(text, pattern, replacement, std::regex_constants::format_first_only);
}

TEST(FailClosed, AReplayProvesItsScoresOrNamesTheFirstGameAndFrameThatDiffer) {
    TestSupport::TempFolder dir("nf-prove");
    const std::string recorded = ReadAll(RecordTwoGames(dir));
    // A result line holds the game's number, the frame it ended on and then its score; the frame
    // is captured.
    const std::regex firstGame(R"(\ngame 1 (\d+) \d+ )");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(recorded, m, firstGame)) << "each game's result is in the recording";
    // Kept for the changed result case: if game 1 ended on frame 5000, the edit writes "game 1
    // 5000 7" and the message must name frame 5000 and score 7.
    const std::string firstEnd = m[1];

    // One frame's input changed: the first key press let go.
    const std::regex dropFrame(R"(\n(\d+) (\S+ \S+ \S+) \d+ )");
    struct Case {
        const char* name;
        std::string text;
        int exitCode;
        std::vector<std::string> messages;
    };
    // Exit code 5 means the replay ran but came out differently, while a match and a recording
    // without results both end with 0. The last case lowers the format number from 2 to 1 and cuts
    // out both result lines, since a dot does not match a line break.
    const Case cases[] = {
        {"untouched", recorded, 0, {"replay: matches the recording: 2 games"}},
        {"another seed",
         Edited(recorded, std::regex(R"("seed":11)"), "\"seed\":12"),
         5,
         {"DIFFERS from the recording: game 1 differs at frame "}},
        {"one input changed", Edited(recorded, dropFrame, "\n$1 $2 - "), 5, {"DIFFERS", "game 1 differs"}},
        {"a changed result",
         Edited(recorded, firstGame, "\ngame 1 $1 7 "),
         5,
         {"game 1 differs at frame " + firstEnd + ": recorded score 7"}},
        {"an older recording without results",
         Edited(Edited(recorded, std::regex(R"(^nestfall-replay 2 )"), "nestfall-replay 1 "),
                std::regex(R"(\ngame 1 .*\ngame 2 .*)"), ""),
         0,
         {"holds no results; the scores were not checked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir / "edited.nfr", c.text);
        const Outcome run = Game("--headless --replay " + (dir / "edited.nfr").string());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        for (const std::string& message : c.messages)
            EXPECT_TRUE(Has(run.output, message)) << message << "\n" << run.output;
    }
}

TEST(FailClosed, DamagedOrBoundlessReplayLinesAreRefusedWithTheLine) {
    TestSupport::TempFolder dir("nf-bounds");
    const std::string recorded = ReadAll(RecordTwoGames(dir));
    // The best score case replaces this empty list, so it must be in the text for that edit to
    // take hold.
    ASSERT_TRUE(Has(recorded, R"("prefs":[])")) << "recorded over a fresh save";
    // A frame line starts with a repeat count and then the frame's seconds as a hexadecimal float.
    // Each edit changes one of the two and keeps the other, so the message can only be about the
    // damaged field.
    const std::regex frameLine(R"(\n(\d+) (0x\S+) )");
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"a repeat of 2^63-1", Edited(recorded, frameLine, "\n9223372036854775807 $2 "), "not a frame"},
        {"negative frame seconds", Edited(recorded, frameLine, "\n$1 -0x1p+0 "), "not a frame"},
        {"frame seconds of 1e30", Edited(recorded, frameLine, "\n$1 1e30 "), "not a frame"},
        {"a best score of 1e300",
         Edited(recorded, std::regex(R"("prefs":\[\])"), R"("prefs":[["BestScore","i",1e300]])"),
         "bad start of the run"},
        {"a game result past the end",
         Edited(recorded, std::regex(R"(\ngame 2 \d+ )"), "\ngame 2 999999999 "),
         "a game result lies after the last frame"},
        {"games out of order", Edited(recorded, std::regex(R"(\ngame 2 )"), "\ngame 3 "), "bad game result"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Edited returns its input when nothing matches, and an intact recording would then be
        // replayed in place of a damaged one.
        ASSERT_NE(c.text, recorded) << "the edit must change the file";
        WriteAll(dir / "bad.nfr", c.text);
        const Outcome run = Game("--headless --replay " + (dir / "bad.nfr").string());
        // Code 1 means the file was refused, unlike the 5 of a replay that ran and differed.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(Has(run.output, c.message)) << run.output;
    }
}

TEST(FailClosed, AReplayStoppedBySigtermRemovesItsTemporaryFolder) {
    TestSupport::TempFolder dir("nf-term");
    const std::string replay = RecordTwoGames(dir);
    // Starts out empty, so whatever turns up in it was made by the replay.
    fs::create_directories(dir / "tmp");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set after the fork, so the variable changes in the child and not for the tests that
        // follow.
        setenv("TMPDIR", (dir / "tmp").c_str(), 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        // Started without a shell, so the child's process id is the game's own and the signal
        // reaches the game directly.
        execl(NF_GAME_BINARY, NF_GAME_BINARY, "--headless", "--replay", replay.c_str(), nullptr);
        // Reached only if execl fails; it keeps the child from going on as a second copy of the
        // test program.
        _exit(127);
    }
    // Wait until the replay has made its folder, then stop it.
    bool made = false;
    // Looks every 10 ms, up to 500 times, so it waits about five seconds at most.
    for (int i = 0; i < 500 && !made; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        made = !fs::is_empty(dir / "tmp");
    }
    // An EXPECT, so that even on failure the child is still signalled and waited for.
    EXPECT_TRUE(made);
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game ends on its own, not by the signal";
    // SIGTERM is 15, so the code is 143, the number a shell reports for a process ended by that
    // signal.
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the temporary save folder is gone";
}

TEST(FailClosed, TheBotDropsWithTheDropperLimitAtExactlyMinusThree) {
    // Its first aim is off the centre, before the stick is there to take a press.
    TestSupport::TempFolder dir("nf-limit");
    auto game = Engine::Json::ParseFile(TestSupport::AssetDir() + "/data/game.json");
    ASSERT_TRUE(game.has_value());
    Engine::Json manager = game->Get("gameManager");
    manager.Set("XLimit_L", Engine::Json(-3.0));
    // The manager was taken out as a separate value, so the new limit counts only once it is put
    // back into the document.
    game->Set("gameManager", manager);
    // The game reads a copy of the assets with this one file replaced, so the real data stays as
    // it is.
    TestSupport::CopyAssetsReplacing(dir / "assets", "data/game.json", game->Dump());
    const Outcome run =
        Game("--headless --autoplay --games 1 --seed 1 --lockup-frames 20000 --frames 60000 --save-dir " +
                 (dir / "save").string(),
             "NF_ASSET_DIR=" + (dir / "assets").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The line appears when a game has ended, so it proves that the bot got its eggs dropped under
    // this limit.
    EXPECT_TRUE(Has(run.output, "autoplay game 1: score")) << run.output;
}

}  // namespace
