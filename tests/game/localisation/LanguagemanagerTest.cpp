// Choosing the language from the device's locale, and the game's texts with line breaks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/World.h"
#include "game/localisation/CustomLocalization.h"
#include "game/localisation/Languagemanager.h"
#include "support/SavedProfile.h"
#include "support/TempDir.h"

namespace {

using game::CustomLocalization;
using game::Languagemanager;

// Sets the locale variables for one test and puts the previous values back afterwards.
class LocaleVariables {
public:
    // The saved values are matched to these names by index, so the saving and the restoring both
    // go through this array.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The values are copied into strings, because a pointer from getenv may stop being valid once
    // the variable is changed. An unset variable is kept as nullopt, apart from an empty one.
    LocaleVariables() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~LocaleVariables() {
        for (std::size_t i = 0; i < saved_.size(); i++)
            Put(kNames[i], saved_[i]);
    }
    // Always writes all three, so that nothing from the machine running the tests shows through. A
    // nullopt removes the variable.
    void Set(std::optional<std::string> all, std::optional<std::string> messages,
             std::optional<std::string> lang) {
        Put("LC_ALL", all);
        Put("LC_MESSAGES", messages);
        Put("LANG", lang);
    }

private:
    // Unset and empty are different states, so no value means unsetenv rather than an empty
    // string. The 1 tells setenv to overwrite.
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::vector<std::optional<std::string>> saved_;
};

// Gives each test a small language table of its own in a temporary folder, with one real text,
// Play, in three languages. The static localisation state is reset before and after, and the
// locale member puts the environment back even when a check fails.
class LanguagemanagerTest : public ::testing::Test {
protected:
    LanguagemanagerTest() {
        CustomLocalization::ResetForTests();
        engine::Content::SetRoot(content.path());
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement. The KEY row names the language of each column.
        std::ofstream(content / "Language.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<Language>
  <Row key="KEY"><E>English</E><P>Portuguese</P><V>VietNamese</V></Row>
  <Row key="Play"><E>Play</E><P>Jogar</P><V>Chơi</V></Row>
</Language>)";
        // The root was set before the file existed, so the content is refreshed to take it in.
        engine::Content::Refresh();
    }
    ~LanguagemanagerTest() override {
        CustomLocalization::ResetForTests();
        engine::Content::ClearRoot();
    }

    LocaleVariables locale;
    testing_support::TempDir content;
    testing_support::SavedProfile profile;
};

// Only the leading language code decides: pt, pt_BR and pt_PT all give Portuguese, and anything
// other than pt or vi ends up as English. LC_ALL comes before LC_MESSAGES, which comes before
// LANG.
TEST_F(LanguagemanagerTest, DeviceLocaleChoosesTheLanguage) {
    using S = std::optional<std::string>;
    struct Case {
        S all, messages, lang;
        const char* language;
    };
    const std::vector<Case> cases = {
        {{}, {}, "de_DE.UTF-8", "English"},
        {{}, {}, "pt_BR.UTF-8", "Portuguese"},
        {{}, {}, "pt", "Portuguese"},
        {{}, {}, "vi", "VietNamese"},
        {{}, {}, "vi_VN", "VietNamese"},
        {{}, {}, "C", "English"},
        {{}, {}, "C.UTF-8", "English"},
        {{}, {}, "POSIX", "English"},
        {{}, {}, {}, "English"},
        {{}, {}, "", "English"},
        {"pt_PT.UTF-8", {}, "vi_VN.UTF-8", "Portuguese"},  // LC_ALL wins over LANG
        {"", "vi_VN", "en_US.UTF-8", "VietNamese"},        // an empty value counts as unset
        {"C", "pt_BR", "pt_BR", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.all.value_or("-") << " " << c.messages.value_or("-")
                                        << " " << c.lang.value_or("-"));
        // Nothing is reset between the cases, so DeviceLanguage has to read the variables anew on
        // each call.
        locale.Set(c.all, c.messages, c.lang);
        EXPECT_EQ(Languagemanager::DeviceLanguage(), c.language);
    }
}

// Adding the component is enough; no frame is run. The profile lives through all rounds, so the
// second one starts with VietNamese saved and still has to end in English, as the device says.
TEST_F(LanguagemanagerTest, SelectsTheDeviceLanguageWhenCreated) {
    struct Case {
        const char* lang;
        const char* language;
        const char* play;
    };
    for (const Case& c :
         {Case{"vi_VN.UTF-8", "VietNamese", "Chơi"}, Case{"de_DE.UTF-8", "English", "Play"},
          Case{"pt_BR.UTF-8", "Portuguese", "Jogar"}}) {
        SCOPED_TRACE(c.lang);
        locale.Set(std::nullopt, std::nullopt, c.lang);
        // Has to exist before the component is created, since the choice is logged during
        // creation.
        engine::LogCapture log;
        engine::World world;
        world.CreateObject("StartUp").AddComponent<Languagemanager>();
        EXPECT_TRUE(log.Has(std::string("Device language ") + c.lang + " -> " + c.language));
        EXPECT_EQ(CustomLocalization::language(), c.language);
        EXPECT_EQ(Languagemanager::Get("Play"), c.play);
        EXPECT_EQ(profile->GetString("Language"), c.language);
    }
}

TEST_F(LanguagemanagerTest, GetTurnsBackslashNIntoALineBreak) {
    // In the source "\\n" stands for two characters, a backslash and an n, just as a table file
    // would hold them. CustomLocalization returns them untouched, and only Languagemanager turns
    // them into a line break.
    CustomLocalization::Set("English", CustomLocalization::OldDictionary{
                                           {"Welcome", "Hello\\nand welcome\\n"}, {"Empty", ""}});
    EXPECT_EQ(CustomLocalization::Get("Welcome"), "Hello\\nand welcome\\n");
    EXPECT_EQ(Languagemanager::Get("Welcome"), "Hello\nand welcome\n");
    EXPECT_EQ(Languagemanager::Get("Unknown"), "");
    // Text falls back to the key, for texts the code shows itself.
    EXPECT_EQ(Languagemanager::Text("Welcome"), "Hello\nand welcome\n");
    // A key that exists with an empty text falls back in the same way as a key that is not in the
    // table.
    EXPECT_EQ(Languagemanager::Text("Empty"), "Empty");
    EXPECT_EQ(Languagemanager::Text("Skip Level"), "Skip Level");
}

}  // namespace
