/*
 * Exercises a typed key-value store kept in a SQLite file, with a memory-only form, and the global
 * accessor that hands out a bound store. Most tests open a store on a path in a temporary folder,
 * change values, close it and open it again, because only a second open shows what reached the
 * disk. Others damage, lock or write-protect the file, or kill the writing process, in between.
 * Results are judged by the values read back, by the bytes and names of the files left in the
 * folder, and by the captured log lines. Closing matters throughout: it ends the store's
 * connection and retries writes that failed.
 */
#include "engine/store/PrefStore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <set>

#include "engine/base/Log.h"
#include "engine/store/Prefs.h"
#include "support/ReadOnlyPath.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefStore;
using engine::PrefType;
using engine::PrefValue;

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is closed on return, so the bytes can be read at once,
// but its state is not checked and it creates no folders: the parent has to exist.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in `dir` whose name starts with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path());
    // Directory order is unspecified. Sorting also puts a file ahead of its companions, since "x"
    // sorts before "x-wal", and callers rely on that to find the main file at index 0.
    std::sort(found.begin(), found.end());
    return found;
}

// Runs SQL on the file through a connection of its own.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    // The message is copied before SQLite's buffer is freed, and the connection is closed before
    // the assertion, which returns from this helper when it fails. That return leaves only the
    // helper; the calling test goes on.
    std::string text = msg ? msg : "";
    sqlite3_free(msg);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Equality in which a float must come back as the same kind of value. Plain == would reject NaN
// against NaN and accept -0.0 for 0.0, hiding a lost sign. Values of different types are never
// equal, even when they hold the same number.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == 1) {
        float x = std::get<1>(a), y = std::get<1>(b);
        return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
    }
    return a == b;
}

// Values that exercise the edges of each type, and keys that differ only in case or are odd.
const std::vector<std::pair<std::string, PrefValue>>& EdgeValues() {
    // The alternative is chosen by index, so no entry depends on an implicit conversion: 0 is the
    // integer, 1 the float, 2 the string. The texts with a NUL give their length, or they would
    // end at it. The sixteen keys are distinct, and the tests count on that when they compare
    // sizes.
    static const std::vector<std::pair<std::string, PrefValue>> values = {
        {"day", PrefValue(std::in_place_index<0>, 3)},
        {"Day", PrefValue(std::in_place_index<0>, 4)},
        {"min", PrefValue(std::in_place_index<0>, std::numeric_limits<std::int32_t>::min())},
        {"max", PrefValue(std::in_place_index<0>, std::numeric_limits<std::int32_t>::max())},
        {"Gold", PrefValue(std::in_place_index<1>, -50.25f)},
        {"negzero", PrefValue(std::in_place_index<1>, -0.0f)},
        {"tiny", PrefValue(std::in_place_index<1>, std::numeric_limits<float>::denorm_min())},
        {"inf", PrefValue(std::in_place_index<1>, std::numeric_limits<float>::infinity())},
        {"nan", PrefValue(std::in_place_index<1>, std::numeric_limits<float>::quiet_NaN())},
        {"third", PrefValue(std::in_place_index<1>, 1.0f / 3.0f)},
        {"empty", PrefValue(std::in_place_index<2>, "")},
        {"utf8", PrefValue(std::in_place_index<2>, "ñ – 火 ❄")},
        {"nul", PrefValue(std::in_place_index<2>, std::string("a\0b", 3))},
        {"Music Volume", PrefValue(std::in_place_index<2>, "0 S;2 A;3 R;")},
        {"", PrefValue(std::in_place_index<0>, 7)},
        {std::string("k\0ey", 4), PrefValue(std::in_place_index<0>, 8)},
    };
    return values;
}

class PrefStoreFileTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    // Neither "nested" nor "folder" exists at first, so opening a store here must create them. The
    // member is built from dir and therefore has to be declared after it.
    fs::path file = dir.path() / "nested" / "folder" / "profile.db";
};

TEST(PrefStoreTest, TypesWrongTypeReadsAndDeletion) {
    testing_support::TempDir dir;
    // The memory store and the file store go through the same steps, so any difference in
    // behaviour between them shows up as a failure.
    std::unique_ptr<PrefStore> stores[] = {PrefStore::InMemory(),
                                           PrefStore::Open(dir / "profile.db")};
    for (auto& s : stores) {
        SCOPED_TRACE(s->persistent() ? "file store" : "memory store");
        EXPECT_EQ(s->GetInt("missing", 42), 42);
        EXPECT_EQ(s->GetFloat("missing", 1.5f), 1.5f);
        EXPECT_EQ(s->GetString("missing", "dflt"), "dflt");
        EXPECT_FALSE(s->HasKey("missing"));

        EXPECT_TRUE(s->SetInt("i", 5));
        EXPECT_TRUE(s->SetFloat("f", 2.5f));
        EXPECT_TRUE(s->SetString("s", "text"));
        EXPECT_EQ(s->SaveProblem(), "");
        EXPECT_EQ(s->GetInt("i"), 5);
        EXPECT_EQ(s->GetFloat("f"), 2.5f);
        EXPECT_EQ(s->GetString("s"), "text");
        // A read of another type is a read of an absent key, yet the key exists.
        EXPECT_EQ(s->GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(s->GetString("i", "d"), "d");
        EXPECT_EQ(s->GetInt("f", -1), -1);
        EXPECT_EQ(s->GetInt("s", -1), -1);
        EXPECT_TRUE(s->HasKey("i"));

        // A write of another type replaces the type.
        s->SetString("i", "now text");
        EXPECT_EQ(s->GetInt("i", -1), -1);
        EXPECT_EQ(s->GetString("i"), "now text");

        for (const auto& [key, value] : EdgeValues())
            s->Set(key, value);
        // Read back only after all have been written, so a key that collided with another, such as
        // "day" with "Day" or one cut at its NUL, would show the wrong value.
        for (const auto& [key, value] : EdgeValues())
            EXPECT_TRUE(SameValue(*s->Get(key), value)) << "key " << key;
        EXPECT_EQ(s->GetInt("day"), 3);
        EXPECT_EQ(s->GetInt("Day"), 4);

        auto entries = s->Entries();
        // Sixteen edge values plus "i", "f" and "s" make 19. Rewriting "i" as text did not add an
        // entry.
        ASSERT_EQ(entries.size(), EdgeValues().size() + 3);
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                                   [](auto& a, auto& b) { return a.key < b.key; }));

        EXPECT_TRUE(s->DeleteKey("f"));
        // Deleting an absent key must do no harm; its result is deliberately left unchecked.
        s->DeleteKey("never there");
        EXPECT_FALSE(s->HasKey("f"));
        EXPECT_EQ(s->GetFloat("f", 9.0f), 9.0f);
        EXPECT_TRUE(s->DeleteAll());
        EXPECT_EQ(s->size(), 0u);
        EXPECT_FALSE(s->HasKey("i"));
    }
}

TEST_F(PrefStoreFileTest, ReopenKeepsEveryValueAndTheFileIsInWalMode) {
    {
        auto s = PrefStore::Open(file);
        ASSERT_TRUE(s->persistent());
        EXPECT_EQ(s->path(), file);
        for (const auto& [key, value] : EdgeValues())
            s->Set(key, value);
        s->SetInt("overwritten", 1);
        s->SetInt("overwritten", 2);
        s->SetInt("deleted", 1);
        s->DeleteKey("deleted");
    }
    // The capture starts after the first store has closed, so it holds only what the second open
    // logs, and a healthy file must log nothing.
    LogCapture log;
    auto s = PrefStore::Open(file);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    for (const auto& [key, value] : EdgeValues())
        EXPECT_TRUE(SameValue(*s->Get(key), value)) << "key " << key;
    EXPECT_EQ(s->GetInt("overwritten"), 2);
    EXPECT_FALSE(s->HasKey("deleted"));
    // The sixteen edge values plus "overwritten", which was set twice but counts once; "deleted"
    // must leave no entry.
    EXPECT_EQ(s->size(), EdgeValues().size() + 1);

    sqlite3* db = nullptr;
    // WAL mode is recorded in the database file itself, so an unrelated connection can ask for it
    // without going through the store.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is finalized, so it is compared
    // before that.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PrefStoreFileTest, UnusableFilesAreMovedAsideUnchangedAndAFreshStoreStarts) {
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string random(5000, '\0');
    for (char& c : random)
        c = static_cast<char>(rng());

    // A store with enough data to span several pages, then a page overwritten in place.
    const fs::path good = dir.path() / "good.db";
    {
        // The block closes this store before its file is read: closing the last connection moves
        // the contents of the WAL into the main file, and without that the bytes copied below
        // could lack most of the rows.
        auto s = PrefStore::Open(good);
        for (int i = 0; i < 400; ++i)
            s->SetString("key" + std::to_string(i), std::string(60, 'x'));
    }
    std::string corrupt = ReadBytes(good);
    // 400 values of 60 characters are at least 24000 bytes, which is more than four pages of 4096.
    ASSERT_GT(corrupt.size(), 4u * 4096u);
    // Overwrites bytes 8200 to 12287. Pages count from 1, so this is page 3, which starts at 8192,
    // apart from its first eight bytes. The file header on page 1 stays intact, so the damage has
    // to be found by the integrity check and not by a failed open.
    for (std::size_t i = 2 * 4096 + 8; i < 3 * 4096; ++i)
        corrupt[i] = static_cast<char>(rng());

    const fs::path foreign = dir.path() / "foreign.db";
    RawExec(foreign,
            "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores "
            "VALUES('ann', 3)");
    const fs::path ownIdOtherTable = dir.path() / "own-id.db";
    // Carries the application id and version the store accepts but a "prefs" table with other
    // columns, so it gets past those checks and is refused for its table.
    RawExec(ownIdOtherTable,
            "CREATE TABLE prefs(k TEXT); PRAGMA application_id=1179013202; PRAGMA user_version=1");

    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"random bytes", random, "(it is not a database)"},
        {"text file", "CurrentLevel=3\nGold=100\n", "(it is not a database)"},
        {"short file", "SQLite", "(it is not a database)"},
        {"corrupted page", corrupt, "(integrity check: On tree page 3 "},
        {"another program's database", ReadBytes(foreign), "(it is another program's database"},
        {"our id, other table", ReadBytes(ownIdOtherTable), "(its table of values is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder keeps the files moved aside in one case from being counted
        // in the next.
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        WriteBytes(file, c.bytes);
        // The += works on a temporary copy, so file itself keeps its name. The log has to move
        // along with its database: left behind, it would lie beside the fresh one.
        WriteBytes(fs::path(file) += "-wal", "stale log");

        LogCapture log;
        auto s = PrefStore::Open(file);
        ASSERT_TRUE(s->persistent());
        EXPECT_EQ(s->path(), file);
        EXPECT_EQ(s->size(), 0u);

        // The file and its -wal, untouched (and the -shm index if SQLite made one).
        auto aside = FilesStartingWith(file.parent_path(), "profile.db.damaged-");
        // At least the database and its log. The main file is first because of the sorting, and
        // any further file must be one of its companions.
        ASSERT_GE(aside.size(), 2u);
        const fs::path& moved = aside[0];
        EXPECT_EQ(ReadBytes(moved), c.bytes);
        EXPECT_EQ(ReadBytes(fs::path(moved) += "-wal"), "stale log");
        for (const auto& p : aside) {
            std::string name = p.filename().string();
            EXPECT_TRUE(p == moved || name.ends_with("-wal") || name.ends_with("-shm")) << name;
        }

        bool warned = false;
        for (const auto& line : log.lines()) {
            // An integrity check can report several lines, and the message must not carry those
            // line breaks into the log.
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one line: " << line.text;
            // The level, the file with its reason, and the destination all have to appear in a
            // single line; spread over several lines they would not count.
            warned |=
                line.level == LogLevel::Warning &&
                line.text.find(file.string() + " cannot be used " + c.why) != std::string::npos &&
                line.text.find("moved to " + moved.string()) != std::string::npos;
        }
        EXPECT_TRUE(warned) << (log.lines().empty() ? "no log line" : log.lines()[0].text);

        s->SetInt("CurrentLevel", 4);
        // Closes the fresh store first, so the value is read from the replacement file and not
        // from memory.
        s.reset();
        EXPECT_EQ(PrefStore::Open(file)->GetInt("CurrentLevel"), 4);
    }
}

TEST_F(PrefStoreFileTest, TwoDamagedFilesInTheSameSecondAreBothKept) {
    fs::create_directories(file.parent_path());
    LogCapture log;
    WriteBytes(file, "first damaged file, long enough to be read");
    // The returned store is discarded, so it closes at once. The next write then replaces the
    // fresh database with new damage, and the second open follows so quickly that names built from
    // the time alone could be equal.
    PrefStore::Open(file);
    WriteBytes(file, "second damaged file, long enough to be read");
    PrefStore::Open(file);
    auto aside = FilesStartingWith(file.parent_path(), "profile.db.damaged-");
    // Neither damaged file had a log beside it, so exactly two files are expected. Their contents
    // are compared as a set because the test does not fix which name belongs to which.
    ASSERT_EQ(aside.size(), 2u);
    std::set<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    EXPECT_EQ(contents.count("first damaged file, long enough to be read"), 1u);
    EXPECT_EQ(contents.count("second damaged file, long enough to be read"), 1u);
}

TEST_F(PrefStoreFileTest, FileOfANewerGameIsLeftUntouched) {
    PrefStore::Open(file)->SetInt("CurrentLevel", 9);
    // The store accepts version 1, as the table case above uses; 2 makes the file look newer. The
    // temporary store has already closed by then, and the helper closes its own connection before
    // the bytes are recorded.
    RawExec(file, "PRAGMA user_version=2");
    const std::string before = ReadBytes(file);

    LogCapture log;
    auto s = PrefStore::Open(file);
    EXPECT_FALSE(s->persistent());
    EXPECT_TRUE(log.AnyContaining("written by a newer version"));
    EXPECT_FALSE(s->SetInt("CurrentLevel", 1));
    // Position 0 means that the message begins with this text; what follows is left open.
    EXPECT_EQ(
        s->SaveProblem().find("cannot save to " + file.string() + ": it was written by a newer"),
        0u)
        << s->SaveProblem();
    // The bytes are compared after closing, since closing must not write the refused change
    // either.
    s.reset();
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(FilesStartingWith(file.parent_path(), "profile.db.damaged").empty());
}

TEST_F(PrefStoreFileTest, UncreatableFolderFallsBackToMemory) {
    // A plain file occupies the name "nested", so the folder cannot be created, whatever the
    // permissions are.
    WriteBytes(dir.path() / "nested", "a file where the folder should be");
    LogCapture log;
    auto s = PrefStore::Open(file);
    EXPECT_FALSE(s->persistent());
    // With nothing to read there is no path at all, unlike a read-only profile, which still
    // reports the path it was read from.
    EXPECT_TRUE(s->path().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
    // False means that the value was not saved, not that it was refused: the next read returns it.
    EXPECT_FALSE(s->SetInt("Gold", 3));
    EXPECT_EQ(s->GetInt("Gold"), 3);
    EXPECT_EQ(s->SaveProblem().find("cannot save to " + file.string() + ": "), 0u)
        << s->SaveProblem();
}

// A profile the game may read but not write: it is read, changes stay in memory, and one error
// line says that nothing is saved.
TEST_F(PrefStoreFileTest, AProfileThatCannotBeWrittenIsReadAndChangesStayInMemory) {
    const fs::path folder = file.parent_path();
    const fs::path copy = dir.path() / "copy";
    struct Case {
        const char* name;
        bool readOnlyFolder;  // else the file is read-only
        bool withLog;         // the -wal and -shm of a game that stopped without closing it
        bool withoutIndex;    // ... of which the -shm is gone
        const char* reason;
    };
    const Case cases[] = {
        {"read-only folder", true, false, false, "its folder is read-only"},
        {"read-only folder holding a log", true, true, false, "its folder is read-only"},
        {"read-only folder holding a log without its index", true, true, true,
         "its folder is read-only"},
        {"read-only file", false, false, false, "the file is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path() / "nested");
        fs::remove_all(copy);
        {
            auto s = PrefStore::Open(file);
            s->SetInt("CurrentLevel", 7);
            s->SetString("CurrentScene", "Level_007");
            // Copied while the store is still open, because closing would fold the log into the
            // database and remove -wal and -shm. The copy is what a game leaves behind when it
            // stops without closing.
            if (c.withLog) fs::copy(folder, copy);
        }
        if (c.withLog) {
            // The cleanly closed folder is replaced by the copy, so the saved values may be found
            // only in the log.
            fs::remove_all(folder);
            fs::copy(copy, folder);
            // As on a read-only disk, the log cannot be written either.
            for (const char* companion : {"-wal", "-shm"})
                fs::permissions(fs::path(file) += companion, fs::perms(0444));
            // A reader of a WAL database normally needs the index and would create it again, which
            // a read-only folder prevents. The values must be readable all the same.
            if (c.withoutIndex) fs::remove(fs::path(file) += "-shm");
        }

        std::string seen;
        {
            // The protection lasts for the enclosing block only, so the profile can be opened
            // normally for the final check and the folder cleared for the next case.
            testing_support::ReadOnlyPath readOnly(dir.path(), c.readOnlyFolder ? folder : file);
            // The body puts everything it sees into one string, and the assertions run outside on
            // what Run returns.
            seen = testing_support::ReadOnlyPath::Run([&] {
                LogCapture log;
                auto s = PrefStore::Open(file);
                std::string r = fmt::format("read {} {} from {}\n", s->GetInt("CurrentLevel"),
                                            s->GetString("CurrentScene"), s->path().string());
                const bool saved = s->SetInt("CurrentLevel", 8);
                s->SetInt("Gold", 3);
                s->DeleteKey("CurrentScene");
                r += fmt::format("saved {}, persistent {}, now {} {} {}\n", saved, s->persistent(),
                                 s->GetInt("CurrentLevel"), s->GetInt("Gold"),
                                 s->HasKey("CurrentScene"));
                r += s->SaveProblem() + "\n";
                // Closing inside the capture means that anything logged by a last attempt to save
                // would show up in the result as well.
                s.reset();
                for (const auto& line : log.lines())
                    r += fmt::format("log {}{}\n", engine::Log::Prefix(line.level), line.text);
                return r;
            });
        }
        const std::string problem = "cannot save to " + file.string() + ": " + c.reason;
        // The saved values are read first, then the changed ones are seen in memory. Three changes
        // failed but only one log line is allowed, and the single comparison of the whole text
        // would reveal a second.
        EXPECT_EQ(seen, fmt::format("read 7 Level_007 from {}\n"
                                    "saved false, persistent false, now 8 3 false\n"
                                    "{}\n"
                                    "log {}{}; the saved profile is read and this session's "
                                    "changes are kept in memory only\n",
                                    file.string(), problem, engine::Log::Prefix(LogLevel::Error),
                                    problem));

        // Now writable again, the file must hold the old level and scene and no "Gold": nothing
        // from the protected session may have leaked into it.
        auto after = PrefStore::Open(file);
        EXPECT_EQ(after->GetInt("CurrentLevel"), 7);
        EXPECT_EQ(after->GetString("CurrentScene"), "Level_007");
        EXPECT_FALSE(after->HasKey("Gold"));
    }
}

// Another connection holds the write lock: writes fail, the game keeps the values, and the
// next write after the lock is released saves everything that was missed, in order.
TEST_F(PrefStoreFileTest, FailedWritesKeepTheValueAndAreSavedLater) {
    // The short wait makes a write against the held lock fail after about 20 ms instead of slowing
    // the test down.
    auto s = PrefStore::Open(file, {.busyTimeoutMs = 20});
    s->SetInt("kept", 1);
    s->SetInt("deleted", 1);
    s->SetInt("wiped", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything; a plain BEGIN would
    // leave the store free to write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(s->SetInt("Gold", 250));
        EXPECT_EQ(s->SaveProblem(), "cannot save to " + file.string() + ": database is locked");
        EXPECT_EQ(s->GetInt("Gold"), 250);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("\"Gold\""), std::string::npos);
        // A deletion has to be remembered like a value. It is the second unsaved change after
        // "Gold", and if it were forgotten the key would come back on the next open.
        s->DeleteKey("deleted");
        EXPECT_FALSE(s->HasKey("deleted"));
        EXPECT_EQ(s->UnsavedCount(), 2u);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);

    {
        LogCapture log;
        // The first write that succeeds also saves the two changes held back. "after" itself is
        // not among the 2 in the message, because it was never late.
        EXPECT_TRUE(s->SetInt("after", 2));
        EXPECT_EQ(s->SaveProblem(), "");
        EXPECT_EQ(s->UnsavedCount(), 0u);
        EXPECT_TRUE(log.AnyContaining("saved 2 values that could not be saved earlier"));
    }

    // A reset that cannot be written is replayed as well.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(s->DeleteAll());
        // The order matters in the replay: the wipe comes first and this value second. The other
        // way round, or with the wipe forgotten, the file would end up empty or still hold the old
        // keys.
        s->SetInt("kept", 5);
        EXPECT_TRUE(log.AnyContaining("cannot delete the saved values"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    {
        LogCapture log;
        // No later write triggers the retry this time, and the lock has been released, so closing
        // is the last chance to save the wipe and the new value.
        s.reset();  // closing retries what is still unsaved
    }

    auto again = PrefStore::Open(file);
    auto entries = again->Entries();
    // One entry proves that the wipe was replayed: "wiped", "Gold" and "after" were all in the
    // file before it. The value 5, not 1, proves that the later write followed.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "kept");
    EXPECT_EQ(again->GetInt("kept"), 5);
}

// A writer process killed in the middle of a burst: every write it reported as done is in the
// file, and the file opens cleanly.
TEST_F(PrefStoreFileTest, EveryFinishedWriteSurvivesSigkill) {
    // fork() happens before this test creates any thread; the child only writes and _exits.
    const int killAfter[] = {1, 150, 1500};
    // The rounds share one file, so each also has to cope with what the killed writer before it
    // left. Starting at -1 lets the first round pass with any counter from 0 up.
    int lastCounter = -1;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each side closes the end it does not use; the child only reports through the pipe
            // and the parent only listens.
            close(fds[0]);
            auto s = PrefStore::Open(file);
            // Each pass makes three writes: a new key, one of 50 keys that are reused, and the
            // counter. The number i goes into the pipe only after all three have returned, so a
            // reported i vouches for all of them. A full pipe merely blocks the child until the
            // parent reads.
            for (int i = 0; i < 10000000; ++i) {
                s->SetInt(fmt::format("r{}-k{}", round, i), i);
                s->SetString(fmt::format("r{}-s{}", round, i % 50),
                             std::to_string(i) + std::string(i % 300, '.'));
                s->SetInt("counter", round * 10000000 + i);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
            // Leaves without running the parent's exit handlers or the test framework's code a
            // second time in the child.
            _exit(0);
        }
        // Without this the parent would itself keep the pipe open, and a child that died early
        // would be noticed only by the timeout instead of at once by end of file.
        close(fds[1]);

        std::vector<int> reported;
        auto readOne = [&](int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            // A poll result of zero is a timeout. A closed pipe also wakes poll, and then the
            // short read below ends the loop.
            if (poll(&p, 1, timeoutMs) <= 0) return false;
            int i;
            if (read(fds[0], &i, sizeof i) != sizeof i) return false;
            reported.push_back(i);
            return true;
        };
        // Waits up to 20 seconds for each report, so a writer that hangs ends the loop and fails
        // the count check instead of blocking the run.
        while (static_cast<int>(reported.size()) < killAfter[round] && readOne(20000)) {
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Reports still in the pipe outlive the writer and are promises too. The child has been
        // reaped by now, so no more can arrive and a zero timeout is enough.
        while (readOne(0)) {
        }
        close(fds[0]);
        // The writer must have died from this signal. Exit code 3, a normal end or a crash would
        // mean that the burst was not interrupted as intended.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended early, status " << status;
        ASSERT_GE(static_cast<int>(reported.size()), killAfter[round]);

        LogCapture log;
        auto s = PrefStore::Open(file);
        ASSERT_TRUE(s->persistent());
        // Recovering the log after a kill is ordinary work and must not be reported as damage.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        for (int i : reported) {
            ASSERT_EQ(s->GetInt(fmt::format("r{}-k{}", round, i), -1), i);
            // Overwritten every 50 writes: it holds this write or a later one.
            std::string text = s->GetString(fmt::format("r{}-s{}", round, i % 50), "-1");
            int written = std::atoi(text.c_str());
            // For a reported i of 7, key s7 may hold 7, 57, 107 and so on, but nothing older than
            // 7. The length shows that the text is whole: 357 has 3 digits and 357 % 300 = 57
            // dots, 60 characters in all.
            ASSERT_GE(written, i);
            ASSERT_EQ(written % 50, i % 50);
            ASSERT_EQ(text.size(), std::to_string(written).size() + written % 300);
        }
        const int counter = s->GetInt("counter", -1);
        // May exceed the last report, since the kill can fall between a write and its report.
        EXPECT_GE(counter, round * 10000000 + reported.back());
        // Round 0 stays below 10,000,000, where round 1 begins, so the counter grows from round to
        // round only if the new writer's values really arrived.
        EXPECT_GT(counter, lastCounter);
        lastCounter = counter;
    }
    EXPECT_TRUE(FilesStartingWith(file.parent_path(), "profile.db.damaged").empty());
}

TEST(PrefsTest, UsesTheBoundStoreElseAnInMemoryOne) {
    LogCapture log;  // the fallback warns once, when it is made
    engine::Prefs::Use(nullptr);
    // The fallback is made once and kept: the same address must come back on each call without a
    // binding, including after another store was bound and released.
    PrefStore& fallback = engine::Prefs::Store();
    EXPECT_EQ(&engine::Prefs::Store(), &fallback);
    EXPECT_FALSE(fallback.persistent());

    auto mine = PrefStore::InMemory();
    engine::Prefs::Use(mine.get());
    engine::Prefs::Store().SetInt("x", 1);
    EXPECT_EQ(mine->GetInt("x"), 1);
    // Use is given a plain pointer while mine keeps the ownership, so the binding is removed
    // before mine is destroyed.
    engine::Prefs::Use(nullptr);
    EXPECT_EQ(&engine::Prefs::Store(), &fallback);
}

}  // namespace
