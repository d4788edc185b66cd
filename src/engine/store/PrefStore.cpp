/*
 * Keeps typed values by key in memory and copies each change to an SQLite file. Reads are answered
 * from mirror_ alone; a change goes to mirror_ first and then to its row, and a key whose row
 * could not be written waits in unsaved_ until a later change or the destructor retries it. Open
 * checks a file before altering it: a damaged one is moved aside and replaced, one that cannot be
 * written is read with changes kept in memory, and otherwise an empty memory store takes over.
 * saveProblem_ carries the reason why changes are not reaching the file.
 */
#include "engine/store/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>

#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks the database as ours ("FFPR"); a database with another id belongs to another program.
constexpr int kApplicationId = 0x46465052;
// Layout of the prefs table. A file with a higher number was written by a newer game.
constexpr int kFormatVersion = 1;

// The value column has no declared type, so SQLite keeps each value in the form it was bound,
// which LoadMirror compares with the type number. The column names and their order must agree with
// the "key,type,value," test in OpenDatabase.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Never hand SQLite a null pointer for an empty text: it would store NULL.
const char* TextData(std::string_view s) {
    return s.data() ? s.data() : "";
}

bool IsDamageCode(int rc) {
    // The low byte of an extended result code is the primary code. SQLITE_CORRUPT_INDEX, for
    // example, is 779, and 779 & 0xff gives 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs one statement that returns at most one value, as text. Returns the SQLite result code.
int QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    result.clear();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // The text belongs to the statement and dies with sqlite3_finalize, so it is copied here.
        // A NULL value leaves the result empty, as does a statement without a row.
        if (text) result.assign(reinterpret_cast<const char*>(text));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Reads the first bytes of an existing file; false when the file is not an SQLite database.
// An empty file is a valid (empty) database.
bool LooksLikeDatabase(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec || size == 0) return true;                      // Let SQLite judge what it cannot read.
    static constexpr char kMagic[16] = "SQLite format 3";  // with its terminating zero
    char head[16] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    in.read(head, sizeof head);
    // A file of 1 to 15 bytes fails on gcount, before its bytes are compared.
    return in.gcount() == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0;
}

// The first finding of an integrity check and how many more there are, on one line. SQLite
// gives every finding on a line of its own, after a "*** in database main ***" heading.
std::string FirstFinding(std::string_view report) {
    // The heading and empty lines are dropped, so "*** in database main ***", "A" and "B" on three
    // lines give "A (and 1 more problems)".
    std::vector<std::string_view> findings;
    while (!report.empty()) {
        std::size_t end = report.find('\n');
        std::string_view line = report.substr(0, end);
        if (!line.empty() && !line.starts_with("*** ")) findings.push_back(line);
        report = end == std::string_view::npos ? std::string_view{} : report.substr(end + 1);
    }
    if (findings.empty()) return "unknown damage";
    if (findings.size() == 1) return std::string(findings[0]);
    return fmt::format("{} (and {} more problems)", findings[0], findings.size() - 1);
}

std::string SaveProblemText(const fs::path& file, std::string_view why) {
    return fmt::format("cannot save to {}: {}", file.string(), why);
}

// The path of a file as the path part of an SQLite "file:" URI.
std::string UriPath(const fs::path& file) {
    std::string out;
    for (char c : file.string()) {
        // In a URI '?' starts the parameters, '#' the fragment and '%' an escape, so a name
        // holding them would be cut short or altered. "a?b#c" becomes "a%3Fb%23c".
        if (c == '%' || c == '?' || c == '#')
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    // += appends without a separator, so "profile.db" and "-wal" give "profile.db-wal"; /= would
    // make a file inside a folder.
    p += std::string(suffix);
    return p;
}

// Local time to the second, so two calls within one second give the same text. MoveAside adds a
// number for that case.
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames the database file and its -wal/-shm companions to a free "<name>.damaged-<time>"
// name. Returns the new name of the database file, or an empty path (with `error` set) when
// nothing could be moved; on a partial failure the companions are put back.
fs::path MoveAside(const fs::path& file, std::string& error) {
    std::error_code ec;
    const std::string base = ".damaged-" + TimeStamp();
    fs::path target;
    // The first candidate has no number, the next ones end in "-2" up to "-999". All three names
    // must be free, because rename silently replaces an existing file. symlink_status does not
    // follow links, so a dangling link counts as taken too.
    for (int n = 1; n < 1000; ++n) {
        std::string suffix = n == 1 ? base : base + "-" + std::to_string(n);
        fs::path candidate = WithSuffix(file, suffix);
        if (!fs::exists(fs::symlink_status(candidate, ec)) &&
            !fs::exists(fs::symlink_status(WithSuffix(candidate, "-wal"), ec)) &&
            !fs::exists(fs::symlink_status(WithSuffix(candidate, "-shm"), ec))) {
            target = candidate;
            break;
        }
    }
    if (target.empty()) {
        error = "no free name to move it to";
        return {};
    }
    // Companions first: a stale -wal left at the original path would be replayed into the
    // fresh database.
    std::vector<std::pair<fs::path, fs::path>> moved;
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(file, companion);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::path to = WithSuffix(target, companion);
        fs::rename(from, to, ec);
        if (ec) {
            // The message is taken before the renames back, which overwrite ec.
            error = ec.message();
            for (auto& [a, b] : moved)
                fs::rename(b, a, ec);
            return {};
        }
        moved.emplace_back(from, to);
    }
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        for (auto& [a, b] : moved)
            fs::rename(b, a, ec);
        return {};
    }
    return target;
}

}  // namespace

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    // Reached when the value is none of the enumerators, as a number cast to PrefType can be.
    return "?";
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
    return std::unique_ptr<PrefStore>(new PrefStore());
}

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& file) {
    return Open(file, Options{});
}

// The result starts empty and holds nothing of the file. With saveProblem_ set, a store that is
// not persistent reports false from its setters and deletes, although its mirror takes the change.
std::unique_ptr<PrefStore> PrefStore::Fallback(const fs::path& file, std::string_view why) {
    auto store = InMemory();
    store->saveProblem_ = SaveProblemText(file, why);
    return store;
}

// Each path returns a store, never null; callers learn of trouble from the log and saveProblem_. A
// damaged file gets one second try, with a fresh file at the old path.
std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& file, Options options) {
    const std::string name = file.string();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Errorf(
            "cannot create the folder of the saved data file {} ({}); this session's progress "
            "is kept in memory only and will not be saved",
            name, ec.message());
        return Fallback(file, "cannot create its folder, " + ec.message());
    }

    std::unique_ptr<PrefStore> store(new PrefStore());
    std::string why;
    OpenResult result = store->OpenDatabase(file, options, Access::ReadWrite, why);
    if (result == OpenResult::Damaged) {
        // The connection is closed before its files are renamed. Each failure in OpenDatabase
        // happens while checkpoint on close is still switched off, so a -wal log stays as it is
        // and moves along with its database.
        store->CloseDatabase();
        std::string moveError;
        fs::path aside = MoveAside(file, moveError);
        if (aside.empty()) {
            Log::Errorf(
                "the saved data file {} cannot be used ({}) and could not be moved aside ({}); "
                "it is left as it is and this session's progress is kept in memory only",
                name, why, moveError);
            return Fallback(file, why);
        }
        Log::Warningf(
            "the saved data file {} cannot be used ({}); it was moved to {} and a fresh one was "
            "started",
            name, why, aside.string());
        store.reset(new PrefStore());
        result = store->OpenDatabase(file, options, Access::ReadWrite, why);
    }
    if (result == OpenResult::Failed && fs::is_regular_file(file, ec)) {
        // A file that cannot be written may still be read: the game plays with the saved
        // profile and keeps its changes in memory.
        const bool folderWritable =
            !file.has_parent_path() || access(file.parent_path().c_str(), W_OK) == 0;
        std::string reason = !folderWritable                   ? "its folder is read-only"
                             : access(file.c_str(), W_OK) != 0 ? "the file is read-only"
                                                               : why;
        if (auto reader = OpenReadOnly(file, options)) {
            reader->saveProblem_ = SaveProblemText(file, reason);
            Log::Errorf(
                "{}; the saved profile is read and this session's changes are kept in memory only",
                reader->saveProblem_);
            return reader;
        }
    }
    switch (result) {
        case OpenResult::Ok:
            return store;
        // Neither moved aside nor opened for reading: the player may go back to the newer game,
        // whose file must stay as it was.
        case OpenResult::Newer:
            Log::Errorf(
                "the saved data file {} was written by a newer version of the game ({}); it is "
                "left untouched and this session's progress is kept in memory only",
                name, why);
            why = "it was written by a newer version of the game, " + why;
            break;
        // Damaged here can only be the verdict on the second attempt, since the first one was
        // either replaced or answered with Fallback above.
        case OpenResult::Damaged:
        case OpenResult::Failed:
            Log::Errorf(
                "cannot open the saved data file {} ({}); this session's progress is kept in "
                "memory only and will not be saved",
                name, why);
            break;
    }
    store->CloseDatabase();
    return Fallback(file, why);
}

// Tries a plain read-only open, then either an immutable open or a private copy, depending on
// whether a log holds data. Returns null when none of them works, and Open then falls back to an
// empty store.
std::unique_ptr<PrefStore> PrefStore::OpenReadOnly(const fs::path& file, const Options& options) {
    std::unique_ptr<PrefStore> reader(new PrefStore());
    std::string why;
    if (reader->OpenDatabase(file, options, Access::ReadOnly, why) == OpenResult::Ok) return reader;
    // A WAL database is read through its -shm index, which a read-only folder cannot hold when
    // the game left none. After a clean close the file holds every value: read it as
    // immutable. A -wal log left beside it holds the last values: replay it in a private copy.
    std::error_code ec;
    const fs::path wal = WithSuffix(file, "-wal");
    // On error file_size returns the largest value of its type, which is above zero, so ec must be
    // looked at as well. A missing or empty log leads to the immutable open.
    if (!(fs::file_size(wal, ec) > 0 && !ec)) {
        // A failed OpenDatabase may leave its connection open, so the next try starts with a new
        // store and the old one is closed by its destructor.
        reader.reset(new PrefStore());
        if (reader->OpenDatabase(file, options, Access::Immutable, why) == OpenResult::Ok)
            return reader;
        return nullptr;
    }
    std::string folder = (fs::temp_directory_path(ec) / "frostfire-profile-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place, so folder holds the name of the
    // new directory afterwards. The directory is open to its owner alone.
    if (ec || !mkdtemp(folder.data())) return nullptr;
    const fs::path copy = fs::path(folder) / "profile.db";
    std::unique_ptr<PrefStore> result;
    // The copied log must carry the copy's own name plus "-wal", because SQLite finds a log by the
    // name of its database.
    if (fs::copy_file(file, copy, ec) && fs::copy_file(wal, WithSuffix(copy, "-wal"), ec)) {
        reader.reset(new PrefStore());
        if (reader->OpenDatabase(copy, options, Access::ReadOnly, why) == OpenResult::Ok) {
            // The values are already in mirror_, which CloseDatabase leaves alone. The connection
            // has to go before the folder is deleted, and path_, which closing clears, is set to
            // the real file so that it does not name the temporary copy.
            reader->CloseDatabase();
            reader->path_ = file;
            result = std::move(reader);
        }
    }
    fs::remove_all(folder, ec);
    return result;
}

// On Ok the mirror is filled and path_ set; writable_ and the prepared statements are set for
// ReadWrite only. On another result `why` holds the reason and db_ may still be open, so the
// caller must close or drop the store. The order is check, load, then write: nothing is changed in
// a file that has not passed.
PrefStore::OpenResult PrefStore::OpenDatabase(const fs::path& file, const Options& options,
                                              Access mode, std::string& why) {
    std::error_code ec;
    auto status = fs::status(file, ec);
    // status follows links, so a link to a regular file is accepted. A missing file goes on to
    // SQLite, which creates it for ReadWrite and reports an error in the other modes.
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) {
            why = "it is not a regular file";
            return OpenResult::Failed;
        }
        if (!LooksLikeDatabase(file)) {
            why = "it is not a database";
            return OpenResult::Damaged;
        }
    }

    // sqlite3_errmsg describes the latest call on db_, so this must run before another SQLite call
    // replaces the message.
    auto fail = [&](int rc, std::string_view what) {
        why = fmt::format("{}: {}", what, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };

    const bool writable = mode == Access::ReadWrite;
    int rc = SQLITE_OK;
    if (writable) {
        // NOMUTEX leaves out SQLite's own locking of the connection, and the store adds none, so
        // two threads must not use one store at the same time.
        rc = sqlite3_open_v2(file.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    } else {
        // A URI, so that the immutable flag can be given.
        std::string name =
            "file:" + UriPath(file) + (mode == Access::Immutable ? "?immutable=1" : "");
        rc = sqlite3_open_v2(name.c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    // SQLite may report success after opening a file for reading when writing was refused, so the
    // connection is asked what it got.
    if (writable && sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        return OpenResult::Failed;
    }

    // Until the file has passed its checks, closing must not checkpoint: that would write the
    // log into a damaged file (or a newer game's file) and delete the log.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Checks first, reading only: a file that fails them is kept as it was.
    std::string text;
    rc = QueryText(db_, "PRAGMA integrity_check", text);
    if (rc != SQLITE_OK) return fail(rc, "integrity check");
    if (text != "ok") {
        why = "integrity check: " + FirstFinding(text);
        return OpenResult::Damaged;
    }

    std::string appId, version, objects;
    if ((rc = QueryText(db_, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryText(db_, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryText(db_, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK)
        return fail(rc, "schema");

    // An empty file and a database with no objects and both numbers at 0 count as fresh. One with
    // tables but application id 0 does not: "0" differs from "1179013202", our id in decimal, and
    // it is rejected as another program's.
    const bool fresh = objects == "0" && appId == "0" && version == "0";
    if (!fresh) {
        if (appId != std::to_string(kApplicationId)) {
            why = fmt::format("it is another program's database, application id {}", appId);
            return OpenResult::Damaged;
        }
        // This test must precede the one for inequality. Format 2 is Newer and stays in place,
        // while format 0 falls through to Damaged and is moved aside.
        if (std::atoi(version.c_str()) > kFormatVersion) {
            why = fmt::format("format {}, this game reads format {}", version, kFormatVersion);
            return OpenResult::Newer;
        }
        if (version != std::to_string(kFormatVersion)) {
            why = fmt::format("unknown format {}", version);
            return OpenResult::Damaged;
        }
        sqlite3_stmt* info = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1,
                                &info, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "schema");
        std::string columns;
        // A missing table yields no rows and so an empty list, which fails the comparison just as
        // an extra or renamed column does.
        while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
            const unsigned char* col = sqlite3_column_text(info, 0);
            columns += col ? reinterpret_cast<const char*>(col) : "";
            columns += ',';
        }
        sqlite3_finalize(info);
        if (rc != SQLITE_DONE) return fail(rc, "schema");
        if (columns != "key,type,value,") {
            why = "its table of values is missing or has other columns";
            return OpenResult::Damaged;
        }
    }

    mirror_.clear();
    // A fresh database has no prefs table yet, so selecting from it would fail.
    if (!fresh && (rc = LoadMirror(file)) != SQLITE_OK) return fail(rc, "read");
    if (!writable) {
        path_ = file;
        return OpenResult::Ok;
    }

    rc = QueryText(db_, "PRAGMA journal_mode=WAL", text);
    if (rc != SQLITE_OK) return fail(rc, "journal mode");
    if (text != "wal")
        Log::Warningf("the saved data file {} cannot use write-ahead logging (mode {})",
                      file.string(), text);
    // With write-ahead logging this syncs at checkpoints and not at each commit: a power cut may
    // lose the latest changes but does not damage the file. The setting is not stored in the file,
    // so each open makes it again.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");

    // SQLite may open a file for writing that it cannot write to (a read-only log beside it):
    // take the write lock once to know. A lock held elsewhere is no answer; writes retry then.
    sqlite3_busy_timeout(db_, 0);
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    if ((rc & 0xff) == SQLITE_READONLY) {
        why = "the file is read-only";
        return OpenResult::Failed;
    }

    if (fresh) {
        // One transaction, so that table, id and format appear together. A table left behind with
        // id 0 would be taken for another program's database at the next start.
        std::string create = fmt::format(
            "BEGIN IMMEDIATE; {}; PRAGMA application_id={}; PRAGMA user_version={}; COMMIT",
            kCreateSchema, kApplicationId, kFormatVersion);
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // The message is built before ROLLBACK, which would replace it.
            OpenResult r = fail(rc, "create");
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return r;
        }
    }

    // Prepared once and reused by each write until CloseDatabase. The chain stops at the first
    // failure, so rc belongs to the statement that failed.
    if ((rc = sqlite3_prepare_v3(
             db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
             SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1,
                                 SQLITE_PREPARE_PERSISTENT, &erase_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT,
                                 &eraseAll_, nullptr)) != SQLITE_OK)
        return fail(rc, "prepare");

    // The file has passed and is ours, so closing may again fold the log into it. Each failing
    // return lies above this line.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    path_ = file;
    writable_ = true;
    return OpenResult::Ok;
}

// Reads every row into the mirror. Rows that do not hold a value of their type are left in
// the file and skipped with a warning. Returns the SQLite result code.
int PrefStore::LoadMirror(const fs::path& file) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const void* keyBytes = sqlite3_column_blob(select, 0);
        // The length is given explicitly, so a key with a zero byte inside is read whole. SQLite
        // returns a null pointer for an empty value, which must not reach the string constructor.
        std::string key(keyBytes ? static_cast<const char*>(keyBytes) : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_int(select, 1);
        const int storage = sqlite3_column_type(select, 2);
        std::optional<PrefValue> value;
        if (type == static_cast<int>(PrefType::Int) && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            // A stored 3000000000 does not fit 32 bits; it is reported and skipped, where a plain
            // cast would yield a different number.
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max())
                value = static_cast<std::int32_t>(v);
        } else if (type == static_cast<int>(PrefType::Float)) {
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
                value = static_cast<float>(sqlite3_column_double(select, 2));
            else if (storage == SQLITE_NULL)
                value = std::numeric_limits<float>::quiet_NaN();
        } else if (type == static_cast<int>(PrefType::String) &&
                   (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            const void* bytes = sqlite3_column_blob(select, 2);
            value = std::string(bytes ? static_cast<const char*>(bytes) : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
        }
        if (value) {
            mirror_.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::Warningf(
                "the saved data file {} holds an unreadable value under the key \"{}\" (type {}); "
                "it is ignored",
                file.string(), key, type);
        }
    }
    sqlite3_finalize(select);
    // The loop also ends on an error. The rows read so far are dropped, so that a partly read
    // profile is never taken for a whole one.
    if (rc != SQLITE_DONE) {
        mirror_.clear();
        return rc;
    }
    return SQLITE_OK;
}

// Statements go first, because sqlite3_close refuses while some are open. The null pointers make a
// second call, such as the destructor's after an explicit close, do nothing. The mirror keeps its
// values.
void PrefStore::CloseDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    upsert_ = erase_ = eraseAll_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    writable_ = false;
    path_.clear();
}

PrefStore::~PrefStore() {
    // The last attempt must come before CloseDatabase, which drops the statements and the path.
    // The count in the message is taken after the attempt, so it tells what is still missing.
    if (persistent() && UnsavedCount() > 0 && !FlushUnsaved())
        Log::Errorf("{} changed values could not be saved to {}", UnsavedCount(), path_.string());
    CloseDatabase();
}

std::size_t PrefStore::UnsavedCount() const {
    // After a failed DeleteAll each value has to be rewritten and the deletion itself counts as
    // one: 3 values give 4. An empty mirror still gives 1, so the destructor does retry.
    return unsavedDeleteAll_ ? mirror_.size() + 1 : unsaved_.size();
}

int PrefStore::GetInt(std::string_view key, int def) const {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return def;
    // A value of another type is not converted: a key stored as a float gives def here. GetFloat
    // and GetString treat foreign types in the same way.
    const std::int32_t* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    auto it = mirror_.find(key);
    if (it != mirror_.end())
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

std::optional<PrefValue> PrefStore::Get(std::string_view key) const {
    auto it = mirror_.find(key);
    if (it == mirror_.end()) return std::nullopt;
    return it->second;
}

bool PrefStore::HasKey(std::string_view key) const {
    return mirror_.find(key) != mirror_.end();
}

bool PrefStore::SetInt(std::string_view key, int value) {
    // The indexes 0, 1 and 2 are what WriteRow stores as the type number. Reordering the
    // alternatives of PrefValue would change the meaning of existing files.
    return Store(key, PrefValue(std::in_place_index<0>, value));
}
bool PrefStore::SetFloat(std::string_view key, float value) {
    return Store(key, PrefValue(std::in_place_index<1>, value));
}
bool PrefStore::SetString(std::string_view key, std::string_view value) {
    return Store(key, PrefValue(std::in_place_index<2>, value));
}
bool PrefStore::Set(std::string_view key, PrefValue value) {
    return Store(key, std::move(value));
}

// The mirror changes before the file, so a failed write still leaves the new value readable. False
// means the value is not in the file, not that it was rejected.
bool PrefStore::Store(std::string_view key, PrefValue&& value) {
    auto it = mirror_.find(key);
    if (it == mirror_.end())
        it = mirror_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (!persistent()) return saveProblem_.empty();
    // Older failures are retried first. The outcome is not needed here, since this key is written
    // on its own below and a failure there is noted.
    if (!unsaved_.empty() || unsavedDeleteAll_) FlushUnsaved();
    if (!WriteRow(it->first, it->second)) {
        NoteFailure("save", key);
        return false;
    }
    if (!unsaved_.empty()) {
        // The key may have failed before; the row just written holds its current value, so the
        // retry is no longer due.
        auto u = unsaved_.find(key);
        if (u != unsaved_.end()) unsaved_.erase(u);
    }
    return true;
}

bool PrefStore::DeleteKey(std::string_view key) {
    auto it = mirror_.find(key);
    if (it != mirror_.end()) mirror_.erase(it);
    if (!persistent()) return saveProblem_.empty();
    if (!unsaved_.empty() || unsavedDeleteAll_) FlushUnsaved();
    // Runs even when the mirror lacks the key, as the file may hold a row that LoadMirror skipped
    // as unreadable. Deleting a row that does not exist counts as success.
    if (!DeleteRow(key)) {
        NoteFailure("delete", key);
        return false;
    }
    auto u = unsaved_.find(key);
    if (u != unsaved_.end()) unsaved_.erase(u);
    return true;
}

bool PrefStore::DeleteAll() {
    mirror_.clear();
    // Single retries lose their point, since the deletion covers their keys. If it fails,
    // unsavedDeleteAll_ stands for all of them.
    unsaved_.clear();
    if (!persistent()) return saveProblem_.empty();
    int rc = sqlite3_step(eraseAll_);
    sqlite3_reset(eraseAll_);
    if (rc == SQLITE_DONE) {
        unsavedDeleteAll_ = false;
        saveProblem_.clear();
        return true;
    }
    unsavedDeleteAll_ = true;
    saveProblem_ = SaveProblemText(path_, sqlite3_errmsg(db_));
    Log::Errorf("cannot delete the saved values in {}: {}; will retry", path_.string(),
                sqlite3_errmsg(db_));
    return false;
}

// Gives up the retries but not the values: the mirror may then differ from the file, and the
// destructor finds nothing to flush.
void PrefStore::ForgetUnsaved() {
    unsaved_.clear();
    unsavedDeleteAll_ = false;
}

std::vector<PrefStore::Entry> PrefStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(mirror_.size());
    for (const auto& [key, value] : mirror_)
        out.push_back({key, value});
    // Sorted by bytes, so "B" comes before "a", and the result does not depend on the order inside
    // the map.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

bool PrefStore::WriteRow(std::string_view key, const PrefValue& value) {
    // SQLITE_STATIC means SQLite does not copy the bytes, so key and value must live until the
    // step below is done. Bindings outlast the reset, but each call binds all three again before
    // stepping.
    sqlite3_bind_text(upsert_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    switch (TypeOf(value)) {
        case PrefType::Int:
            sqlite3_bind_int(upsert_, 3, std::get<0>(value));
            break;
        case PrefType::Float:
            // Each finite float fits a double exactly, so the cast back in LoadMirror gives the
            // same number.
            sqlite3_bind_double(upsert_, 3, static_cast<double>(std::get<1>(value)));
            break;
        case PrefType::String: {
            const std::string& s = std::get<2>(value);
            sqlite3_bind_text(upsert_, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
            break;
        }
    }
    int rc = sqlite3_step(upsert_);
    // Without the reset the statement could not be bound again, and it could keep its lock on the
    // database. The result of the step is kept in rc.
    sqlite3_reset(upsert_);
    return rc == SQLITE_DONE;
}

bool PrefStore::DeleteRow(std::string_view key) {
    sqlite3_bind_text(erase_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(erase_);
    sqlite3_reset(erase_);
    return rc == SQLITE_DONE;
}

// Call it right after the failed write, while sqlite3_errmsg still tells of it. Just the key is
// remembered; FlushUnsaved takes the value from the mirror, so several failed changes to one key
// end in a single write of the latest.
void PrefStore::NoteFailure(std::string_view what, std::string_view key) {
    Log::Errorf(
        "cannot {} the value \"{}\" in {}: {}; the game keeps the new value and will retry "
        "saving it",
        what, key, path_.string(), sqlite3_errmsg(db_));
    saveProblem_ = SaveProblemText(path_, sqlite3_errmsg(db_));
    if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
}

// Writes what the mirror holds for every unsaved key; stops at the first failure (a held lock
// would otherwise make every key wait for the busy timeout).
bool PrefStore::FlushUnsaved() {
    std::size_t saved = 0;
    if (unsavedDeleteAll_) {
        // Replace everything by the mirror, atomically.
        bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok) {
            int rc = sqlite3_step(eraseAll_);
            sqlite3_reset(eraseAll_);
            ok = rc == SQLITE_DONE;
            for (auto it = mirror_.begin(); ok && it != mirror_.end(); ++it)
                ok = WriteRow(it->first, it->second);
            ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            // The rollback brings the old rows back, so the file holds either all of the old
            // values or all of the new ones.
            if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        if (!ok) return false;
        saved = mirror_.size();
        unsavedDeleteAll_ = false;
        // The mirror has just been written whole, and keys deleted from it are gone with the old
        // rows, so no single retry remains.
        unsaved_.clear();
    }
    while (!unsaved_.empty()) {
        auto u = unsaved_.begin();
        auto m = mirror_.find(*u);
        // A key no longer in the mirror was deleted after or by the failed change, so its row is
        // removed; otherwise the current value is written.
        bool ok = m == mirror_.end() ? DeleteRow(*u) : WriteRow(m->first, m->second);
        if (!ok) break;
        // Removed only after its write succeeded, so on a failure this key and the remaining ones
        // wait for the next attempt.
        unsaved_.erase(u);
        ++saved;
    }
    if (saved > 0)
        Log::Infof("saved {} values that could not be saved earlier to {}", saved, path_.string());
    // The problem is over once nothing is waiting; after a partial success the text stays.
    if (unsaved_.empty()) saveProblem_.clear();
    return unsaved_.empty();
}

}  // namespace engine
