// The language table: reading it, choosing a language, lookups, the other inputs, formatting.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "game/localisation/CustomLocalization.h"
#include "support/SavedProfile.h"
#include "support/TempDir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::CustomLocalization;

// Checks how CustomLocalization turns a language table into the text for a key, with the table
// coming from an XML file, a loader function, comma-separated text or a single-language list.
// CustomLocalization is used through static members, so its table, selection and loader are shared
// by the whole process, and the fixture resets them around each test. A test writes its content
// files first, then selects a language or simply looks up a key, since the first lookup also reads
// the table and picks a language. Results are checked through the returned texts, the language
// kept in the saved profile and the captured log lines.
constexpr std::string_view kLanguageKey = "Language";

// The KEY row names the languages, and a language's index is its place there: English 0,
// Portuguese 1, VietNamese 2. In this raw string \n is a backslash and an n, not a line break.
const std::string kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Language>
  <!-- a comment between rows -->
  <Row key="KEY"><E>English</E><P>Portuguese</P><V>VietNamese</V></Row>
  <Row key="Play"><E>Play</E><P>Jogar</P><V>Chơi</V></Row>
  <Row key="Two lines"><E>one\ntwo</E><P>um\ndois</P><V>một\nhai</V></Row>
  <Row key="Skip"><E>Skip</E><!-- not translated yet --><V>Bỏ qua</V></Row>
  <Row key="Bold"><E>a <b>bold</b> word</E><P>uma palavra</P><V>một từ</V></Row>
</Language>
)";

class LocalizationTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the temporary directory already exists
    // when it becomes the content root. It holds no language table until a test writes one.
    LocalizationTest() {
        CustomLocalization::ResetForTests();
        engine::Content::SetRoot(content.path());
    }
    // Runs before the members are destroyed, so the content root is cleared while its directory
    // still exists and the next test does not inherit the language state.
    ~LocalizationTest() override {
        CustomLocalization::ResetForTests();
        engine::Content::ClearRoot();
    }

    // Binary mode keeps line ends and byte order marks exactly as given. The temporary stream is
    // destroyed at the end of its statement, which closes the file, so Refresh comes after the
    // full text is written. An existing file of that name is replaced.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(content / name, std::ios::binary) << text;
        engine::Content::Refresh();
    }
    // The fallback text tells a key that is missing from one stored with an empty value.
    std::string Stored() const { return profile->GetString(kLanguageKey, "(absent)"); }

    testing_support::TempDir content;
    testing_support::SavedProfile profile;
};

TEST_F(LocalizationTest, SelectsALanguageOfTheTableAndStoresIt) {
    Write("Language.xml", kTable);
    CustomLocalization::SetLanguage("Portuguese");

    EXPECT_EQ(CustomLocalization::languageIndex(), 1);
    EXPECT_EQ(CustomLocalization::language(), "Portuguese");
    EXPECT_EQ(Stored(), "Portuguese");
    EXPECT_EQ(CustomLocalization::knownLanguages(),
              (std::vector<std::string>{"English", "Portuguese", "VietNamese"}));
    EXPECT_EQ(CustomLocalization::Get("Play"), "Jogar");
    EXPECT_EQ(CustomLocalization::Localize("Play"), "Jogar");
    // The two characters \n of the table come back as one real line break.
    EXPECT_EQ(CustomLocalization::Get("Two lines"), "um\ndois");
    // A comment among a row's children leaves that column empty.
    EXPECT_EQ(CustomLocalization::Get("Skip"), "");
    // Exists asks about the key, not the text: Skip has a row but no Portuguese text. Get returns
    // an empty string both here and for an unknown key, so only Exists tells the two apart.
    EXPECT_TRUE(CustomLocalization::Exists("Skip"));
    EXPECT_EQ(CustomLocalization::Get("Nothing"), "");
    EXPECT_FALSE(CustomLocalization::Exists("Nothing"));
    EXPECT_EQ(CustomLocalization::dictionary().size(), 5u);  // the KEY row included

    CustomLocalization::SetLanguage("VietNamese");
    // The XML comment took the place of the second column, so the text after it still counts as
    // the third, VietNamese, and does not slide into Portuguese.
    EXPECT_EQ(CustomLocalization::Get("Skip"), "Bỏ qua");
    CustomLocalization::SetLanguage("English");
    // Texts are the inner XML of their element.
    EXPECT_EQ(CustomLocalization::Get("Bold"), "a <b>bold</b> word");
    EXPECT_EQ(Stored(), "English");
}

TEST_F(LocalizationTest, FirstLookupSelectsTheStoredLanguageOrEnglish) {
    Write("Language.xml", kTable);
    // Nothing calls SetLanguage in this test; the lookup itself has to read the table and the
    // stored choice.
    profile->SetString(kLanguageKey, "VietNamese");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Chơi");
    EXPECT_TRUE(CustomLocalization::localizationHasBeenSet);

    // Forgets the selection made above; otherwise deleting the stored key would change nothing for
    // the lookups that follow.
    CustomLocalization::ResetForTests();
    profile->DeleteKey(kLanguageKey);
    // Exists comes first here to show that it triggers the selection just as Get does.
    EXPECT_TRUE(CustomLocalization::Exists("Play"));
    EXPECT_EQ(CustomLocalization::Get("Play"), "Play");
    EXPECT_EQ(CustomLocalization::languageIndex(), 0);
}

TEST_F(LocalizationTest, MobileVariantComesFirst) {
    Write("Language.xml", R"(<?xml version="1.0"?>
<T>
  <R key="KEY"><a>English</a></R>
  <R key="Tap"><a>Click</a></R>
  <R key="Tap Mobile"><a>Tap</a></R>
  <R key="Swipe Mobile"><a>Swipe</a></R>
</T>)");
    // Both "Tap" and "Tap Mobile" have rows, and the lookup of the plain key prefers the second.
    // For "Swipe" the Mobile row is the only one, and Exists still reports the plain key as
    // present.
    EXPECT_EQ(CustomLocalization::Get("Tap"), "Tap");
    EXPECT_EQ(CustomLocalization::Get("Swipe"), "Swipe");
    EXPECT_TRUE(CustomLocalization::Exists("Swipe"));

    // The same preference holds for a dictionary handed over directly, without a table.
    CustomLocalization::Set("English",
                            CustomLocalization::OldDictionary{{"Go", "go"}, {"Go Mobile", "go!"}});
    EXPECT_EQ(CustomLocalization::Get("Go"), "go!");
}

TEST_F(LocalizationTest, FirstRowThatIsNotKeyLeavesNoLanguageToSelect) {
    Write("Language.xml", R"(<?xml version="1.0"?>
<T>
  <R key="Languages"><a>English</a><b>Portuguese</b></R>
  <R key="Play"><a>Play</a><b>Jogar</b></R>
</T>)");
    // Capture starts before SetLanguage because the table is read, and its errors are logged,
    // inside that call.
    LogCapture log;
    CustomLocalization::SetLanguage("English");

    EXPECT_EQ(CustomLocalization::languageIndex(), -1);
    EXPECT_EQ(CustomLocalization::Get("Play"), "");
    EXPECT_TRUE(CustomLocalization::dictionary().empty());
    EXPECT_TRUE(log.AnyContaining("the first row has the key 'Languages' instead of 'KEY'"));
    // A selection that fails leaves the saved profile untouched.
    EXPECT_EQ(Stored(), "(absent)");
}

TEST_F(LocalizationTest, RowsThatCannotBeAddedAreLoggedAndSkipped) {
    Write("Language.xml", R"(<?xml version="1.0"?>
<T>
  <R key="KEY"><a>English</a></R>
  <R key="Play"><a>Play</a></R>
  <R key="Play"><a>Play again</a></R>
  <R><a>no key</a></R>
  <R key="Jump"><a>Jump</a></R>
</T>)");
    LogCapture log;
    CustomLocalization::SetLanguage("English");

    // The row as the table has it, then the table, the row's line and why it was skipped.
    EXPECT_TRUE(
        log.Has(LogLevel::Error, R"(Node: <R key="Play"><a>Play again</a></R> (language table )" +
                                     (content / "Language.xml").string() +
                                     ", line 5: the key 'Play' is already in the table; the "
                                     "row is skipped)"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Node: <R><a>no key</a></R> (language table " +
                                             (content / "Language.xml").string() +
                                             ", line 6: the row has no key; the row is skipped)"));
    EXPECT_EQ(CustomLocalization::Get("Play"), "Play");
    EXPECT_EQ(CustomLocalization::Get("Jump"), "Jump");
    // KEY, Play and Jump: the first Play row stays, and the rows after a skipped one are still
    // read.
    EXPECT_EQ(CustomLocalization::dictionary().size(), 3u);
}

TEST_F(LocalizationTest, BrokenTableLeavesBothDictionariesEmptyWithOneErrorLine) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // nullopt: no Language.xml at all
        const char* message;              // a fragment of the one error line
    };
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, "Content 'Language' (.xml file) not found in "},
        {"empty file", "", "Language.xml: the file is empty"},
        {"unclosed element",
         "<?xml version=\"1.0\"?>\n<T>\n  <R key=\"KEY\"><a>English</a></R>\n  <R key=\"x\"><a>y",
         "Language.xml: Start-end tags mismatch at line 4, column 17 (offset 76)"},
        {"no declaration", "<T><R key=\"KEY\"><a>English</a></R><R key=\"x\"><a>y</a></R></T>",
         "Language.xml: expected the XML declaration followed by the table element"},
        {"only the KEY row", "<?xml version=\"1.0\"?><T><R key=\"KEY\"><a>English</a></R></T>",
         "Language.xml: the table <T> needs the KEY row and at least one text row, it has 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset a case would see the outcome of the previous one instead of reading
        // its own file.
        CustomLocalization::ResetForTests();
        // Removing a file that does not exist is no error for this call, which the first case
        // relies on.
        std::filesystem::remove(content / "Language.xml");
        if (c.text) Write("Language.xml", *c.text);
        // Needed for the missing file case, where Write, and the Refresh inside it, does not run.
        engine::Content::Refresh();

        LogCapture log;
        // Several lookups follow on purpose: the failed read must be reported once, not again by
        // each access, which the count of errors below confirms.
        EXPECT_EQ(CustomLocalization::Get("x"), "");
        EXPECT_EQ(CustomLocalization::Get("y"), "");
        EXPECT_TRUE(CustomLocalization::dictionary().empty());
        EXPECT_TRUE(CustomLocalization::oldDictionary().empty());
        EXPECT_EQ(CustomLocalization::languageIndex(), -1);
        int errors = 0;
        for (const auto& line : log.lines())
            errors += line.level == LogLevel::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(log.AnyContaining(c.message))
            << (log.lines().empty() ? "" : log.lines()[0].text);
    }
}

TEST_F(LocalizationTest, UnknownLanguageClearsTheSelectionUntilAListedOneIsChosen) {
    Write("Language.xml", kTable);
    CustomLocalization::SetLanguage("Portuguese");
    // Stops the test if nothing was selected, since the -1 expected below would then prove
    // nothing.
    ASSERT_EQ(CustomLocalization::languageIndex(), 1);

    LogCapture log;
    CustomLocalization::SetLanguage("German");
    EXPECT_EQ(CustomLocalization::languageIndex(), -1);
    EXPECT_EQ(CustomLocalization::Get("Play"), "");
    EXPECT_TRUE(log.AnyContaining("Language 'German' is not in the language table"));

    // The table read at start is still there for the next choice.
    CustomLocalization::SetLanguage("VietNamese");
    EXPECT_EQ(CustomLocalization::languageIndex(), 2);
    EXPECT_EQ(CustomLocalization::Get("Play"), "Chơi");
}

TEST_F(LocalizationTest, StoredLanguageIsWrittenOnSelectAndDeletedWhenEmptyFails) {
    Write("Language.xml", kTable);
    // Present but empty, which differs from having no key. The first call of language() returns
    // this empty value and deletes the key, so the second call starts with nothing stored.
    profile->SetString(kLanguageKey, "");
    LogCapture log;
    EXPECT_EQ(CustomLocalization::language(), "");
    EXPECT_FALSE(profile->HasKey(kLanguageKey));

    // With nothing stored the first known language is taken, and stored once selected.
    EXPECT_EQ(CustomLocalization::language(), "English");
    EXPECT_EQ(Stored(), "English");
    EXPECT_TRUE(log.Has(LogLevel::Info, "Language: English"));
}

TEST_F(LocalizationTest, LoaderGivesTheTableUnderItsOwnName) {
    std::vector<std::string> asked;
    // The lambda refers to the local list of names, so it may only be called while this test body
    // runs.
    CustomLocalization::loadFunction = [&](std::string_view name) -> std::optional<std::string> {
        asked.emplace_back(name);
        if (name == "Localization") return kTable;
        return std::nullopt;
    };
    // This text is not a table, so the lookup below can succeed only if the loader's result is
    // used instead of the file.
    Write("Language.xml", "not used");
    CustomLocalization::SetLanguage("VietNamese");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Chơi");
    // One request serves both the selection and the lookup after it.
    EXPECT_EQ(asked, std::vector<std::string>{"Localization"});

    // Without a table from the loader, it is asked for the language, and that fails.
    CustomLocalization::ResetForTests();
    asked.clear();
    CustomLocalization::loadFunction = [&](std::string_view name) -> std::optional<std::string> {
        asked.emplace_back(name);
        return std::nullopt;
    };
    LogCapture log;
    CustomLocalization::SetLanguage("English");
    // The order matters: the whole table is tried first, and only then a resource named after the
    // chosen language.
    EXPECT_EQ(asked, (std::vector<std::string>{"Localization", "English"}));
    EXPECT_EQ(CustomLocalization::languageIndex(), -1);
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "Language table: the loader has no resource 'Localization'"));
}

TEST_F(LocalizationTest, CommaSeparatedTable) {
    LogCapture log;
    // One input covers the parsing rules: a leading byte order mark, both kinds of line end,
    // quoted cells holding a comma or a line break, doubled quotes that stand for one, a blank
    // row, a row without texts and a repeated key.
    ASSERT_TRUE(
        CustomLocalization::LoadCSV("\xEF\xBB\xBFkeys,English,Portuguese\r\n"
                                    "Play,Play,Jogar\r\n"
                                    "\"Hello, you\",\"Hello, \"\"friend\"\"\",\"Olá,\namigo\"\n"
                                    "\n"
                                    "lonely\n"
                                    "Play,Again,De novo\n"));
    EXPECT_EQ(CustomLocalization::knownLanguages(),
              (std::vector<std::string>{"English", "Portuguese"}));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Unable to add 'Play' to the Localization dictionary.\n"
                        "Row 6 repeats a key that is already in the table."));
    EXPECT_FALSE(CustomLocalization::Exists("lonely"));
    // The first header cell reads "keys" in the input, yet the row is filed under KEY.
    EXPECT_EQ(CustomLocalization::dictionary().count("KEY"), 1u);

    CustomLocalization::SetLanguage("Portuguese");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Jogar");
    EXPECT_EQ(CustomLocalization::Get("Hello, you"), "Olá,\namigo");
    CustomLocalization::SetLanguage("English");
    EXPECT_EQ(CustomLocalization::Get("Hello, you"), "Hello, \"friend\"");

    // A new table keeps the selected language, found again by name.
    ASSERT_TRUE(CustomLocalization::LoadCSV("KEY,Portuguese,English\nPlay,Jogar,Play now\n"));
    // English was index 0 in the former table and is the second language column here, so keeping
    // the old number would have shown Portuguese.
    EXPECT_EQ(CustomLocalization::languageIndex(), 1);
    EXPECT_EQ(CustomLocalization::Get("Play"), "Play now");

    // A refused table returns false and leaves the previous one in use, as the lookup after it
    // shows.
    EXPECT_FALSE(CustomLocalization::LoadCSV("only one cell\nPlay,Play\n"));
    EXPECT_TRUE(log.AnyContaining("the first row needs the key column and at least one language"));
    EXPECT_EQ(CustomLocalization::Get("Play"), "Play now");

    Write("table.csv", "KEY,English\nJump,Jump high\n");
    EXPECT_TRUE(CustomLocalization::LoadCSVResource("table"));
    EXPECT_EQ(CustomLocalization::Get("Jump"), "Jump high");
}

TEST_F(LocalizationTest, SingleLanguageDictionary) {
    LogCapture log;
    // A line splits at its first equals sign and the spaces around both parts are dropped, so the
    // value of Title keeps its own equals sign. Comment and blank lines give no entry but still
    // count, which puts the line without a separator at 5.
    CustomLocalization::Set("English", std::string_view("\xEF\xBB\xBF// the texts\r\n"
                                                        "Play = Play now\r\n"
                                                        "\n"
                                                        "Title=  Frost = Fire  \n"
                                                        "no separator here\n"
                                                        "Play = again\n"));
    EXPECT_EQ(CustomLocalization::knownLanguages(), std::vector<std::string>{"English"});
    EXPECT_EQ(CustomLocalization::language(), "English");
    // A single-language dictionary has no columns, so the index stays -1 although a language is
    // set; -1 alone does not mean that no language is in use.
    EXPECT_EQ(CustomLocalization::languageIndex(), -1);
    EXPECT_EQ(Stored(), "English");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Play now");
    EXPECT_EQ(CustomLocalization::Get("Title"), "Frost = Fire");
    EXPECT_EQ(CustomLocalization::oldDictionary().size(), 2u);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Language dictionary 'English': line 5 is not 'key = "
                        "value' and is skipped: no separator here"));
    EXPECT_TRUE(log.AnyContaining("line 6 repeats the key 'Play'; the first one is kept"));

    Write("Portuguese.txt", "Play = Jogar\n");
    ASSERT_TRUE(CustomLocalization::Load("Portuguese"));
    // Loading a language file replaces the list of known languages instead of adding to it.
    EXPECT_EQ(CustomLocalization::knownLanguages(), std::vector<std::string>{"Portuguese"});
    EXPECT_EQ(CustomLocalization::Get("Play"), "Jogar");
}

TEST_F(LocalizationTest, LanguageFileStandsInWhenThereIsNoTable) {
    Write("VietNamese.txt", "Play = Chơi\n");
    LogCapture log;
    // The missing table is still logged as not found, then the file named after the language
    // supplies the texts.
    CustomLocalization::SetLanguage("VietNamese");
    EXPECT_EQ(CustomLocalization::Get("Play"), "Chơi");
    EXPECT_EQ(CustomLocalization::knownLanguages(), std::vector<std::string>{"VietNamese"});
    EXPECT_TRUE(log.AnyContaining("Content 'Language' (.xml file) not found in "));
}

TEST_F(LocalizationTest, FormatFillsParametersAndReportsMalformedFormats) {
    struct Case {
        const char* text;
        std::vector<std::string> parameters;
        std::optional<std::string> formatted;  // nullopt: malformed
    };
    // Doubled braces stand for one literal brace, and surplus parameters are ignored. An index
    // without a parameter is malformed, and so is the twenty-digit one, which is too large for a
    // 64-bit integer.
    const std::vector<Case> cases = {
        {"Reward in {0}", {"3"}, "Reward in 3"},
        {"{1} of {0}, {1}", {"a", "b"}, "b of a, b"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"}} and {{", {}, "} and {"},
        {"no parameters", {"unused"}, "no parameters"},
        {"Reward in {0", {"3"}, std::nullopt},
        {"Reward in {1}", {"3"}, std::nullopt},
        {"a } b", {}, std::nullopt},
        {"{x}", {"3"}, std::nullopt},
        {"{}", {"3"}, std::nullopt},
        {"{-1}", {"3"}, std::nullopt},
        {"{99999999999999999999}", {"3"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(CustomLocalization::FormatText(c.text, c.parameters, &error), c.formatted);
        // The error text is filled exactly when no formatted text comes back.
        EXPECT_EQ(error.empty(), c.formatted.has_value());
    }

    Write("Language.xml", R"(<?xml version="1.0"?>
<T><R key="KEY"><a>English</a><b>Portuguese</b></R>
<R key="Level {0}"><a>Level {0}</a><b>Fase {0}</b></R>
<R key="Broken"><a>Broken {0</a><b>Quebrado {0</b></R></T>)");
    CustomLocalization::SetLanguage("Portuguese");
    EXPECT_EQ(CustomLocalization::Format("Level {0}", 7), "Fase 7");
    // A key that is not in the table serves as the format itself, so its parameters are still
    // filled in.
    EXPECT_EQ(CustomLocalization::Format("Not in the table: {0} {1}", "a", 2.5),
              "Not in the table: a 2.5");
    LogCapture log;
    // A malformed text is returned unformatted and the fault is logged. Positions count from 0:
    // "Quebrado " takes 0 to 8, so the open brace is at 9.
    EXPECT_EQ(CustomLocalization::Format("Broken", 1), "Quebrado {0");
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Localization: cannot format 'Broken' (Quebrado {0): "
                        "'{' at position 9 is not closed"));
}

}  // namespace
