// Whole-file reads and writes on whatever a player's folder holds: every odd
// place is a reason, never a throw, a hang or a cut file.
#include "engine/base/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Points into the string's own storage without a copy, so the string has to outlive the span; the
// writes below all pass the named payload.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Files, EachOddPlaceIsReadAsMissingOrAReasonWithoutBlocking) {
    TestSupport::TempFolder dir("nf-files");
    dir.WriteText("plain.txt", "hello");
    dir.WriteText("big.txt", std::string(100, 'x'));
    dir.WriteText("locked.txt", "secret");
    ASSERT_EQ(chmod((dir / "locked.txt").c_str(), 0), 0);
    fs::create_directories(dir / "folder.json");
    // With no writer at the other end, a plain blocking open for reading would wait for good, so a
    // reader that opens first and checks the kind later would hang the test here.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    // The link points to its own name, so following it never arrives and the system gives up with
    // its symbolic link error.
    fs::create_symlink("loop", dir / "loop");
    struct Case {
        const char* name;
        std::string path;
        Engine::FileRead result;
        const char* reason;  // part of the reason given, for a failure
    };
    const bool root = geteuid() == 0;  // root reads a file of mode 000 anyway
    const std::vector<Case> cases = {
        {"a file", dir / "plain.txt", Engine::FileRead::Ok, ""},
        {"nothing there", dir / "none.txt", Engine::FileRead::Missing, ""},
        {"a missing folder on the way", dir / "none/file.txt", Engine::FileRead::Missing, ""},
        {"a folder", dir / "folder.json", Engine::FileRead::Failed, "a folder"},
        {"a FIFO nobody writes to", dir / "fifo", Engine::FileRead::Failed, "not a regular file"},
        {"a symlink loop", dir / "loop", Engine::FileRead::Failed, "symbolic links"},
        {"a file on the way", dir / "plain.txt/inner", Engine::FileRead::Failed, "Not a directory"},
        {"a device", "/dev/zero", Engine::FileRead::Failed, "not a regular file"},
        {"larger than allowed", dir / "big.txt", Engine::FileRead::Failed, "larger than 64 bytes"},
        {"no permission", dir / "locked.txt", root ? Engine::FileRead::Ok : Engine::FileRead::Failed,
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with text in it, so the empty check below shows that a failed read clears the
        // string, not merely that nothing was added.
        std::string text = "left over";
        std::string reason;
        // The limit of 64 lets the 5 bytes of plain.txt through and refuses the 100 of big.txt.
        // /dev/zero has no end, so it must be refused for its kind, not its size.
        EXPECT_EQ(Engine::ReadWholeFile(c.path, text, reason, 64), c.result);
        if (c.result == Engine::FileRead::Failed) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
            EXPECT_TRUE(text.empty()) << "nothing half read is handed on";
        }
    }
    std::string text;
    std::string reason;
    // For an Ok result the loop does not look at the text, so the content is checked here, with
    // the limit left at its default.
    ASSERT_EQ(Engine::ReadWholeFile(dir / "plain.txt", text, reason), Engine::FileRead::Ok);
    EXPECT_EQ(text, "hello");
}

// Only the files a case names may be left in the folder afterwards.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order; sorting lets callers compare with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, AFailedWriteSaysWhyAndLeavesTheOldFileWhole) {
    TestSupport::TempFolder dir("nf-writes");
    fs::create_directories(dir / "folder.png");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    // 65536 bytes, sixteen times the 4096 byte limit set further down, so that write has to fail
    // part way.
    const std::string payload(64 * 1024, 'p');
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder in the way", dir / "folder.png", "a folder"},
        {"a missing folder", dir / "none/shot.png", "No such file"},
        {"a full device", "/dev/full", "No space left"},
        {"a FIFO nobody reads", dir / "fifo", "nothing reads from it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(Engine::WriteWholeFile(c.path, Bytes(payload), reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"fifo", "folder.png"})) << "no .part is left";

    // Over an existing file, on a disk that fills part way: the old file stays as it was.
    dir.WriteText("old.png", "the old picture");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, the
    // write call fails with an error instead, and the test looks for that error's text.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit goes down. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    // The result is kept and checked only after the limit and the handler are back, since both
    // hold for the whole process and could also hit gtest's own output.
    const bool written = Engine::WriteWholeFile(dir / "old.png", Bytes(payload), reason);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(reason.find("too large"), std::string::npos) << reason;
    std::string text;
    ASSERT_EQ(Engine::ReadWholeFile(dir / "old.png", text, reason), Engine::FileRead::Ok);
    EXPECT_EQ(text, "the old picture");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"fifo", "folder.png", "old.png"}));

    // And with room, the whole file arrives under its name.
    EXPECT_TRUE(Engine::WriteWholeFile(dir / "old.png", Bytes(payload), reason)) << reason;
    ASSERT_EQ(Engine::ReadWholeFile(dir / "old.png", text, reason), Engine::FileRead::Ok);
    EXPECT_EQ(text, payload);
}

}  // namespace
