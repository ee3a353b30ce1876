/*
 * Tests the Prefs key-value store and the per-user folders, mostly by writing through one store,
 * closing it and reading the file back through a new one. Only one store at a time may write to a
 * folder, so inner scopes end the writer before the next Open. TempDir gives a test its own
 * folder, LogCapture is set up before the Open whose messages are checked, and FileSizeLimit makes
 * writes fail. Crashes, locks between processes and file permissions are tested in forked
 * children, which report through exit codes or a pipe. Some tests use SQLite directly to prepare
 * or inspect files.
 */
#include "engine/platform/UserFolders.h"
#include "engine/prefs/Prefs.h"
#include "support/EnvGuard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/BitCast.h"
#include "engine/base/Log.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Prefs;

// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X's in place with a unique ending, so the pattern has to be a
        // writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "nf-prefs-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (made == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        // Tests may take write permission away; give it back so the folder can go.
        for (const auto& entry : fs::recursive_directory_iterator(path_, ec)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        // The iterator yields what is inside the folder but not the folder itself, and removing
        // entries needs write permission on the folder that holds them.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path() const { return path_.string(); }
    // Only builds the path; nothing is created.
    std::string Sub(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, so a test that depends on the content has
// to check for that itself.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream closes on return, so the bytes can be read back by the next
// statement.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Damaged database files moved aside in `folder`, without their journal files.
std::vector<std::string> DamagedCopies(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        // The prefix includes the full file name followed by ".damaged-", so a log set aside
        // alone, named with "-wal.damaged-", does not count as a damaged database.
        if (name.starts_with(std::string(Prefs::kFileName) + ".damaged-") && !journal) {
            names.push_back(name);
        }
    }
    // A directory is listed in no fixed order; sorting makes the result the same for the same
    // files.
    std::sort(names.begin(), names.end());
    return names;
}

// Compares floats by their bits, because == treats 0.0 and -0.0 as equal and a lost sign would go
// unnoticed.
std::uint32_t Bits(float f) { return Engine::BitCast<std::uint32_t>(f); }

// --- Values --------------------------------------------------------------------------

TEST(Prefs, MissingKeysAndOtherTypesGiveTheDefault) {
    TempDir dir;
    // The same checks run on values still in memory and on values loaded from the file, so both
    // routes must keep the type of each value.
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "after reopening the file" : "in memory");
        Prefs prefs;
        if (persistent) {
            {
                // The writer must be gone before the next Open: a second store on the folder would
                // only read, and its Open would return false.
                Prefs writer;
                ASSERT_TRUE(writer.Open(dir.Path()));
                writer.SetInt("i", 7);
                writer.SetFloat("f", 2.0f);
                writer.SetString("s", "12");
                ASSERT_TRUE(writer.Commit());
            }
            ASSERT_TRUE(prefs.Open(dir.Path()));
        } else {
            prefs.OpenInMemory();
            prefs.SetInt("i", 7);
            prefs.SetFloat("f", 2.0f);
            prefs.SetString("s", "12");
        }

        EXPECT_EQ(prefs.GetInt("missing"), 0);
        EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
        EXPECT_EQ(prefs.GetString("missing"), "");
        EXPECT_EQ(prefs.GetInt("missing", -4), -4);
        // Asking for a missing key with a default must not create it.
        EXPECT_FALSE(prefs.HasKey("missing"));

        // A value read as another type is not converted: "i" holds 7, yet GetFloat returns the
        // caller's 0.5.
        EXPECT_EQ(prefs.GetInt("i", -1), 7);
        EXPECT_EQ(prefs.GetFloat("i", 0.5f), 0.5f);
        EXPECT_EQ(prefs.GetString("i", "d"), "d");
        // A float that happens to be whole is still a float, not an int.
        EXPECT_EQ(prefs.GetFloat("f", -1.0f), 2.0f);
        EXPECT_EQ(prefs.GetInt("f", -1), -1);
        EXPECT_EQ(prefs.GetString("f", "d"), "d");
        // Text that looks like a number is still text.
        EXPECT_EQ(prefs.GetString("s", "d"), "12");
        EXPECT_EQ(prefs.GetInt("s", -1), -1);
        EXPECT_EQ(prefs.GetFloat("s", 0.5f), 0.5f);
        EXPECT_TRUE(prefs.HasKey("i") && prefs.HasKey("f") && prefs.HasKey("s"));
    }
}

TEST(Prefs, SettingAnotherTypeReplacesTheValue) {
    TempDir dir;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        prefs.SetInt("k", 3);
        // Committing the int first puts a row in the file, so the second commit has to replace a
        // stored row, type included, and not just a pending change.
        ASSERT_TRUE(prefs.Commit());
        prefs.SetString("k", "three");
        EXPECT_EQ(prefs.GetInt("k", -1), -1);
        EXPECT_EQ(prefs.GetString("k"), "three");
        ASSERT_TRUE(prefs.Commit());
    }
    Prefs reopened;
    ASSERT_TRUE(reopened.Open(dir.Path()));
    EXPECT_EQ(reopened.GetInt("k", -1), -1);
    EXPECT_EQ(reopened.GetString("k"), "three");
}

TEST(Prefs, ValuesAndKeysSurviveCloseAndReopenExactly) {
    TempDir dir;
    // A folder that does not exist yet, two levels deep.
    const std::string folder = dir.Sub("saves/slot one");

    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minus one", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
    // These are values that a detour through decimal text or a plain == could damage unseen: the
    // sign of zero, the smallest positive float, the largest one and infinity.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"infinity", std::numeric_limits<float>::infinity()}};
    // The string with a zero byte is given its length, 6 + 1 + 5 = 12, because building it from a
    // plain literal would stop at the zero. One text serves both as a value and as a key, so
    // neither may be pasted into SQL.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"quotes", "it's \"quoted\""},
        {"injection", "'); DROP TABLE prefs; --"},
        {"korean", "최고 점수: 1,234점"},
        {"nul inside", std::string("before\0after", 12)},
        {"long", std::string(100000, 'x')},
        // Keys are text like any other: quotes, semicolons, SQL, Korean, nothing at all.
        {"'); DROP TABLE prefs; --", "key with SQL"},
        {"a;b \"c\" 'd'", "key with punctuation"},
        {"최고 점수", "Korean key"},
        {"", "empty key"}};

    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(folder));
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_EQ(prefs.FilePath(), (fs::path(folder) / Prefs::kFileName).string());
        for (const auto& [key, v] : ints) {
            prefs.SetInt(key, v);
        }
        for (const auto& [key, v] : floats) {
            prefs.SetFloat(key, v);
        }
        for (const auto& [key, v] : strings) {
            prefs.SetString(key, v);
        }
        ASSERT_TRUE(prefs.Commit());
        prefs.Close();
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_FALSE(prefs.HasKey("zero")) << "Close empties the store";
    }
    ASSERT_TRUE(fs::is_regular_file(fs::path(folder) / Prefs::kFileName));

    Prefs prefs;
    ASSERT_TRUE(prefs.Open(folder));
    EXPECT_TRUE(prefs.IntegrityCheck());
    for (const auto& [key, v] : ints) {
        // The default 42 is none of the stored numbers, so a key that got lost cannot pass as a
        // match.
        EXPECT_EQ(prefs.GetInt(key, 42), v) << key;
    }
    for (const auto& [key, v] : floats) {
        EXPECT_EQ(Bits(prefs.GetFloat(key, 42.0f)), Bits(v)) << key << " expected " << v;
    }
    for (const auto& [key, v] : strings) {
        const std::string got = prefs.GetString(key, "<default>");
        EXPECT_EQ(got.size(), v.size()) << key;
        // Compared inside EXPECT_TRUE so that a mismatch does not print 100000 characters; the
        // size check above gives the first hint.
        EXPECT_TRUE(got == v) << "key '" << key << "'";
    }
    // Keys are matched whole: no prefix, case or trimming games.
    for (const char* near : {"'", "최고", "Zero", "zero ", "a;b"}) {
        EXPECT_FALSE(prefs.HasKey(near)) << near;
    }
}

// SQLite turns a NaN bound as a number into NULL, so this value cannot simply make the round trip
// like the other floats. HasKey and the default 1.0 tell a stored NaN from a missing key, and
// isnan is needed because NaN never equals itself.
TEST(Prefs, NaNIsStoredAsNaN) {
    TempDir dir;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(prefs.Commit());
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    ASSERT_TRUE(prefs.HasKey("nan"));
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1.0f)));
}

TEST(Prefs, DeleteKeyAndDeleteAllReachTheFile) {
    TempDir dir;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetString("c", "3");
        ASSERT_TRUE(prefs.Commit());
        prefs.DeleteKey("a");
        // Deleting an unknown key is allowed and must not make the commit fail.
        prefs.DeleteKey("never there");
        EXPECT_FALSE(prefs.HasKey("a"));
        ASSERT_TRUE(prefs.Commit());
    }
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        EXPECT_EQ(prefs.GetString("c"), "3");

        // Within one frame: delete everything, then set again; only the later sets stay.
        prefs.SetInt("d", 4);
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("b") || prefs.HasKey("c") || prefs.HasKey("d"));
        // "b" is in the file as 2, is deleted and is set again before one commit. The file must
        // end up with 20, so the delete has to be applied ahead of the later sets.
        prefs.SetInt("b", 20);
        prefs.SetInt("e", 5);
        ASSERT_TRUE(prefs.Commit());
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    EXPECT_EQ(prefs.GetInt("b"), 20);
    EXPECT_EQ(prefs.GetInt("e"), 5);
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_FALSE(prefs.HasKey("d"));
}

TEST(Prefs, NothingReachesTheFileBeforeCommit) {
    TempDir dir;
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Commit());
    prefs.SetInt("a", 2);
    prefs.SetInt("b", 3);
    EXPECT_TRUE(prefs.HasPendingChanges());

    {
        Prefs other;
        // Open returns false because `prefs` still holds the folder, but the committed values are
        // loaded all the same: it sees a = 1, not the pending 2, and no "b".
        EXPECT_FALSE(other.Open(dir.Path())) << "a second store on the folder only reads";
        EXPECT_EQ(other.GetInt("a"), 1);
        EXPECT_FALSE(other.HasKey("b"));
    }
    ASSERT_TRUE(prefs.Commit());
    EXPECT_FALSE(prefs.HasPendingChanges());
    // Closing gives the folder up; without it the next Open would again return false.
    prefs.Close();
    Prefs other;
    ASSERT_TRUE(other.Open(dir.Path()));
    EXPECT_EQ(other.GetInt("a"), 2);
    EXPECT_EQ(other.GetInt("b"), 3);
}

TEST(Prefs, FramesWithoutChangesWriteNothing) {
    TempDir dir;
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    prefs.SetInt("a", 1);
    prefs.SetFloat("f", -0.0f);
    ASSERT_TRUE(prefs.Commit());
    // In write-ahead mode SQLite appends changed pages to this file beside the database, so
    // comparing its bytes shows whether a commit wrote anything.
    const std::string wal = dir.Sub(std::string(Prefs::kFileName) + "-wal");
    const std::string before = ReadBytes(wal);
    ASSERT_FALSE(before.empty()) << "commits are expected to go through the write-ahead log";

    // Setting a value that is already there is not a change either.
    prefs.SetInt("a", 1);
    prefs.SetFloat("f", -0.0f);
    // Setting -0.0 over -0.0 counts as no change, and the commits below must then succeed without
    // touching the log.
    EXPECT_FALSE(prefs.HasPendingChanges());
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_TRUE(prefs.Commit());
    }
    EXPECT_TRUE(ReadBytes(wal) == before) << "an empty frame wrote to the log";

    // Same number, other sign: a real change.
    prefs.SetFloat("f", 0.0f);
    EXPECT_TRUE(prefs.HasPendingChanges());
    ASSERT_TRUE(prefs.Commit());
    EXPECT_FALSE(ReadBytes(wal) == before) << "a real change should write";
}

TEST(Prefs, CloseSavesChangesNotYetCommitted) {
    TempDir dir;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        prefs.SetInt("old", 1);
        ASSERT_TRUE(prefs.Commit());
        // Neither Commit nor Close is called after this. Leaving the scope destroys the store, and
        // that alone must save both the delete and the new value.
        prefs.DeleteAll();
        prefs.SetInt("last frame", 9);
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    EXPECT_FALSE(prefs.HasKey("old"));
    EXPECT_EQ(prefs.GetInt("last frame"), 9);
}

TEST(Prefs, InMemoryStoreNeverTouchesTheDisk) {
    Prefs prefs;
    prefs.OpenInMemory();
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_TRUE(prefs.FilePath().empty());
    prefs.SetInt("a", 1);
    // Commit succeeds without a file and clears the pending state, so callers need no special path
    // for a store in memory.
    EXPECT_TRUE(prefs.Commit());
    EXPECT_FALSE(prefs.HasPendingChanges());
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_FALSE(prefs.IntegrityCheck()) << "there is no file to check";
    // Opening again drops the earlier values instead of keeping them.
    prefs.OpenInMemory();
    EXPECT_FALSE(prefs.HasKey("a")) << "a new in-memory store starts empty";
}

// --- Default folder --------------------------------------------------------------------

using TestSupport::EnvGuard;

// The save's folder rule, kept by the headless back end (and matched by SDL's on Linux).
TEST(UserFolders, DataFolderFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* org;
        const char* app;
        const char* expected;
    };
    // An unset, empty or relative XDG_DATA_HOME falls back to .local/share under HOME. An empty
    // org leaves its folder level out instead of producing an empty one.
    const Case cases[] = {
        {"/xdg/data", "/home/player", "Tovarin", "Nestfall", "/xdg/data/Tovarin/Nestfall"},
        {nullptr, "/home/player", "Tovarin", "Nestfall", "/home/player/.local/share/Tovarin/Nestfall"},
        {"", "/home/player", "Tovarin", "Nestfall", "/home/player/.local/share/Tovarin/Nestfall"},
        // Relative values are not trusted.
        {"relative/data", "/home/player", "Tovarin", "Nestfall",
         "/home/player/.local/share/Tovarin/Nestfall"},
        {"/xdg/data", "/home/player", "", "Nestfall", "/xdg/data/Nestfall"},
        {"/xdg/data/", "/home/player", "Tovarin", "넷폴", "/xdg/data/Tovarin/넷폴"},
    };
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)"));
        xdg.Set(c.xdg);
        home.Set(c.home);
        // Normalizing both sides removes doubled separators, such as one after "/xdg/data/". It
        // works on the text alone, so the folders need not exist.
        EXPECT_EQ(fs::path(Engine::XdgUserFolders(c.org, c.app).Data).lexically_normal(),
                  fs::path(c.expected).lexically_normal());
    }
}

// Goes through three states of both variables: absolute, relative and unset. The last two must
// give the same folders under HOME. The results are compared as exact strings, without the
// normalizing used for the data folder.
TEST(UserFolders, ConfigAndStateFoldersFollowTheirXdgVariablesThenHome) {
    EnvGuard config("XDG_CONFIG_HOME");
    EnvGuard state("XDG_STATE_HOME");
    EnvGuard home("HOME");
    home.Set("/home/player");
    config.Set("/xdg/config");
    state.Set("/xdg/state");
    EXPECT_EQ(Engine::XdgUserFolders("Tovarin", "Nestfall").Config, "/xdg/config/Tovarin/Nestfall");
    EXPECT_EQ(Engine::XdgUserFolders("Tovarin", "Nestfall").State, "/xdg/state/Tovarin/Nestfall");
    config.Set("relative");
    state.Set("relative");
    EXPECT_EQ(Engine::XdgUserFolders("Tovarin", "Nestfall").Config, "/home/player/.config/Tovarin/Nestfall");
    EXPECT_EQ(Engine::XdgUserFolders("Tovarin", "Nestfall").State,
              "/home/player/.local/state/Tovarin/Nestfall");
    config.Set(nullptr);
    state.Set(nullptr);
    EXPECT_EQ(Engine::XdgUserFolders("Tovarin", "Nestfall").Config, "/home/player/.config/Tovarin/Nestfall");
    EXPECT_EQ(Engine::XdgUserFolders("Tovarin", "Nestfall").State,
              "/home/player/.local/state/Tovarin/Nestfall");
}

// --- Damaged and unwritable files ------------------------------------------------------

// A real database whose table pages are then overwritten with garbage.
std::string MakeCorruptDatabase(const TempDir& dir) {
    {
        // The store is destroyed before the file is read, so its content has been folded from the
        // log into the main file.
        Prefs prefs;
        EXPECT_TRUE(prefs.Open(dir.Path()));
        for (int i = 0; i < 400; ++i) {
            prefs.SetString("key " + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
        }
        EXPECT_TRUE(prefs.Commit());
    }
    std::string bytes = ReadBytes(dir.Sub(Prefs::kFileName));
    // 400 values of 300 bytes make 120000 bytes, well over 8 pages of 4096 = 32768. A smaller file
    // would mean the rows are not in it and there is too little to damage.
    EXPECT_GT(bytes.size(), 8u * 4096u);
    // Keep the header page so SQLite still calls it a database.
    for (std::size_t i = 4096; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0xA5 ^ i);
    }
    WriteBytes(dir.Sub(Prefs::kFileName), bytes);
    return bytes;
}

TEST(PrefsDamage, DamagedFileIsMovedAsideAndPlayGoesOn) {
    struct Case {
        const char* name;
        bool corruptPages;
        bool withWal;
    };
    const Case cases[] = {
        {"text file", false, false},
        {"text file with a log beside it", false, true},
        {"database with garbage pages", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.Sub(Prefs::kFileName);
        std::string original;
        if (c.corruptPages) {
            original = MakeCorruptDatabase(dir);
        } else {
            // The line is 48 bytes long and doubles six times, to 64 copies or 3072 bytes. That is
            // longer than SQLite's 100-byte header, so the content and not the length makes it no
            // database.
            original = "These are not the settings you are looking for.\n";
            for (int i = 0; i < 6; ++i) {
                original += original;
            }
            WriteBytes(file, original);
        }
        const std::string walBytes = "a log that belongs to the damaged file";
        if (c.withWal) {
            WriteBytes(file + "-wal", walBytes);
        }

        LogCapture log;
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path())) << "a fresh file should replace the damaged one";
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_TRUE(prefs.IntegrityCheck());
        EXPECT_FALSE(prefs.HasKey("key 1"));
        EXPECT_EQ(prefs.GetInt("score", -1), -1);

        // Exactly one copy is expected, byte for byte the damaged file. A log beside it moves
        // along under the matching name, so the two still belong together.
        const std::vector<std::string> moved = DamagedCopies(dir.Path());
        ASSERT_EQ(moved.size(), 1u);
        const std::string movedPath = dir.Sub(moved[0]);
        EXPECT_TRUE(ReadBytes(movedPath) == original) << "the damaged file must be kept as it was";
        if (c.withWal) {
            EXPECT_EQ(ReadBytes(movedPath + "-wal"), walBytes);
        }
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "damaged"));
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, file));
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "moved it to " + movedPath)) << log.Lines().at(0).Text;

        prefs.SetInt("score", 12);
        ASSERT_TRUE(prefs.Commit());
        prefs.Close();
        // Opening a second time shows that the replacement file is a working one: the value is
        // read back and the error count stays at 1.
        ASSERT_TRUE(prefs.Open(dir.Path()));
        EXPECT_EQ(prefs.GetInt("score"), 12);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the fresh file is not damaged";
    }
}

TEST(PrefsDamage, AForeignTableOfTheSameNameCountsAsDamage) {
    TempDir dir;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        prefs.SetInt("a", 1);
        ASSERT_TRUE(prefs.Commit());
    }
    // Rename a column in the stored schema text, as if another program owned the file.
    std::string bytes = ReadBytes(dir.Sub(Prefs::kFileName));
    // SQLite keeps the CREATE TABLE text inside the file. The new text has the same length, so no
    // offset moves and the file stays a readable database whose table merely has another column
    // name.
    const std::string column = "kind INTEGER NOT NULL";
    const auto at = bytes.find(column);
    // Without a match, `at` would be npos and replace would throw.
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, column.size(), "sort INTEGER NOT NULL");
    WriteBytes(dir.Sub(Prefs::kFileName), bytes);

    LogCapture log;
    Prefs prefs;
    EXPECT_TRUE(prefs.Open(dir.Path()));
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "damaged"));
    EXPECT_EQ(DamagedCopies(dir.Path()).size(), 1u);
    EXPECT_FALSE(prefs.HasKey("a"));
    prefs.SetInt("b", 2);
    EXPECT_TRUE(prefs.Commit());
}

TEST(PrefsUnwritable, UnusableFolderOrFileLeavesAWorkingStoreInMemory) {
    struct Case {
        const char* name;
        bool needsNonRoot;
    };
    // The setup below is chosen by comparing these names. A name changed here but not there falls
    // through to the last branch and gets the read-only folder instead.
    const Case cases[] = {
        {"folder below a regular file", false},
        {"the database name is taken by a folder", false},
        {"read-only folder", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0) {
            continue;  // root ignores permissions
        }
        TempDir dir;
        std::string folder = dir.Path();
        if (std::string(c.name) == "folder below a regular file") {
            WriteBytes(dir.Sub("file"), "x");
            // A regular file stands where a parent folder would be needed, so this folder cannot
            // be created.
            folder = dir.Sub("file/saves");
        } else if (std::string(c.name) == "the database name is taken by a folder") {
            fs::create_directory(dir.Sub(Prefs::kFileName));
        } else {
            // Mode 0500 lets the owner list and enter the folder but create nothing in it.
            ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
        }

        LogCapture log;
        Prefs prefs;
        EXPECT_FALSE(prefs.Open(folder));
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_TRUE(prefs.FilePath().empty());
        // One warning and no error: the player's data is not damaged, it just cannot be saved.
        // Error is kept for files that get moved aside.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "only this session"));
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "nothing is damaged";
        EXPECT_TRUE(DamagedCopies(dir.Path()).empty()) << "nothing may be moved aside";

        prefs.SetInt("a", 5);
        prefs.SetString("b", "text");
        // Commit returns true although nothing reaches the disk; IsPersistent is what tells the
        // difference.
        EXPECT_TRUE(prefs.Commit());
        EXPECT_EQ(prefs.GetInt("a"), 5);
        EXPECT_EQ(prefs.GetString("b"), "text");
        prefs.Close();
    }
}

// Caps the size of files this process may write, so writes fail as on a full disk.
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the store can handle. Only the soft limit is
    // lowered, so it can be raised again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit capped = old_;
        capped.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Active() const { return active_; }
    // Can be called early and again by the destructor; the second call does nothing. The limit
    // goes back before the signal handler, so no write can meet the lowered limit while the
    // default action is in force.
    void Lift() {
        if (!active_) {
            return;
        }
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
        active_ = false;
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};

TEST(Prefs, FailedCommitKeepsChangesForTheNextOne) {
    TempDir dir;
    const std::string big(1 << 20, 'z');
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        ASSERT_TRUE(prefs.Commit());

        // The cap is the size of the largest file now in the folder. Writes within existing sizes
        // still work, but the value of 1 << 20 = 1048576 bytes cannot fit.
        std::uintmax_t largest = 0;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            largest = std::max(largest, entry.file_size());
        }
        LogCapture log;
        FileSizeLimit limit(static_cast<rlim_t>(largest));
        ASSERT_TRUE(limit.Active());

        // The failed commit holds a delete as well as sets, so the retry has to repeat both, in
        // the same order.
        prefs.DeleteAll();
        prefs.SetString("big", big);
        prefs.SetInt("c", 3);
        EXPECT_FALSE(prefs.Commit());
        EXPECT_TRUE(prefs.HasPendingChanges());
        EXPECT_FALSE(prefs.SavesProgress()) << "the on-screen notice shows while the disk is full";
        EXPECT_TRUE(prefs.GetString("big") == big) << "values stay readable after a failure";
        EXPECT_FALSE(prefs.HasKey("a"));
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "could not save"));

        // The next frame tries again and fails again, without a new line every frame.
        prefs.SetInt("d", 4);
        EXPECT_FALSE(prefs.Commit());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);

        limit.Lift();
        // This one commit carries everything pending since the last success: the DeleteAll, "big",
        // "c" and the later "d". The reopened file below must show all of it, with "a" and "b"
        // gone.
        EXPECT_TRUE(prefs.Commit());
        EXPECT_TRUE(prefs.SavesProgress());
        EXPECT_FALSE(prefs.HasPendingChanges());
        EXPECT_TRUE(log.HasContaining(LogLevel::Info, "works again"));
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    EXPECT_TRUE(prefs.IntegrityCheck());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_TRUE(prefs.GetString("big") == big);
    EXPECT_EQ(prefs.GetInt("c"), 3);
    EXPECT_EQ(prefs.GetInt("d"), 4);
}

// --- Killed mid-frame ------------------------------------------------------------------

const char* const KillKeys[] = {"frame", "frame copy", "점수", "'; frame --"};

// The child: one frame per loop, each setting every key to the frame number. Reports
// each committed frame on the pipe. Runs until killed.
[[noreturn]] void RunFramesUntilKilled(const std::string& folder, int out) {
    Prefs prefs;
    if (!prefs.Open(folder)) {
        // Each exit code names one failure: 2 for Open, 3 for Commit, 4 for the pipe, 5 for
        // running out of numbers. _exit also skips destructors, so the child's copy of the
        // parent's TempDir cannot remove the shared folder.
        _exit(2);
    }
    for (int frame = 1; frame < INT_MAX; ++frame) {
        // Every third frame deletes all keys before setting them, so a frame saved in part would
        // show up as missing keys.
        if (frame % 3 == 0) {
            prefs.DeleteAll();
        }
        for (const char* key : KillKeys) {
            prefs.SetInt(key, frame);
        }
        prefs.SetFloat("frame float", static_cast<float>(frame));
        prefs.SetString("frame text", std::to_string(frame));
        // "odd" exists after odd frames only: frame 7 sets it, frame 8 deletes it. Its presence
        // therefore shows whether deletes belong to the same transaction as sets.
        if (frame % 2 == 1) {
            prefs.SetInt("odd", frame);
        } else {
            prefs.DeleteKey("odd");
        }
        if (!prefs.Commit()) {
            _exit(3);
        }
        // Reported only after Commit has returned, so a number in the pipe stands for a saved
        // frame, and the file can be at most one frame ahead of the pipe.
        if (write(out, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) {
            _exit(4);
        }
    }
    _exit(5);
}

// Reads frame numbers from the pipe into `last`; false on end of file or timeout.
bool ReadFrames(int in, std::string& partial, int& last, int& count, int timeoutMs) {
    pollfd pfd{in, POLLIN, 0};
    // poll returns 0 on a timeout and -1 on an error; both end the reading, so a stuck child
    // cannot hang the test.
    if (poll(&pfd, 1, timeoutMs) <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n <= 0) {
        return false;
    }
    partial.append(buffer, static_cast<std::size_t>(n));
    std::size_t used = 0;
    // A pipe carries bytes, not messages, so a read may end in the middle of a number. With 4-byte
    // ints, 10 bytes give two numbers and the last 2 bytes wait in `partial` for the next call.
    for (; used + sizeof(int) <= partial.size(); used += sizeof(int)) {
        std::memcpy(&last, partial.data() + used, sizeof(int));
        ++count;
    }
    partial.erase(0, used);
    return true;
}

TEST(PrefsCrash, KillMidFrameKeepsEveryCommittedFrame) {
    struct Round {
        int framesBeforeKill;
        int extraMicroseconds;
    };
    // The same folder for every round, so later children also start from a file
    // left behind by a kill.
    const Round rounds[] = {{1, 0}, {25, 150}, {90, 1300}, {240, 40}, {600, 700}};
    TempDir dir;
    for (const Round& round : rounds) {
        SCOPED_TRACE("killed after " + std::to_string(round.framesBeforeKill) + " frames");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunFramesUntilKilled(dir.Path(), fds[1]);
        }
        // The parent must close its own write end. While it stays open, the pipe never reports end
        // of file, and the draining loop below would sit out its full timeout.
        close(fds[1]);

        std::string partial;
        int last = 0;
        int count = 0;
        bool alive = true;
        // Waits for at least the wanted number of reports; one read can deliver several, so count
        // may go past it.
        while (alive && count < round.framesBeforeKill) {
            alive = ReadFrames(fds[0], partial, last, count, 20000);
        }
        if (alive) {
            // The extra delay differs from round to round, so the kills land at different points
            // within a frame.
            std::this_thread::sleep_for(std::chrono::microseconds(round.extraMicroseconds));
        }
        kill(child, SIGKILL);
        // Whatever the child reported before it died was committed too.
        while (ReadFrames(fds[0], partial, last, count, 20000)) {
        }
        close(fds[0]);
        int status = 0;
        // Returns only once the child has ended, so its files are closed before the parent opens
        // the same folder.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that stopped with one of its own exit codes would mean that no frame was
        // interrupted, so the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ASSERT_GE(count, round.framesBeforeKill);

        LogCapture log;
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        EXPECT_TRUE(prefs.IntegrityCheck());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the file must not look damaged";
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

        // One transaction per frame: every key holds the same frame, the last one
        // reported or the one committed just before the kill.
        const int stored = prefs.GetInt(KillKeys[0], -1);
        // If 90 was the last number reported and the kill came between the commit of 91 and its
        // report, the file holds 91. Anything below 90 is a lost commit, and anything above 91
        // cannot have happened.
        EXPECT_GE(stored, last);
        EXPECT_LE(stored, last + 1);
        for (const char* key : KillKeys) {
            EXPECT_EQ(prefs.GetInt(key, -1), stored) << key;
        }
        EXPECT_EQ(prefs.GetFloat("frame float", -1.0f), static_cast<float>(stored));
        EXPECT_EQ(prefs.GetString("frame text"), std::to_string(stored));
        EXPECT_EQ(prefs.HasKey("odd"), stored % 2 == 1);
        if (stored % 2 == 1) {
            EXPECT_EQ(prefs.GetInt("odd"), stored);
        }
    }
}

TEST(PrefsCrash, EveryCommitIsFlushedIntoTheFileItselfBehindTheFrame) {
    // The commit writes the log only; the store's own thread folds it into the file
    // and flushes it. The file alone, as a power cut would leave it once flushed,
    // holds every commit.
    TempDir dir;
    // The copy goes to a folder of its own, where a second store can open it while the first keeps
    // running on the original.
    const std::string copy = dir.Sub("copy");
    fs::create_directories(copy);
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("commit " + std::to_string(round));
        prefs.SetInt("BestScore", 1000 + round);
        prefs.SetString("Round", std::to_string(round));
        ASSERT_TRUE(prefs.Commit());
        // Waits for the background thread to catch up; without this, the copy might be taken
        // before the commit has reached the main file.
        prefs.WaitFlushed();
        // Only the main file is copied, without its log, so whatever fromFile reads must have been
        // in that file.
        fs::copy_file(dir.Sub(Prefs::kFileName), fs::path(copy) / Prefs::kFileName,
                      fs::copy_options::overwrite_existing);
        Prefs fromFile;
        ASSERT_TRUE(fromFile.Open(copy));
        EXPECT_EQ(fromFile.GetInt("BestScore"), 1000 + round);
        EXPECT_EQ(fromFile.GetString("Round"), std::to_string(round));
        EXPECT_TRUE(fromFile.IntegrityCheck());
    }
    prefs.Close();
    Prefs reopened;
    ASSERT_TRUE(reopened.Open(dir.Path()));
    // The last round stored 1000 + 3.
    EXPECT_EQ(reopened.GetInt("BestScore"), 1003);
}

// --- A second copy, a read-only file, a file of another program ----------------------

TEST(PrefsShared, ASecondStoreOnTheFolderShowsTheProgressAndNeverWritesOverIt) {
    TempDir dir;
    Prefs first;
    ASSERT_TRUE(first.Open(dir.Path()));
    first.SetInt("BestScore", 1576);
    first.SetInt("Egg_3", 40);
    ASSERT_TRUE(first.Commit());

    LogCapture log;
    Prefs second;
    EXPECT_FALSE(second.Open(dir.Path()));
    EXPECT_FALSE(second.IsPersistent());
    EXPECT_FALSE(second.SavesProgress()) << "the on-screen notice shows";
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "in use by another copy of the game"));
    EXPECT_EQ(second.GetInt("BestScore"), 1576) << "the second copy shows the stored progress";
    // These sets change only the second store's own memory. Commit still returns true, and neither
    // it nor Close may touch the file.
    second.SetInt("BestScore", 1051);
    second.SetInt("Egg_3", 2);
    EXPECT_TRUE(second.Commit());
    second.Close();

    first.SetInt("Egg_3", 41);
    ASSERT_TRUE(first.Commit());
    first.Close();
    // 1576 and 41 are the first store's values; 1051 or 2 here would mean that the second copy had
    // written.
    Prefs after;
    ASSERT_TRUE(after.Open(dir.Path())) << "the lock goes with the first store";
    EXPECT_EQ(after.GetInt("BestScore"), 1576);
    EXPECT_EQ(after.GetInt("Egg_3"), 41);
}

TEST(PrefsShared, TheLockHoldsAcrossProcesses) {
    TempDir dir;
    Prefs first;
    ASSERT_TRUE(first.Open(dir.Path()));
    first.SetInt("a", 7);
    ASSERT_TRUE(first.Commit());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs second;
        const bool opened = second.Open(dir.Path());
        second.SetInt("a", 1);
        second.Close();
        // Close empties a store, so GetInt gives 0 here even though 1 was set. _exit keeps the
        // child from destroying its copy of `first`, which belongs to the parent.
        _exit(!opened && second.GetInt("a") == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    first.Close();
    Prefs after;
    // Still 7: the child's 1 was never written, although it closed its store with a change in it.
    ASSERT_TRUE(after.Open(dir.Path()));
    EXPECT_EQ(after.GetInt("a"), 7);
}

// Runs `body` as a user that file permissions apply to (root ignores them) and
// returns its exit code.
int AsPlainUser(const TempDir& dir, int (*body)(const std::string&)) {
    // An ordinary user can run the body directly. Root runs it in a child, because giving up root
    // cannot be undone and the parent still needs it for the tests that follow.
    if (geteuid() != 0) {
        return body(dir.Path());
    }
    const pid_t child = fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        // Ownership is handed over while the child is still root, since the plain user could not
        // do it. lchown changes a symlink itself and not the file it points to.
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
            if (lchown(entry.path().c_str(), nobody, nobody) != 0) _exit(90);
        }
        if (chown(dir.Path().c_str(), nobody, nobody) != 0) _exit(91);
        // The group has to change first: once the user id is given up, setgid would be refused.
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(92);
        _exit(body(dir.Path()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 90 to 92 report a failed setup and 99 a child that did not exit normally, so a body should
    // return other codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(PrefsUnwritable, AReadOnlyFileIsReadAndNothingIsWritten) {
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "read-only folder" : "read-only file");
        TempDir dir;
        {
            Prefs prefs;
            ASSERT_TRUE(prefs.Open(dir.Path()));
            prefs.SetInt("BestScore", 1269);
            prefs.SetFloat("BGMVolume", 0.25f);
            ASSERT_TRUE(prefs.Commit());
        }
        const std::string file = dir.Sub(Prefs::kFileName);
        const std::string before = ReadBytes(file);
        // The store above is closed by now, so the main file holds the values and can be read
        // without a log beside it.
        ASSERT_EQ(chmod(file.c_str(), 0444), 0);
        if (readOnlyFolder) {
            ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
        }
        // The body may run in a child, whose failed expectations the parent would not see, so each
        // check returns its own code. It captures nothing, as a lambda must to convert to a plain
        // function pointer.
        const int code = AsPlainUser(dir, [](const std::string& folder) {
            LogCapture log;
            Prefs prefs;
            if (prefs.Open(folder) || prefs.SavesProgress()) return 1;
            if (prefs.GetInt("BestScore") != 1269 || prefs.GetFloat("BGMVolume") != 0.25f) return 2;
            if (log.Count(LogLevel::Warning) != 1 ||
                !log.HasContaining(LogLevel::Warning, "only this session"))
                return 3;
            prefs.SetInt("BestScore", 5);
            // The new value counts for this session, and the byte comparison after the call shows
            // that it went no further.
            if (!prefs.Commit() || prefs.GetInt("BestScore") != 5) return 4;
            return 0;
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(ReadBytes(file) == before) << "the file is left as it was";
    }
}

TEST(PrefsDamage, AFileOfAnotherProgramIsMovedAsideUntouched) {
    TempDir dir;
    const std::string file = dir.Sub(Prefs::kFileName);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE photos (id INTEGER PRIMARY KEY, name TEXT);"
                               "INSERT INTO photos (name) VALUES ('beach');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string original = ReadBytes(file);
    // Byte 18 of an SQLite header is the write version: 1 for the rollback journal, 2 for
    // write-ahead logging. The comparison below would therefore notice if the store had changed
    // the mode before it recognized a foreign file.
    ASSERT_EQ(original[18], 1) << "written with the rollback journal";

    LogCapture log;
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "another program"));
    const std::vector<std::string> moved = DamagedCopies(dir.Path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadBytes(dir.Sub(moved[0])) == original) << "not switched to WAL, no table added";
    EXPECT_FALSE(fs::exists(dir.Sub(moved[0]) + "-wal"));
    prefs.SetInt("a", 1);
    EXPECT_TRUE(prefs.Commit());
}

TEST(PrefsShared, ALockFileThatCannotBeOpenedSavesNothingAndSaysSo) {
    struct Case {
        const char* name;
        bool plainUser;  // root opens a file of mode 000 anyway
    };
    for (const Case& c : {Case{"a dangling symlink", false}, Case{"mode 000", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            Prefs first;
            ASSERT_TRUE(first.Open(dir.Path()));
            first.SetInt("BestScore", 2446);
        }
        const std::string lock = dir.Sub(Prefs::kLockFileName);
        // The first store left its lock file behind; it has to go before an unusable one can take
        // its place.
        fs::remove(lock);
        if (c.plainUser) {
            WriteBytes(lock, "");
            ASSERT_EQ(chmod(lock.c_str(), 0), 0);
        } else {
            // The link leads into a folder that does not exist, so the file can be neither opened
            // nor created through it.
            fs::create_symlink("missing/folder/lock", lock);
        }
        const auto body = [](const std::string& folder) {
            LogCapture log;
            Prefs prefs;
            if (prefs.Open(folder) || prefs.IsPersistent() || prefs.SavesProgress()) return 1;
            if (!log.HasContaining(LogLevel::Warning, "cannot take the lock")) return 2;
            if (prefs.GetInt("BestScore") != 2446) return 3;  // the progress is still shown
            prefs.SetInt("BestScore", 1500);
            // Closing normally saves pending changes. Without the lock it must drop the 1500,
            // which the read of 2446 below confirms.
            prefs.Close();
            return 0;
        };
        EXPECT_EQ(c.plainUser ? AsPlainUser(dir, body) : body(dir.Path()), 0);
        // With the unusable lock gone, the next store can create its own and open the folder for
        // writing again.
        fs::remove(lock);
        Prefs after;
        ASSERT_TRUE(after.Open(dir.Path()));
        EXPECT_EQ(after.GetInt("BestScore"), 2446) << "nothing was written without the lock";
    }
}

TEST(PrefsDamage, AStrayWalBesideAnIntactSaveIsSetAsideAndTheSaveKept) {
    TempDir dir;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        prefs.SetInt("BestScore", 4321);
    }
    // The log of another program's database, still open so nothing is checkpointed.
    TempDir other;
    const std::string otherFile = other.Sub("other.sqlite3");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(otherFile.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE photos (id INTEGER PRIMARY KEY, name TEXT);"
                           "INSERT INTO photos (name) VALUES ('beach'), ('hill');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Copied before sqlite3_close, because closing the last connection folds the log into its
    // database and removes it.
    fs::copy_file(otherFile + "-wal", dir.Sub(std::string(Prefs::kFileName) + "-wal"));
    sqlite3_close(db);

    LogCapture log;
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(prefs.GetInt("BestScore"), 4321) << "the intact save is kept";
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty()) << "the save itself is not moved aside";
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "-wal did not belong to"));
    bool walKept = false;
    // DamagedCopies does not match this name, so the folder is searched for the set-aside log
    // directly.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        walKept = walKept || entry.path().filename().string().starts_with(std::string(Prefs::kFileName) +
                                                                          "-wal.damaged-");
    EXPECT_TRUE(walKept) << "the stray log is kept under another name";
    // After the repair the store must also save: this value is written by Close alone and read
    // back by a new store.
    prefs.SetInt("BestScore", 4400);
    prefs.Close();
    Prefs again;
    ASSERT_TRUE(again.Open(dir.Path()));
    EXPECT_EQ(again.GetInt("BestScore"), 4400);
}

TEST(PrefsDamage, ValuesOfTheWrongShapeReadAsDefaultsWithTheKeyNamed) {
    TempDir dir;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(dir.Path()));
        prefs.SetInt("Egg_1", 3);
    }
    sqlite3* db = nullptr;
    // The rows are written through SQLite itself, because the setters always store a value that
    // matches its kind.
    ASSERT_EQ(sqlite3_open(dir.Sub(Prefs::kFileName).c_str(), &db), SQLITE_OK);
    // Float rows holding a text and a blob, an int row holding a text, and a kind no setter writes.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('BGMVolume', 1, 'loud'), ('SEVolume', 1, x'00ff'),"
                           "('BestScore', 0, 'lots'), ('Odd', 7, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.Path()));
    // SQLite reads the text 'loud' as 0 when asked for a number, so the store has to check the
    // type of the stored value and not just convert it.
    EXPECT_EQ(prefs.GetFloat("BGMVolume", 0.0f, 1.0f, 1.0f), 1.0f) << "not 0, which would mute";
    EXPECT_EQ(prefs.GetFloat("SEVolume", 0.0f, 1.0f, 1.0f), 1.0f);
    // The bad rows must not cost the good one beside them, and the file is not treated as damaged
    // as a whole.
    EXPECT_EQ(prefs.GetInt("Egg_1"), 3);
    for (const char* key : {"\"BGMVolume\" (not a number)", "\"SEVolume\" (not a number)",
                            "\"BestScore\" (not a whole number)", "\"Odd\" (of an unknown kind)"}) {
        EXPECT_TRUE(log.HasContaining(LogLevel::Warning, key)) << key;
    }
}

}  // namespace

// --- A save folder copied elsewhere after each commit (the browser build) -------------

TEST(PrefsCopied, WholeFileJournalLeavesEveryCommitInTheMainFile) {
    TempDir dir;
    const std::string copy = dir.Sub("copy");
    fs::create_directories(copy);
    int copies = 0;
    Prefs prefs;
    prefs.SetWholeFileJournal(true);
    // What a copy taken right after a commit holds: the main file alone, no journal.
    prefs.SetAfterCommit([&] {
        ++copies;
        // Runs while `prefs` is still open, so the copy shows what the main file holds at the
        // moment the callback is made and not what closing would add.
        fs::copy_file(dir.Sub(Prefs::kFileName), fs::path(copy) / Prefs::kFileName,
                      fs::copy_options::overwrite_existing);
    });
    ASSERT_TRUE(prefs.Open(dir.Path()));
    prefs.SetInt("BestScore", 1576);
    ASSERT_TRUE(prefs.Commit());
    EXPECT_TRUE(prefs.Commit()) << "a frame without changes";
    prefs.SetString("Name", "점수");
    ASSERT_TRUE(prefs.Commit());
    EXPECT_EQ(copies, 2) << "one copy per commit that wrote, none for a frame without changes";
    // A log beside the main file would mean that changes could be missing from the copy.
    EXPECT_FALSE(fs::exists(dir.Sub(std::string(Prefs::kFileName) + "-wal")));

    Prefs fromCopy;
    ASSERT_TRUE(fromCopy.Open(copy));
    EXPECT_EQ(fromCopy.GetInt("BestScore"), 1576);
    EXPECT_EQ(fromCopy.GetString("Name"), "점수");
    EXPECT_TRUE(fromCopy.IntegrityCheck());
}

TEST(PrefsCopied, AWriteAheadLogFromAnEarlierRunIsFoldedIntoTheMainFile) {
    TempDir dir;
    {
        // This store keeps the default journal, so it leaves a file marked for write-ahead
        // logging, which the next store has to switch over.
        Prefs desktop;
        ASSERT_TRUE(desktop.Open(dir.Path()));
        desktop.SetInt("BestScore", 900);
        ASSERT_TRUE(desktop.Commit());
    }
    Prefs prefs;
    prefs.SetWholeFileJournal(true);
    ASSERT_TRUE(prefs.Open(dir.Path()));
    EXPECT_EQ(prefs.GetInt("BestScore"), 900);
    prefs.SetInt("BestScore", 901);
    ASSERT_TRUE(prefs.Commit());
    EXPECT_FALSE(fs::exists(dir.Sub(std::string(Prefs::kFileName) + "-wal")));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.Sub(Prefs::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "delete");
    // The text read above belongs to the statement, so it is compared first; the statement goes
    // before the connection, because sqlite3_close refuses while one is open.
    sqlite3_finalize(mode);
    sqlite3_close(db);
}

TEST(PrefsCopied, AFailedCommitIsNotCopied) {
    TempDir dir;
    int copies = 0;
    Prefs prefs;
    prefs.SetWholeFileJournal(true);
    prefs.SetAfterCommit([&] { ++copies; });
    ASSERT_TRUE(prefs.Open(dir.Path()));
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Commit());
    LogCapture log;
    {
        // The cap is the present size of the main file, so the 1 MiB value cannot be saved. The
        // end of this scope lifts it again before the retry.
        FileSizeLimit limit(static_cast<rlim_t>(fs::file_size(dir.Sub(Prefs::kFileName))));
        ASSERT_TRUE(limit.Active());
        prefs.SetString("big", std::string(1 << 20, 'z'));
        EXPECT_FALSE(prefs.Commit());
    }
    EXPECT_EQ(copies, 1);
    // No new set is needed: "big" is still pending after the failure, so this commit writes and
    // the callback runs a second time.
    EXPECT_TRUE(prefs.Commit());
    EXPECT_EQ(copies, 2) << "the retry that wrote is copied";
}

TEST(PrefsShared, ALockHeldElsewhereShowsTheProgressAndWritesNothing) {
    TempDir dir;
    {
        Prefs first;
        ASSERT_TRUE(first.Open(dir.Path()));
        first.SetInt("BestScore", 1576);
        ASSERT_TRUE(first.Commit());
    }
    const std::string before = ReadBytes(dir.Sub(Prefs::kFileName));
    LogCapture log;
    int copies = 0;
    Prefs second;
    // No other store has the folder open here; the flag alone must make Open behave as if another
    // copy held the lock.
    second.SetLockedElsewhere(true);
    second.SetAfterCommit([&] { ++copies; });
    EXPECT_FALSE(second.Open(dir.Path()));
    EXPECT_FALSE(second.IsPersistent());
    EXPECT_FALSE(second.SavesProgress()) << "the on-screen notice shows";
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "in use by another copy of the game"));
    EXPECT_EQ(second.GetInt("BestScore"), 1576);
    second.SetInt("BestScore", 3);
    EXPECT_TRUE(second.Commit());
    second.Close();
    // Commit returned true, yet the callback must not run, because nothing was written that would
    // need copying.
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(ReadBytes(dir.Sub(Prefs::kFileName)), before);
}
