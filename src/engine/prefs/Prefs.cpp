#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/BitCast.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The kind column records which setter wrote a row, so a float read as an int is
// a mismatch however SQLite chose to keep the number.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// Declared without a type so SQLite stores each value as bound, converting nothing.
constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// How long a commit waits for another process holding the file before it fails
// and leaves the changes for the next frame.
constexpr int kBusyTimeoutMs = 100;

bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    text += " (code " + std::to_string(rc) + ")";
    return text;
}

// One-off statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// True while there is a row; check Failed() once it returns false.
    bool Step() {
        if (rc_ != SQLITE_OK && rc_ != SQLITE_ROW) {
            return false;
        }
        rc_ = sqlite3_step(stmt_);
        return rc_ == SQLITE_ROW;
    }
    bool Failed() const { return rc_ != SQLITE_OK && rc_ != SQLITE_ROW && rc_ != SQLITE_DONE; }
    int Code() const { return rc_; }
    std::string Error() const { return ErrorText(db_, rc_); }
    sqlite3_stmt* Get() const { return stmt_; }

    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        const int bytes = sqlite3_column_bytes(stmt_, column);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Runs a statement to its end; returns the SQLite code of the first failure, or SQLITE_OK.
int RunToEnd(sqlite3* db, const char* sql, std::string& error) {
    Statement st(db, sql);
    while (st.Step()) {
    }
    if (st.Failed()) {
        error = st.Error();
        return st.Code();
    }
    return SQLITE_OK;
}

// Steps a prepared statement once and resets it for the next use.
int StepAndReset(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        rc = SQLITE_DONE;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) {
        return false;
    }
    // Bitwise for floats, so -0.0 replaces 0.0 and a NaN is simply rewritten.
    if (const float* fa = std::get_if<float>(&a)) {
        return BitCast<std::uint32_t>(*fa) == BitCast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// `base`, or `base` with "-2", "-3"... when a file of that name is already there.
std::string UnusedName(const std::string& base) {
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::is_symlink(name, ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

void Finalize(sqlite3_stmt*& stmt) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
}

}  // namespace

// Moves what the commits wrote to the write-ahead log into the database file and
// flushes both to the disk, after each commit, on a thread and connection of its
// own. A crash of the game loses nothing meanwhile: the log is written already.
#if !defined(__EMSCRIPTEN__)
namespace {

// Held by a flusher while SQLite works for it, and across a fork: a child forked
// mid-checkpoint would find SQLite's own locks held by a thread it does not have.
std::mutex& Checkpointing() {
    static std::mutex mutex;
    static std::once_flag hooked;
    std::call_once(
        hooked, [] { pthread_atfork([] { mutex.lock(); }, [] { mutex.unlock(); }, [] { mutex.unlock(); }); });
    return mutex;
}

}  // namespace
#endif

class Prefs::Flusher {
public:
    explicit Flusher(const std::string& path) {
#if !defined(__EMSCRIPTEN__)
        Checkpointing();  // the fork hooks are in place before the thread starts
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return;
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // A connection knows the file keeps a log only once it has read it.
        std::string error;
        if (RunToEnd(db_, "PRAGMA journal_mode=WAL", error) != SQLITE_OK) return;
        thread_ = std::thread([this] { Run(); });
#else
        (void)path;  // no threads: each commit flushes by itself
#endif
    }
    ~Flusher() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        sqlite3_close_v2(db_);
    }
    Flusher(const Flusher&) = delete;
    Flusher& operator=(const Flusher&) = delete;

    bool Running() const { return thread_.joinable(); }
    void Ask() {
        {
            const std::lock_guard lock(mutex_);
            ++asked_;
        }
        wake_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return flushed_ == asked_ || !Running(); });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        bool failing = false;
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || flushed_ != asked_; });
            if (flushed_ == asked_) return;  // stopped, nothing left to flush
            const std::uint64_t target = asked_;
            lock.unlock();
            // Passive: never waits for the game's connection; what it leaves goes
            // with the next commit's flush.
            int rc = SQLITE_OK;
            {
#if !defined(__EMSCRIPTEN__)
                const std::lock_guard busy(Checkpointing());
#endif
                rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            }
            if (rc != SQLITE_OK && rc != SQLITE_BUSY && !failing) {
                Log::Warning(
                    "Prefs: saved changes not flushed to the disk yet ({0}); trying again after the next",
                    ErrorText(db_, rc));
            }
            failing = rc != SQLITE_OK && rc != SQLITE_BUSY;
            lock.lock();
            flushed_ = target;
            done_.notify_all();
        }
    }

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::uint64_t asked_ = 0;
    std::uint64_t flushed_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

Prefs::Prefs() = default;
Prefs::~Prefs() { Close(); }

void Prefs::WaitFlushed() {
    if (flusher_ != nullptr) flusher_->Wait();
}

bool Prefs::Open(const std::string& folder) {
    Close();
    if (folder.empty()) {
        Log::Warning("Prefs: no save folder is known; settings will last only this session");
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Warning("Prefs: cannot use the folder {0} ({1}); settings will last only this session", folder,
                     ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    path_ = (fs::path(folder) / kFileName).string();

    std::string lockProblem;
    switch (TakeLock(folder, lockProblem)) {
        case LockResult::Held: break;
        case LockResult::HeldElsewhere:
            // Another copy of the game writes here: show its progress, never write over it.
            Log::Warning(
                "Prefs: the progress in {0} is in use by another copy of the game; this copy shows it but "
                "saves nothing",
                folder);
            LoadReadOnly();
            path_.clear();
            return false;
        case LockResult::Failed:
            // Without the lock nothing tells a second copy to keep off: fail closed.
            Log::Warning(
                "Prefs: cannot take the lock {0} ({1}); this copy shows the progress but saves nothing: "
                "settings will last only this session",
                (fs::path(folder) / kLockFileName).string(), lockProblem);
            LoadReadOnly();
            path_.clear();
            return false;
    }

    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Damaged && TryWithoutJournal(reason)) {
        return true;
    }
    if (result == OpenResult::Damaged) {
        if (!MoveAside(reason)) {
            path_.clear();
            ReleaseLock();
            return false;
        }
        result = TryOpen(reason);
    }
    if (result != OpenResult::Ok) {
        // What cannot be written may still be read: play shows the stored progress.
        LoadReadOnly();
        Log::Warning("Prefs: cannot write to {0} ({1}); settings will last only this session", path_, reason);
        path_.clear();
        ReleaseLock();
        return false;
    }
    return true;
}

Prefs::LockResult Prefs::TakeLock(const std::string& folder, std::string& problem) {
    // Another tab or process said it holds the save (the browser's lock).
    if (lockedElsewhere_) {
        return LockResult::HeldElsewhere;
    }
    const std::string lockPath = (fs::path(folder) / kLockFileName).string();
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        const int writeError = errno;
        // Another user's lock file, say: a lock on a read-only descriptor holds as well.
        lockFd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (lockFd_ < 0) {
            problem = std::strerror(writeError);
            return LockResult::Failed;
        }
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
        return LockResult::Held;
    }
    const int error = errno;
    ReleaseLock();
    if (error == EWOULDBLOCK) {
        return LockResult::HeldElsewhere;
    }
    problem = std::strerror(error);
    return LockResult::Failed;
}

void Prefs::ReleaseLock() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // closing drops the lock
        lockFd_ = -1;
    }
}

void Prefs::LoadReadOnly() {
    cache_.clear();
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec)) {
        return;
    }
    // Read-only as it stands first; if its journal cannot be opened either (a
    // read-only folder), as an unchanging file.
    const std::string uri = "file:" + path_;
    for (const std::string& name : {uri, uri + "?immutable=1"}) {
        int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::string reason;
        if (rc == SQLITE_OK && IsOwnFile(reason) == OpenResult::Ok && Load(reason) == OpenResult::Ok) {
            CloseDatabase(true);
            return;
        }
        cache_.clear();
        CloseDatabase(true);
    }
}

Prefs::OpenResult Prefs::IsOwnFile(std::string& reason) {
    // Only the prefs table (and what SQLite makes for it) may be there: a file with
    // other tables belongs to another program and is left as it is.
    Statement schema(db_, "SELECT type, name, tbl_name FROM sqlite_master");
    while (schema.Step()) {
        const std::string type = schema.Text(0);
        const std::string name = schema.Text(1);
        const bool ours =
            (type == "table" && name == "prefs") ||
            (type == "index" && schema.Text(2) == "prefs" && name.starts_with("sqlite_autoindex_"));
        if (!ours) {
            reason = "it holds the " + type + " \"" + name + "\" of another program";
            return OpenResult::Damaged;
        }
    }
    if (schema.Failed()) {
        reason = schema.Error();
        return IsDamageCode(schema.Code()) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    Statement columns(db_, "SELECT name FROM pragma_table_info('prefs')");
    std::string names;
    while (columns.Step()) {
        names += columns.Text(0) + ",";
    }
    if (columns.Failed()) {
        reason = columns.Error();
        return IsDamageCode(columns.Code()) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    if (!names.empty() && names != "key,kind,value,") {
        reason = "its prefs table has the columns " + names.substr(0, names.size() - 1);
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

void Prefs::OpenInMemory() { Close(); }

void Prefs::Close() {
    if (db_ != nullptr && HasPendingChanges() && !WriteChanges()) {
        Log::Error("Prefs: the last changes could not be saved to {0}", path_);
    }
    CloseDatabase(false);
    ReleaseLock();
    path_.clear();
    cache_.clear();
    refusedKeys_.clear();
    pending_.clear();
    deleteAllPending_ = false;
    commitFailing_ = false;
}

void Prefs::CloseDatabase(bool keepFiles) {
    // Its connection goes first, so the game's, the last one, folds the log in,
    // flushed.
    if (flusher_ != nullptr) {
        flusher_.reset();
        std::string ignored;
        RunToEnd(db_, "PRAGMA synchronous=FULL", ignored);
    }
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        Finalize(*stmt);
    }
    if (db_ == nullptr) {
        return;
    }
    // A damaged file must reach its new name as it was: no checkpoint into it and
    // no deleting its -wal on the way out.
    if (keepFiles) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    // close_v2 frees the handle even if a statement is still alive somewhere.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

Prefs::OpenResult Prefs::TryOpen(std::string& reason) {
    cache_.clear();
    const OpenResult damaged = OpenResult::Damaged;
    const OpenResult unusable = OpenResult::Unusable;
    auto fail = [&](OpenResult result) {
        CloseDatabase(result == damaged);
        return result;
    };

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return fail(IsDamageCode(rc) ? damaged : unusable);
    }
    sqlite3_extended_result_codes(db_, 1);
    // SQLite quietly falls back to read-only when the file is write-protected.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return fail(unusable);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Each check is its own function so its statement is finalized before a close.
    auto quickCheck = [&]() {
        Statement check(db_, "PRAGMA quick_check");
        std::string firstRow;
        int rows = 0;
        while (check.Step()) {
            if (rows++ == 0) {
                firstRow = check.Text(0);
            }
        }
        if (check.Failed()) {
            reason = check.Error();
            return IsDamageCode(check.Code()) ? damaged : unusable;
        }
        if (rows != 1 || firstRow != "ok") {
            reason = "integrity check: " + firstRow;
            return damaged;
        }
        return OpenResult::Ok;
    };
    bool writeAhead = false;
    auto useWriteAheadLog = [&]() {
        if (wholeFileJournal_) {
            // A journal deleted at each commit leaves the whole state in the main file.
            Statement mode(db_, "PRAGMA journal_mode=DELETE");
            mode.Step();
            if (mode.Failed()) {
                reason = mode.Error();
                return IsDamageCode(mode.Code()) ? damaged : unusable;
            }
            return OpenResult::Ok;
        }
        Statement mode(db_, "PRAGMA journal_mode=WAL");
        const bool hasRow = mode.Step();
        if (mode.Failed()) {
            reason = mode.Error();
            return IsDamageCode(mode.Code()) ? damaged : unusable;
        }
        // Some file systems cannot share memory for WAL; the default journal still
        // gives atomic commits, just slower ones.
        writeAhead = hasRow && mode.Text(0) == "wal";
        if (!writeAhead) {
            Log::Warning("Prefs: {0} cannot use a write-ahead log; using the rollback journal", path_);
        }
        return OpenResult::Ok;
    };
    // Whether the file is to be moved aside is decided before anything changes it.
    OpenResult checked = quickCheck();
    if (checked == OpenResult::Ok) {
        checked = IsOwnFile(reason);
    }
    if (checked == OpenResult::Ok) {
        checked = useWriteAheadLog();
    }
    if (checked != OpenResult::Ok) {
        return fail(checked);
    }
    for (const char* sql : {"PRAGMA synchronous=FULL", kCreateTableSql}) {
        rc = RunToEnd(db_, sql, reason);
        if (rc != SQLITE_OK) {
            return fail(IsDamageCode(rc) ? damaged : unusable);
        }
    }

    const struct {
        sqlite3_stmt** Stmt;
        const char* Sql;
    } prepared[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
    };
    for (const auto& p : prepared) {
        rc = sqlite3_prepare_v3(db_, p.Sql, -1, SQLITE_PREPARE_PERSISTENT, p.Stmt, nullptr);
        if (rc != SQLITE_OK) {
            // A "prefs" table of some other shape makes these fail: not our file any more.
            reason = ErrorText(db_, rc);
            return fail(damaged);
        }
    }

    const OpenResult loaded = Load(reason);
    if (loaded != OpenResult::Ok) {
        return fail(loaded);
    }
    if (writeAhead) {
        // A commit then only writes the log; the flusher's thread waits for the disk.
        // Only the flusher moves the log into the file, flushing the log first; a
        // commit flushing nothing cannot damage it (even the log's new header when it
        // starts over, which NORMAL would flush).
        flusher_ = std::make_unique<Flusher>(path_);
        std::string ignored;  // FULL stays: each commit then flushes by itself
        if (!flusher_->Running() || RunToEnd(db_, "PRAGMA synchronous=OFF", ignored) != SQLITE_OK) {
            flusher_.reset();
        } else {
            sqlite3_wal_autocheckpoint(db_, 0);
        }
    }
    return OpenResult::Ok;
}

Prefs::OpenResult Prefs::Load(std::string& reason) {
    Statement rows(db_, "SELECT key, kind, value FROM prefs");
    // Each skipped key with why, so the warning can name them.
    std::vector<std::string> skipped;
    while (rows.Step()) {
        sqlite3_stmt* st = rows.Get();
        std::string key = rows.Text(0);
        const int type = sqlite3_column_type(st, 2);
        const char* why = nullptr;
        switch (static_cast<Kind>(sqlite3_column_int(st, 1))) {
            case Kind::Int: {
                const sqlite3_int64 v = sqlite3_column_int64(st, 2);
                if (type != SQLITE_INTEGER) {
                    why = "not a whole number";
                } else if (v < INT_MIN || v > INT_MAX) {
                    why = "too large";
                } else {
                    cache_[std::move(key)] = static_cast<int>(v);
                }
                break;
            }
            case Kind::Float:
                // SQLite stores a NaN as NULL. A text or blob would read as 0: say so instead.
                if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    why = "not a number";
                } else {
                    cache_[std::move(key)] = type == SQLITE_NULL
                                                 ? std::numeric_limits<float>::quiet_NaN()
                                                 : static_cast<float>(sqlite3_column_double(st, 2));
                }
                break;
            case Kind::String:
                if (type != SQLITE_TEXT) {
                    why = "not a text";
                } else {
                    cache_[std::move(key)] = rows.Text(2);
                }
                break;
            default: why = "of an unknown kind"; break;
        }
        if (why != nullptr) {
            skipped.push_back("\"" + rows.Text(0) + "\" (" + why + ")");
        }
    }
    if (rows.Failed()) {
        reason = rows.Error();
        cache_.clear();
        // Only damage sends the file aside; anything else (an I/O error) leaves it be.
        return IsDamageCode(rows.Code()) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    if (!skipped.empty()) {
        // A few names tell what happened; thousands would only fill the log.
        constexpr std::size_t kNamed = 10;
        std::string names;
        for (std::size_t i = 0; i < std::min(skipped.size(), kNamed); ++i) {
            names += (i > 0 ? ", " : "") + skipped[i];
        }
        if (skipped.size() > kNamed) {
            names += " and " + std::to_string(skipped.size() - kNamed) + " more";
        }
        Log::Warning("Prefs: ignored {0} unreadable values in {1}, reading their defaults: {2}",
                     skipped.size(), path_, names);
    }
    return OpenResult::Ok;
}

bool Prefs::TryWithoutJournal(const std::string& reason) {
    // A -wal that is not this file's (copied in, or left by another program) makes
    // an intact save look damaged: set it aside and try the file on its own first.
    const std::string wal = path_ + "-wal";
    const std::string shm = path_ + "-shm";
    std::error_code ec;
    if (!fs::is_regular_file(wal, ec)) {
        return false;
    }
    const std::string aside = UnusedName(wal + ".damaged-" + UtcStamp());
    fs::rename(wal, aside, ec);
    if (ec) {
        return false;
    }
    // The index of the shared memory belongs to that log; we hold the lock, so no one uses it.
    fs::remove(shm, ec);
    std::string alone;
    if (TryOpen(alone) == OpenResult::Ok) {
        Log::Error("Prefs: {0} did not belong to {1} ({2}); moved it to {3} and kept the save", wal, path_,
                   reason, aside);
        return true;
    }
    // The file itself is damaged: it goes aside together with its own log.
    fs::rename(aside, wal, ec);
    fs::remove(shm, ec);
    return false;
}

bool Prefs::MoveAside(const std::string& reason) {
    const std::string target = UnusedName(path_ + ".damaged-" + UtcStamp());
    std::error_code ec;

    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error(
            "Prefs: {0} is damaged ({1}) and could not be moved aside ({2}); settings will "
            "last only this session",
            path_, reason, ec.message());
        return false;
    }
    // The journal files belong to the damaged file; left here they would be applied
    // to the fresh one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = path_ + suffix;
        if (!fs::exists(from, ec)) {
            continue;
        }
        fs::rename(from, target + suffix, ec);
        if (ec) {
            fs::remove(from, ec);
        }
    }
    Log::Error("Prefs: {0} was damaged ({1}); moved it to {2} and started again with defaults", path_, reason,
               target);
    return true;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        return defaultValue;
    }
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        return defaultValue;
    }
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        return defaultValue;
    }
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

int Prefs::GetInt(const std::string& key, int minValue, int maxValue, int defaultValue) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        return defaultValue;
    }
    const int* v = std::get_if<int>(&it->second);
    if (v != nullptr && *v >= minValue && *v <= maxValue) {
        return *v;
    }
    Refuse(key, it->second, Format("{0} to {1}", minValue, maxValue), std::to_string(defaultValue));
    return defaultValue;
}

float Prefs::GetFloat(const std::string& key, float minValue, float maxValue, float defaultValue) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        return defaultValue;
    }
    float v = std::numeric_limits<float>::quiet_NaN();
    if (const float* f = std::get_if<float>(&it->second)) {
        v = *f;
    } else if (const int* i = std::get_if<int>(&it->second)) {
        v = static_cast<float>(*i);
    }
    // Written so that a NaN fails too.
    if (v >= minValue && v <= maxValue) {
        return v;
    }
    Refuse(key, it->second, Format("{0} to {1}", minValue, maxValue), Format("{0}", defaultValue));
    return defaultValue;
}

void Prefs::Refuse(const std::string& key, const Value& value, const std::string& range,
                   const std::string& fallback) const {
    if (!refusedKeys_.insert(key).second) {
        return;
    }
    std::string shown;
    if (const int* i = std::get_if<int>(&value)) {
        shown = std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
        shown = Format("{0}", *f);
    } else {
        shown = "the text \"" + std::get<std::string>(value) + "\"";
    }
    Log::Warning("Prefs: the saved value of \"{0}\" is {1}, outside {2}; using {3}", key, shown, range,
                 fallback);
}

void Prefs::SetInt(const std::string& key, int value) { Store(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Store(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Store(key, value); }

void Prefs::Store(const std::string& key, Value value) {
    const auto it = cache_.find(key);
    // Setting what is already there (every frame, say) must not cost a write.
    if (it != cache_.end() && SameValue(it->second, value)) {
        return;
    }
    cache_[key] = value;
    pending_[key] = std::move(value);
}

bool Prefs::HasKey(const std::string& key) const { return cache_.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
    if (cache_.erase(key) == 0) {
        return;
    }
    pending_[key] = std::nullopt;
}

void Prefs::DeleteAll() {
    cache_.clear();
    pending_.clear();
    deleteAllPending_ = true;
}

bool Prefs::Commit() {
    if (!HasPendingChanges()) {
        return true;
    }
    if (db_ == nullptr) {
        pending_.clear();
        deleteAllPending_ = false;
        return true;
    }
    if (!WriteChanges()) {
        return false;
    }
    if (flusher_ != nullptr) flusher_->Ask();
    if (commitFailing_) {
        commitFailing_ = false;
        Log::Info("Prefs: saving to {0} works again", path_);
    }
    if (afterCommit_) {
        afterCommit_();
    }
    return true;
}

bool Prefs::WriteChanges() {
    std::string failedStep;
    int rc = StepAndReset(begin_);
    if (rc != SQLITE_DONE) {
        failedStep = "begin";
    }
    if (failedStep.empty() && deleteAllPending_) {
        rc = StepAndReset(eraseAll_);
        if (rc != SQLITE_DONE) {
            failedStep = "delete all";
        }
    }
    for (auto it = pending_.begin(); failedStep.empty() && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        if (!it->second.has_value()) {
            sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            rc = StepAndReset(erase_);
        } else {
            const Value& value = *it->second;
            sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Int));
                sqlite3_bind_int64(upsert_, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Float));
                sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::String));
                sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
            rc = StepAndReset(upsert_);
        }
        if (rc != SQLITE_DONE) {
            failedStep = "write";
        }
    }
    if (failedStep.empty()) {
        rc = StepAndReset(commit_);
        if (rc != SQLITE_DONE) {
            failedStep = "commit";
        }
    }

    if (failedStep.empty()) {
        pending_.clear();
        deleteAllPending_ = false;
        return true;
    }
    const std::string error = ErrorText(db_, rc);
    // Undo the partial transaction so the next frame starts clean; a failed COMMIT
    // may leave it open too.
    if (sqlite3_get_autocommit(db_) == 0) {
        StepAndReset(rollback_);
    }
    if (!commitFailing_) {
        commitFailing_ = true;
        Log::Error(
            "Prefs: could not save settings to {0} ({1} failed: {2}); keeping them to try "
            "again next frame",
            path_, failedStep, error);
    }
    return false;
}

std::vector<std::pair<std::string, Prefs::Value>> Prefs::Entries() const {
    std::vector<std::pair<std::string, Value>> entries(cache_.begin(), cache_.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

bool Prefs::IntegrityCheck() const {
    if (db_ == nullptr) {
        return false;
    }
    Statement check(db_, "PRAGMA integrity_check");
    int rows = 0;
    bool ok = false;
    while (check.Step()) {
        ok = rows++ == 0 && check.Text(0) == "ok";
    }
    return !check.Failed() && rows == 1 && ok;
}

}  // namespace Engine
