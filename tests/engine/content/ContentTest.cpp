/*
 * Runs the content lookup against a small folder built afresh for each test: names, stems and
 * relative paths are resolved to files, while ambiguous, escaping, missing or unreadable ones must
 * give an empty result and a message in the log. The root and the index of files behind the static
 * calls are shared state, so SetUp sets the root after the files are written and TearDown clears
 * it. Messages are read through a LogCapture, which has to exist before the call under test.
 */
#include "engine/content/Content.h"

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.path() / "content";
        Write("Language.xml", "<table/>");
        Write("sprites.json", "{\"sprites\": []}");
        Write("levels/level_001.tmj", "level one");
        Write("levels/level_001.input", "inputs");
        Write("levels/level_002.tmj", "level two");
        // The same stem in two folders makes the bare name level_002 ambiguous, while
        // level_001.tmj and level_001.input clash only when no extension is given.
        Write("old/level_002.tmj", "old level two");
        Write(".cache/sprites.bin", "hidden");
        Write("levels/.level_003.tmj.swp", "editor swap file");
        // A real file just above the root, so that a refused escape cannot be mistaken for a
        // missing file.
        std::ofstream(dir.path() / "outside.txt") << "not content";
        ASSERT_TRUE(Content::SetRoot(root));
    }
    void TearDown() override { Content::ClearRoot(); }

    void Write(const std::string& relative, const std::string& text) {
        fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement.
        std::ofstream(p) << text;
    }
    // An empty result becomes "(none)", so a failed lookup shows up as a plain text mismatch.
    std::string Rel(const std::optional<fs::path>& p) {
        return p ? p->lexically_relative(root).generic_string() : std::string("(none)");
    }

    testing_support::TempDir dir;
    fs::path root;
};

TEST_F(ContentTest, ResolvesNamesStemsAndRelativePaths) {
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {"Language", "", "Language.xml"},
        {"sprites", "", "sprites.json"},
        {"sprites.json", "", "sprites.json"},
        {"levels/level_001", "tmj", "levels/level_001.tmj"},
        {"levels/level_001", ".input", "levels/level_001.input"},
        {"levels/level_001.tmj", "", "levels/level_001.tmj"},
        {"./levels//level_002", "", "levels/level_002.tmj"},
        {"old/level_002", "", "old/level_002.tmj"},
        {"level_001", "tmj", "levels/level_001.tmj"},  // a unique stem
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rel(Content::Find(c.name, c.extension)), c.expected) << c.name;
    EXPECT_EQ(Content::ReadText("levels/level_001", "tmj"), "level one");
    EXPECT_EQ(Content::ReadText("Language"), "<table/>");
    // Path also answers for a file that does not exist yet; Find would report it as missing.
    EXPECT_EQ(Content::Path("levels/new.tmj"), root / "levels/new.tmj");
    EXPECT_EQ(Content::Files("levels", "tmj"),
              (std::vector<std::string>{"levels/level_001.tmj", "levels/level_002.tmj"}));
    EXPECT_EQ(Content::Files().size(), 6u);  // hidden files and folders are not resources
}

TEST_F(ContentTest, AmbiguousNamesListTheCandidates) {
    LogCapture log;
    EXPECT_FALSE(Content::Find("level_002"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "Content name 'level_002' is ambiguous: levels/level_002.tmj, old/level_002.tmj"));
    EXPECT_FALSE(Content::ReadText("levels/level_001"));  // .tmj and .input
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Content name 'levels/level_001' is ambiguous: "
                        "levels/level_001.input, levels/level_001.tmj"));
}

TEST_F(ContentTest, NamesThatLeaveTheFolderAreRefused) {
    ASSERT_TRUE(fs::exists(root / "../outside.txt"));
    const std::string absolute = (dir.path() / "outside.txt").string();
    for (const std::string& name :
         {std::string("../outside.txt"), std::string("levels/../../outside.txt"),
          std::string("../outside"), absolute, std::string("/etc/passwd")}) {
        LogCapture log;
        EXPECT_FALSE(Content::ReadText(name)) << name;
        EXPECT_FALSE(Content::Path(name)) << name;
        // One line from ReadText and one from Path; the capture is new for each name, so nothing
        // carries over.
        ASSERT_EQ(log.lines().size(), 2u) << name;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("'" + name + "' refused"), std::string::npos)
            << log.lines()[0].text;
    }
    LogCapture log;
    EXPECT_FALSE(Content::Find(""));
    EXPECT_FALSE(Content::Find("."));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(ContentTest, MissingFilesAreNamedAndTheIndexRefreshes) {
    LogCapture log;
    EXPECT_FALSE(Content::ReadText("levels/level_009"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "Content 'levels/level_009' not found in " + root.string()));
    EXPECT_FALSE(Content::ReadText("missing.json"));
    EXPECT_TRUE(log.AnyContaining("'missing.json' not found"));
    // The name exists, but as .xml: a given extension must match.
    EXPECT_FALSE(Content::Find("Language", "json"));
    EXPECT_TRUE(log.AnyContaining("'Language' (.json file) not found"));

    Write("levels/level_009.tmj", "nine");
    EXPECT_FALSE(Content::Find("levels/level_009"));  // the index was built before it existed
    Content::Refresh();
    EXPECT_EQ(Content::ReadText("levels/level_009"), "nine");
}

TEST_F(ContentTest, UnreadableFileIsAnErrorNamingIt) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    // The name still resolves, so the failure comes from opening the file and not from the lookup.
    fs::permissions(root / "sprites.json", fs::perms::none);
    LogCapture log;
    EXPECT_FALSE(Content::ReadText("sprites"));
    EXPECT_TRUE(log.AnyContaining("Cannot read content file " + (root / "sprites.json").string()));
}

TEST_F(ContentTest, DefaultFolderComesFromTheEnvironmentThenTheProgramThenTheFallback) {
    const char* saved = std::getenv("FROSTFIRE_CONTENT_DIR");
    // Copied because setenv and unsetenv below may invalidate the pointer from getenv.
    std::string keep = saved ? saved : "";
    setenv("FROSTFIRE_CONTENT_DIR", root.c_str(), 1);
    EXPECT_EQ(Content::FindDefaultRoot(dir.path()), root);

    unsetenv("FROSTFIRE_CONTENT_DIR");
    fs::path besideProgram = Content::ExecutableDir() / "content";
    // A content folder may or may not stand next to the test program, so the expected answer is
    // worked out here.
    fs::path expected = fs::is_directory(besideProgram) ? besideProgram : dir.path();
    EXPECT_EQ(Content::FindDefaultRoot(dir.path()), expected);
    ASSERT_TRUE(Content::UseDefaultRoot(dir.path()));
    EXPECT_EQ(Content::root(), fs::absolute(expected).lexically_normal());

    LogCapture log;
    EXPECT_FALSE(Content::SetRoot(dir.path() / "nothing here"));
    EXPECT_TRUE(log.AnyContaining("is not a folder"));
    EXPECT_EQ(Content::root(), fs::absolute(expected).lexically_normal());  // unchanged
    // Restores the variable for later tests; if it was unset before, the unsetenv above has
    // already left it so.
    if (saved) setenv("FROSTFIRE_CONTENT_DIR", keep.c_str(), 1);
}

}  // namespace
}  // namespace engine
