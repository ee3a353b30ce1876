#pragma once
// The game's persistent key-value store: ints, floats and strings under UTF-8 keys,
// kept in an SQLite file ("prefs.sqlite3") in the user's data folder.
//
// Reads come from an in-memory copy, so a Get never touches the disk. Sets only
// mark changes; Commit() writes every change since the last commit in one
// transaction to the write-ahead log, so a value committed in one frame survives a
// crash of the game in any later frame. A thread of the store's own then moves it
// into the file and flushes it to the disk (a flush can take a tenth of a second,
// which the frame would otherwise wait). The engine calls Commit() at the end of
// every frame; a frame without changes costs nothing.
//
// Failures never stop play: a damaged file is moved aside and a fresh one made,
// an unwritable folder leaves the store working in memory for the session, and a
// failed commit keeps its changes to retry on the next one. Each case is logged.
//
// Not thread-safe: use one Prefs from the thread that runs the frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class Prefs {
public:
    using Value = std::variant<int, float, std::string>;

    /// The database file's name inside the folder given to Open().
    static constexpr const char* kFileName = "prefs.sqlite3";
    /// Held with an advisory lock while a store is open on the folder, so a second
    /// copy of the game knows the progress is in use.
    static constexpr const char* kLockFileName = "prefs.lock";

    /// A new store is empty and in memory until Open() succeeds.
    Prefs();
    /// Commits pending changes and closes the file.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// Opens or creates FileName in `folder`, creating the folder if missing, and
    /// loads every value. Closes any store already open first. Returns false, after
    /// a warning, when the folder or file cannot be written (read-only, locked by
    /// another copy of the game, or a lock file that cannot be opened): the values that can be read are
    /// loaded and the store keeps working in memory for the session, writing nothing. A damaged file, or one
    /// holding tables of another program, is moved aside to "prefs.sqlite3.damaged-<UTC time>" (with its -wal
    /// and -shm) with an error line, and a fresh file is used: that still returns true. When the file is
    /// intact on its own and only its -wal does not fit, the -wal alone is moved aside.
    bool Open(const std::string& folder);
    /// Before Open(): keep every committed change in the database file itself (a
    /// rollback journal instead of the write-ahead log), for a folder that is copied
    /// elsewhere file by file after each commit (the browser's IndexedDB).
    void SetWholeFileJournal(bool whole) { wholeFileJournal_ = whole; }
    /// Before Open(): another copy of the game holds the progress by a lock this
    /// store cannot see (a browser lock between tabs). Open() then shows the stored
    /// progress and saves nothing, as when the folder's own lock is held.
    void SetLockedElsewhere(bool locked) { lockedElsewhere_ = locked; }
    /// Runs after every commit that wrote to the file (not after a failed one).
    void SetAfterCommit(std::function<void()> afterCommit) { afterCommit_ = std::move(afterCommit); }

    /// Starts an empty store that lives only in memory (nothing is ever written).
    void OpenInMemory();
    /// Commits pending changes, closes the file and empties the store.
    void Close();

    /// True while the values are backed by a database file.
    bool IsPersistent() const { return db_ != nullptr; }
    /// True while changes reach the disk: backed by a file and the last commit, if
    /// any failed, has since succeeded.
    bool SavesProgress() const { return db_ != nullptr && !commitFailing_; }
    /// The open database file, or empty when the store is in memory.
    const std::string& FilePath() const { return path_; }

    /// The stored value, or `defaultValue` when the key is missing or holds
    /// another type (a float key read with GetInt gives the default).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// The stored number when it lies in [minValue, maxValue]. A value outside that
    /// range, not a number or of another type (an int is taken as a float) counts as
    /// missing: the default, after one warning naming the key.
    int GetInt(const std::string& key, int minValue, int maxValue, int defaultValue) const;
    float GetFloat(const std::string& key, float minValue, float maxValue, float defaultValue) const;

    /// Sets a value, replacing any value of any type under the key. Seen at once by
    /// the getters; written to disk by the next Commit().
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    /// Every key with its value as the getters see it, sorted by key.
    std::vector<std::pair<std::string, Value>> Entries() const;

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

    /// Waits until every commit so far is in the database file and flushed to the
    /// disk (at once where the commit flushes by itself).
    void WaitFlushed();

private:
    enum class OpenResult { Ok, Damaged, Unusable };
    class Flusher;
    enum class LockResult { Held, HeldElsewhere, Failed };

    void Store(const std::string& key, Value value);
    void Refuse(const std::string& key, const Value& value, const std::string& range,
                const std::string& fallback) const;
    OpenResult TryOpen(std::string& reason);
    OpenResult Load(std::string& reason);
    bool MoveAside(const std::string& reason);
    bool TryWithoutJournal(const std::string& reason);
    OpenResult IsOwnFile(std::string& reason);
    void LoadReadOnly();
    LockResult TakeLock(const std::string& folder, std::string& problem);
    void ReleaseLock();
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
    int lockFd_ = -1;
    std::unique_ptr<Flusher> flusher_;  // while the write-ahead log is in use

    std::unordered_map<std::string, Value> cache_;
    // Changes since the last commit: a value to write, or nullopt to delete the key.
    std::unordered_map<std::string, std::optional<Value>> pending_;
    bool deleteAllPending_ = false;
    // Keys whose stored value was refused once: warned about once a session.
    mutable std::unordered_set<std::string> refusedKeys_;
    // Only the first failure of a run of failed commits is logged, not every frame.
    bool commitFailing_ = false;
    bool wholeFileJournal_ = false;
    bool lockedElsewhere_ = false;
    std::function<void()> afterCommit_;
};

}  // namespace Engine
