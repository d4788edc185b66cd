/*
 * Runs the profile command in-process against a preference store and checks its exit code, its two
 * output streams and what the store holds afterwards. The Profile helper makes each call, mostly
 * on an in-memory store; the tests about saving and read-only folders use a database file in a
 * temporary folder. The exit codes checked are 0 for success, 1 for a key that does not exist, 2
 * for bad usage or a value that does not fit, and 3 for a change that could not be saved.
 */
#include "app/ProfileCommand.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "support/ReadOnlyPath.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using engine::PrefType;

struct Result {
    int code;
    std::string out;
    std::string err;
};

// Captures both streams separately, so a test can tell an answer on out from a complaint on err.
Result Profile(PrefStore& store, std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = app::RunProfileCommand(store, args, out, err);
    return {code, out.str(), err.str()};
}

TEST(ProfileCommandTest, ShowListsEveryKeySortedWithTypeAndValue) {
    auto store = PrefStore::InMemory();
    EXPECT_EQ(Profile(*store, {"show"}).out, "(no keys)\n");
    store->SetInt("day", 3);
    store->SetFloat("Gold", 250.5f);
    store->SetString("CurrentScene", "Level_004");
    store->SetString("TimeSpin", "");
    store->SetFloat("Music Volume", 0.1f);
    Result r = Profile(*store, {"show"});
    EXPECT_EQ(r.code, 0);
    // Columns are padded to their widest entry plus two spaces: the longest quoted key has 14
    // characters, so types start at column 17. Capitals sort before small letters, which puts
    // "day" last although it was set first.
    EXPECT_EQ(r.out,
              "\"CurrentScene\"  string  \"Level_004\"\n"
              "\"Gold\"          float   250.5\n"
              "\"Music Volume\"  float   0.1\n"
              "\"TimeSpin\"      string  \"\"\n"
              "\"day\"           int     3\n");
}

TEST(ProfileCommandTest, GetPrintsTheBareValue) {
    auto store = PrefStore::InMemory();
    store->SetInt("CurrentLevel", 12);
    store->SetFloat("Gold", -0.25f);
    store->SetString("CurrentScene", "Home screen");
    EXPECT_EQ(Profile(*store, {"get", "CurrentLevel"}).out, "12\n");
    EXPECT_EQ(Profile(*store, {"get", "Gold"}).out, "-0.25\n");
    EXPECT_EQ(Profile(*store, {"get", "CurrentScene"}).out, "Home screen\n");
    // Keys are case-sensitive, so this differs from "CurrentLevel". A missing key exits with 1,
    // apart from the 2 of a usage error.
    Result missing = Profile(*store, {"get", "currentlevel"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "profile: no key \"currentlevel\"\n");
}

TEST(ProfileCommandTest, SetKeepsTheExistingTypeOrReadsItFromTheText) {
    struct Case {
        std::vector<std::string> args;
        int code;
        PrefType type;      // of "k" afterwards
        std::string shown;  // `get k` afterwards
    };
    // Without a type option, whole numbers become int, other finite numbers float and the rest
    // strings, so "nan" is text. 3000000000 is above the int limit of 2147483647 and is refused
    // rather than turned into a float; --float accepts it. After "--" a word is no longer read as
    // an option, so "--int" can be a value.
    const Case cases[] = {
        // New key: the type comes from the text.
        {{"set", "k", "42"}, 0, PrefType::Int, "42"},
        {{"set", "k", "-7"}, 0, PrefType::Int, "-7"},
        {{"set", "k", "2.5"}, 0, PrefType::Float, "2.5"},
        {{"set", "k", "1e3"}, 0, PrefType::Float, "1000"},
        {{"set", "k", "Level_003"}, 0, PrefType::String, "Level_003"},
        {{"set", "k", "nan"}, 0, PrefType::String, "nan"},
        {{"set", "k", ""}, 0, PrefType::String, ""},
        {{"set", "k", "3000000000"}, 2, PrefType::Int, ""},
        // Explicit types.
        {{"set", "k", "42", "--string"}, 0, PrefType::String, "42"},
        {{"set", "--float", "k", "42"}, 0, PrefType::Float, "42"},
        {{"set", "k", "3000000000", "--float"}, 0, PrefType::Float, "3000000000"},
        {{"set", "k", "abc", "--int"}, 2, PrefType::Int, ""},
        {{"set", "k", "inf", "--float"}, 2, PrefType::Int, ""},
        {{"set", "--string", "--", "k", "--int"}, 0, PrefType::String, "--int"},
    };
    for (const Case& c : cases) {
        auto store = PrefStore::InMemory();
        Result r = Profile(*store, c.args);
        std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.code, c.code) << what << r.err;
        // For refused cases only the code, the absent key and the key's name in the message are
        // checked; their type and shown columns are fillers.
        if (c.code != 0) {
            EXPECT_FALSE(store->HasKey("k")) << what;
            EXPECT_NE(r.err.find("\"k\""), std::string::npos) << what << r.err;
            continue;
        }
        // Must hold before Get's result is dereferenced below.
        ASSERT_TRUE(store->HasKey("k")) << what;
        EXPECT_EQ(engine::TypeOf(*store->Get("k")), c.type) << what;
        EXPECT_EQ(Profile(*store, {"get", "k"}).out, c.shown + "\n") << what;
    }

    // An existing key keeps its type; text that does not fit it is refused and changes nothing.
    auto store = PrefStore::InMemory();
    store->SetString("CurrentScene", "Home");
    store->SetFloat("Gold", 1.0f);
    // As a new key "5" would become an int; here the stored string type wins.
    EXPECT_EQ(Profile(*store, {"set", "CurrentScene", "5"}).code, 0);
    EXPECT_EQ(store->GetString("CurrentScene"), "5");
    // Likewise 300 is stored as a float, as the echoed type shows.
    EXPECT_EQ(Profile(*store, {"set", "Gold", "300"}).out, "\"Gold\" = 300 (float)\n");
    EXPECT_EQ(store->GetFloat("Gold"), 300.0f);
    Result bad = Profile(*store, {"set", "Gold", "lots"});
    EXPECT_EQ(bad.code, 2);
    // The refusal must mention --string, the option that would store such text.
    EXPECT_NE(bad.err.find("--string"), std::string::npos) << bad.err;
    EXPECT_EQ(store->GetFloat("Gold"), 300.0f);
}

TEST(ProfileCommandTest, ResetDeletesEverything) {
    auto store = PrefStore::InMemory();
    store->SetInt("a", 1);
    store->SetString("b", "x");
    Result r = Profile(*store, {"reset"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "profile reset: 2 keys deleted\n");
    EXPECT_EQ(store->size(), 0u);
}

// `set` and `reset` on a profile that cannot be saved say so in one line naming the file and
// the reason, exit with 3, and leave the file as it was.
TEST(ProfileCommandTest, ChangesThatCannotBeSavedAreReportedAndLeaveTheFile) {
    enum class Fault { FolderInPlace, ReadOnlyFolder, WriteLockHeld };
    struct Case {
        const char* name;
        Fault fault;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder in place of the file", Fault::FolderInPlace, "it is not a regular file"},
        {"a read-only data folder", Fault::ReadOnlyFolder, "its folder is read-only"},
        {"the write lock held elsewhere", Fault::WriteLockHeld, "database is locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const fs::path data = dir / "data";
        const fs::path file = data / "profile.db";
        if (c.fault == Fault::FolderInPlace) {
            // Creates a folder named profile.db, so the path exists but cannot be opened as a
            // database.
            fs::create_directories(file);
        } else {
            // Saves Gold = 1 as the value that must survive. The store is closed at the end of
            // this block, before the fault is set up.
            auto s = PrefStore::Open(file);
            s->SetInt("Gold", 1);
        }
        sqlite3* other = nullptr;
        if (c.fault == Fault::WriteLockHeld) {
            ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
            // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. The
            // connection stays open so that the lock lasts through both commands.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }

        auto attempt = [&] {
            std::string seen;
            for (std::vector<std::string> args : {std::vector<std::string>{"set", "Gold", "5"},
                                                  std::vector<std::string>{"reset"}}) {
                // Each command opens its own store, so reset does not start from what the failed
                // set left in memory. The 20 ms timeout keeps the wait on the held lock short.
                auto store = PrefStore::Open(file, {.busyTimeoutMs = 20});
                Result r = Profile(*store, args);
                seen += fmt::format("{} [{}] {}", r.code, r.out, r.err);
            }
            return seen;
        };
        std::string seen;
        if (c.fault == Fault::ReadOnlyFolder) {
            testing_support::ReadOnlyPath readOnly(dir.path(), data);
            seen = testing_support::ReadOnlyPath::Run(attempt);
        } else {
            seen = attempt();
        }
        const std::string problem =
            fmt::format("cannot save to {}: {}; nothing was changed\n", file.string(), c.reason);
        // The empty brackets show that nothing went to out. Both commands exit with 3 and differ
        // only in the words before the shared reason.
        EXPECT_EQ(seen,
                  "3 [] profile: set \"Gold\": " + problem + "3 [] profile: reset: " + problem);

        if (other) {
            // Releases the lock before the file is opened again below.
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        // The folder case never had a saved value to compare.
        if (c.fault != Fault::FolderInPlace) {
            EXPECT_EQ(PrefStore::Open(file)->GetInt("Gold"), 1);
        }
    }
}

// A profile that can be read but not written is shown as it is saved.
TEST(ProfileCommandTest, ShowReadsAProfileInAReadOnlyFolder) {
    testing_support::TempDir dir;
    const fs::path data = dir / "data";
    {
        // The inner block closes this store, so the values are read back from the file and not
        // from memory.
        auto s = PrefStore::Open(data / "profile.db");
        s->SetInt("CurrentLevel", 4);
        s->SetString("CurrentScene", "Level_004");
    }
    testing_support::ReadOnlyPath readOnly(dir.path(), data);
    std::string seen = testing_support::ReadOnlyPath::Run([&] {
        auto store = PrefStore::Open(data / "profile.db");
        Result r = Profile(*store, {"show"});
        // Joins code, out and err, so an unexpected warning would also break the comparison.
        return fmt::format("{} {}{}", r.code, r.out, r.err);
    });
    EXPECT_EQ(seen,
              "0 \"CurrentLevel\"  int     4\n"
              "\"CurrentScene\"  string  \"Level_004\"\n");
}

TEST(ProfileCommandTest, UsageErrorsExitWithTwoAndChangeNothing) {
    // Covers no command, an unknown one, too few or too many words, an unknown option and two type
    // options that contradict each other.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"bogus"},
        {"show", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"set", "k"},
        {"set", "k", "1", "2"},
        {"set", "k", "1", "--bool"},
        {"set", "k", "1", "--int", "--float"},
        {"reset", "now"},
    };
    for (const auto& args : cases) {
        auto store = PrefStore::InMemory();
        // One key already present lets the size check below catch both a stray set and a reset
        // that ran despite its extra word.
        store->SetInt("keep", 1);
        Result r = Profile(*store, args);
        std::string what = ::testing::PrintToString(args);
        EXPECT_EQ(r.code, 2) << what;
        EXPECT_NE(r.err.find("usage: frostfire profile"), std::string::npos) << what;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(store->size(), 1u) << what;
    }
    auto store = PrefStore::InMemory();
    // Asking for help is no error: the usage goes to out with code 0, whereas the cases above put
    // it on err.
    Result help = Profile(*store, {"help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("profile set KEY VALUE"), std::string::npos);
}

}  // namespace
