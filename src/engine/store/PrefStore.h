#pragma once
// Key/value preference store: the player's saved data.
//
// Values are 32-bit signed integers, 32-bit floats or strings, stored by key. Keys are
// case-sensitive byte strings ("day" and "Day" are two keys).
//
// Storage. One SQLite database file in WAL mode with synchronous=NORMAL. Every write is its own
// committed transaction, so a value survives the process being killed the moment the setter
// returns. A power cut or an operating-system crash may lose the last writes before the next
// WAL checkpoint (the database itself stays consistent). Writing does not block on another
// connection for longer than the busy timeout.
//
// Reads come from an in-memory mirror loaded when the store opens; they never touch the file,
// so a read right after a write always agrees with it, and reads cost a hash lookup.
//
// Reading a key with a getter of another type (GetInt on a float key, ...) returns the
// default, exactly as if the key were absent; HasKey still reports it. Writing a key with a
// setter of another type replaces both its value and its type.
//
// Failures never stop the game:
// - a file that is not a database, fails the integrity check, or holds another program's
//   data is moved aside (renamed to "<name>.damaged-YYYYMMDD-HHMMSS", with its -wal/-shm
//   files renamed alongside; never deleted), one warning line names the file, where it went
//   and why, and a fresh store starts at the original path;
// - a file written by a newer version of the store is left untouched; the session uses an
//   in-memory store (error line);
// - a file that can be read but not written (a read-only file or folder) is opened read-only:
//   its values are read, every change stays in memory for the session, and one error line at
//   open says the file cannot be saved;
// - a file that cannot be opened or created at all (not a regular file, an unwritable folder
//   without a saved file) gives an in-memory store with an error line;
// - a write that fails in SQLite (disk full, lock held too long) logs an error naming the key;
//   the mirror keeps the new value, so the running game stays consistent, and the value is
//   remembered as unsaved: the next write (or closing the store) retries every unsaved value
//   from the mirror in one transaction. UnsavedCount() tells how many are waiting.
// The setters return whether the change was saved; SaveProblem() tells why not, in one line.
//
// The store is used from one thread (the main thread); it does no locking of its own.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefType { Int = 0, Float = 1, String = 2 };

// The value held by a key. The variant's index equals the PrefType.
using PrefValue = std::variant<std::int32_t, float, std::string>;

inline PrefType TypeOf(const PrefValue& v) {
    return static_cast<PrefType>(v.index());
}
// "int", "float" or "string".
std::string_view PrefTypeName(PrefType type);

class PrefStore {
public:
    struct Entry {
        std::string key;
        PrefValue value;
        PrefType type() const { return TypeOf(value); }
    };

    struct Options {
        // How long a write waits for another connection's lock before it fails.
        int busyTimeoutMs = 2000;
    };

    // Opens the store kept in `file`, creating its folders and the file as needed. Never
    // returns null: on failure the result is an in-memory store (see the top of this file).
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file, Options options);
    // A store that lives in memory only, for tests and tools.
    static std::unique_ptr<PrefStore> InMemory();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Typed reads: the stored value, or `def` when the key is absent or holds another type.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    // The value of any type, or nothing when the key is absent.
    std::optional<PrefValue> Get(std::string_view key) const;

    // Every change is made in memory. The result is true when it is also saved: written to
    // the file, or kept in memory by a store made with InMemory(). False when it could not be
    // saved (a failed write, a read-only file, the in-memory fallback of a failed open); the
    // game goes on with the value in memory and SaveProblem() says why.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool Set(std::string_view key, PrefValue value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every entry, sorted by key (byte order).
    std::vector<Entry> Entries() const;
    std::size_t size() const { return mirror_.size(); }

    // The database file the values were read from (also for a read-only store); empty for an
    // in-memory store (including the fallback after a failed open).
    const std::filesystem::path& path() const { return path_; }
    // Changes are written to the file.
    bool persistent() const { return db_ != nullptr && writable_; }
    // Values changed in memory whose write to the file failed and is still to be retried.
    std::size_t UnsavedCount() const;
    // Empty while changes are saved; otherwise one line naming the file and why changes are not
    // saved ("cannot save to FILE: REASON"), from the open or the last failed write.
    const std::string& SaveProblem() const { return saveProblem_; }
    // Stops retrying the values whose write failed: they stay in memory only. For a command
    // that has reported the failure and must not save the change after all.
    void ForgetUnsaved();

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Mirror = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

    PrefStore() = default;
    // The in-memory store that stands in for a file that cannot be used.
    static std::unique_ptr<PrefStore> Fallback(const std::filesystem::path& file,
                                               std::string_view why);

    // Reads a file that cannot be written; null when it cannot be read either.
    static std::unique_ptr<PrefStore> OpenReadOnly(const std::filesystem::path& file,
                                                   const Options& options);

    enum class OpenResult { Ok, Damaged, Newer, Failed };
    enum class Access { ReadWrite, ReadOnly, Immutable };
    OpenResult OpenDatabase(const std::filesystem::path& file, const Options& options, Access mode,
                            std::string& why);
    int LoadMirror(const std::filesystem::path& file);
    void CloseDatabase();

    bool Store(std::string_view key, PrefValue&& value);
    bool WriteRow(std::string_view key, const PrefValue& value);
    bool DeleteRow(std::string_view key);
    void NoteFailure(std::string_view what, std::string_view key);
    bool FlushUnsaved();

    Mirror mirror_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;
    std::string saveProblem_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> unsaved_;
    bool unsavedDeleteAll_ = false;
};

}  // namespace engine
