// The game's own language table, content/Language.xml: complete for every language and every
// text the code asks for.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "game/localisation/CustomLocalization.h"
#include "game/localisation/Languagemanager.h"
#include "support/SavedProfile.h"

namespace {

using game::CustomLocalization;

// The parameters ("{0}", "{1}", ...) a text uses.
std::set<std::string> Parameters(const std::string& text) {
    // A set ignores order and repetition, so a translation may move or repeat a parameter: "{1} of
    // {0}" and "{0}, {1}, {0}" both give {0} and {1}.
    std::set<std::string> out;
    static const std::regex parameter(R"(\{\d+\})");
    // The default-constructed iterator named end marks the end of the matches.
    for (std::sregex_iterator it(text.begin(), text.end(), parameter), end; it != end; ++it)
        out.insert(it->str());
    return out;
}

// Runs against the game's real content folder. The localisation state is static, so it is reset on
// both sides of each test; otherwise a table or language from another test would carry over.
class LanguageTableTest : public ::testing::Test {
protected:
    LanguageTableTest() {
        CustomLocalization::ResetForTests();
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    }
    ~LanguageTableTest() override {
        CustomLocalization::ResetForTests();
        engine::Content::ClearRoot();
    }
    testing_support::SavedProfile profile;
};

TEST_F(LanguageTableTest, EveryRowHasEveryLanguage) {
    // Capturing starts before the language is set, since that is when the table is read and
    // complaints about it are logged.
    engine::LogCapture log;
    CustomLocalization::SetLanguage("English");
    for (const auto& line : log.lines())
        ADD_FAILURE() << "log line while reading: " << line.text;

    // The order matters: each row's texts follow it, so texts[i] belongs to languages[i] and
    // texts[0] is the English one.
    const std::vector<std::string> languages = {"English", "Portuguese", "VietNamese"};
    EXPECT_EQ(CustomLocalization::knownLanguages(), languages);
    const auto& table = CustomLocalization::dictionary();
    // Keeps the loop below from passing on a table with next to nothing in it.
    ASSERT_GT(table.size(), 1u);
    for (const auto& [key, texts] : table) {
        SCOPED_TRACE(key);
        // Stops the test on a row of the wrong length, because the loop below uses one index for
        // both lists.
        ASSERT_EQ(texts.size(), languages.size());
        for (std::size_t i = 0; i < texts.size(); i++) {
            EXPECT_FALSE(texts[i].empty()) << languages[i];
            // Texts are shown as written in the file: an entity such as &amp; would show as is.
            EXPECT_EQ(texts[i].find('&'), std::string::npos) << languages[i];
            // Every translation fills in the same values as the English text, and formats.
            EXPECT_EQ(Parameters(texts[i]), Parameters(texts[0])) << languages[i];
            // Three values cover the parameters {0} to {2}.
            EXPECT_TRUE(CustomLocalization::FormatText(texts[i], {"1", "2", "3"})) << languages[i];
        }
    }
}

TEST_F(LanguageTableTest, HoldsEveryKeyTheGameAsksFor) {
    for (const char* language : {"English", "Portuguese", "VietNamese"}) {
        SCOPED_TRACE(language);
        CustomLocalization::SetLanguage(language);
        // If the language had not been taken over, the key checks below would be reading another
        // language's texts.
        ASSERT_EQ(CustomLocalization::language(), language);
        for (std::string_view key : game::Languagemanager::Key::All())
            EXPECT_FALSE(CustomLocalization::Get(key).empty()) << key;
    }
    CustomLocalization::SetLanguage("Portuguese");
    EXPECT_EQ(CustomLocalization::Format(game::Languagemanager::Key::AdRewardIn, 3),
              "Recompensa em 3");
    // The key is itself an English phrase. The expected text has a real line break, which
    // Languagemanager::Get makes out of the backslash and n written in the table.
    EXPECT_EQ(game::Languagemanager::Get("sprites, shapes, lines and text"),
              "sprites, formas,\nlinhas e texto");
}

}  // namespace
