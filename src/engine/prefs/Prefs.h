#pragma once
// The game's persistent key-value store: ints, floats and strings under UTF-8 keys,
// kept in an SQLite file ("prefs.sqlite3") in the user's data folder.
//
// Reads come from an in-memory copy, so a Get never touches the disk. Sets only
// mark changes; Commit() writes every change since the last commit in one
// transaction (WAL journal, synchronous=FULL), so a value committed in one frame
// survives a crash in any later frame. The engine calls Commit() at the end of
// every frame; a frame without changes costs nothing.
//
// Failures never stop play: a damaged file is moved aside and a fresh one made,
// an unwritable folder leaves the store working in memory for the session, and a
// failed commit keeps its changes to retry on the next one. Each case is logged.
//
// Not thread-safe: use one Prefs from the thread that runs the frame.
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class Prefs {
public:
    /// The database file's name inside the folder given to Open().
    static constexpr const char* kFileName = "prefs.sqlite3";

    /// A new store is empty and in memory until Open() succeeds.
    Prefs() = default;
    /// Commits pending changes and closes the file.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// Opens or creates FileName in `folder`, creating the folder if missing, and
    /// loads every value. Closes any store already open first. Returns false, after
    /// a warning, when the folder or file cannot be used; the store then keeps
    /// working in memory for the session. A damaged file is moved aside to
    /// "prefs.sqlite3.damaged-<UTC time>" (with its -wal and -shm) with an error
    /// line, and a fresh file is used: that still returns true.
    bool Open(const std::string& folder);
    /// Starts an empty store that lives only in memory (nothing is ever written).
    void OpenInMemory();
    /// Commits pending changes, closes the file and empties the store.
    void Close();

    /// True while the values are backed by a database file.
    bool IsPersistent() const { return db_ != nullptr; }
    /// The open database file, or empty when the store is in memory.
    const std::string& FilePath() const { return path_; }

    /// The stored value, or `defaultValue` when the key is missing or holds
    /// another type (a float key read with GetInt gives the default).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    /// Sets a value, replacing any value of any type under the key. Seen at once by
    /// the getters; written to disk by the next Commit().
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    /// True when the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    /// Removes every key; sets after it in the same frame are kept.
    void DeleteAll();

    /// Writes all changes since the last successful commit in one transaction.
    /// Runs no SQL when nothing changed. On failure (disk full, file locked) logs
    /// an error, keeps the changes for the next commit and returns false. An
    /// in-memory store has nothing to write and returns true.
    bool Commit();
    /// True when some change has not been committed yet.
    bool HasPendingChanges() const { return deleteAllPending_ || !pending_.empty(); }

    /// Runs SQLite's full integrity check on the open file. False when it finds a
    /// fault or no file is open.
    bool IntegrityCheck() const;

    /// The per-user data folder for the game: $XDG_DATA_HOME/<org>/<app>, or
    /// $HOME/.local/share/<org>/<app> when XDG_DATA_HOME is unset or relative.
    /// An empty org is left out. Empty when no home folder is known.
    static std::string DefaultFolder(const std::string& org, const std::string& app);

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Damaged, Unusable };

    void Store(const std::string& key, Value value);
    OpenResult TryOpen(std::string& reason);
    OpenResult Load(std::string& reason);
    bool MoveAside(const std::string& reason);
    void CloseDatabase(bool keepFiles);
    bool WriteChanges();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::string path_;

    std::unordered_map<std::string, Value> cache_;
    // Changes since the last commit: a value to write, or nullopt to delete the key.
    std::unordered_map<std::string, std::optional<Value>> pending_;
    bool deleteAllPending_ = false;
    // Only the first failure of a run of failed commits is logged, not every frame.
    bool commitFailing_ = false;
};

}  // namespace Engine
