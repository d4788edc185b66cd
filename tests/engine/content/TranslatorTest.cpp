/*
 * Checks that a bound lookup turns English texts into translated ones, that a text without a
 * translation comes back unchanged, and that numbered places are filled in the translated pattern.
 */
#include "engine/content/Translator.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct BoundTable {
    explicit BoundTable(Table table) {
        engine::Translator::Use([table = std::move(table)](std::string_view text) {
            // An empty string stands for "no entry", and Translate then answers with the text it
            // was given.
            auto it = table.find(text);
            return it == table.end() ? std::string() : it->second;
        });
    }
    // The binding is static and would outlive the test, so it is undone here.
    ~BoundTable() { engine::Translator::Use({}); }
};

TEST(TranslatorTest, UnboundOrUnknownTextsStayEnglish) {
    EXPECT_EQ(engine::Translator::Translate("Skip Level"), "Skip Level");
    BoundTable table(Table{{"Skip Level", "Pular fase"}});
    EXPECT_EQ(engine::Translator::Translate("Skip Level"), "Pular fase");
    EXPECT_EQ(engine::Translator::Translate("Get Free"), "Get Free");
}

TEST(TranslatorTest, FormatFillsNumberedPlacesOfTheTranslatedPattern) {
    BoundTable table(Table{{"Reward in {0}", "Prêmio em {0}"}, {"{1} of {0}", "{0} / {1}"}});
    EXPECT_EQ(engine::Translator::Format("Reward in {0}", {"3"}), "Prêmio em 3");
    EXPECT_EQ(engine::Translator::Format("{1} of {0}", {"a", "b"}), "a / b");
    // Places without an argument and braces that are not places stay as written.
    EXPECT_EQ(engine::Translator::Format("{2} {x} {", {"a"}), "{2} {x} {");
}

}  // namespace
