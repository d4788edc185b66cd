// Labels that carry a text key: localised when they start and whenever they are shown again.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/localisation/CustomLocalization.h"
#include "game/localisation/UICustomLocalize.h"
#include "support/SavedProfile.h"

namespace {

using game::CustomLocalization;
using game::UICustomLocalize;

// Checks when a label swaps its designed text for the localised one, and when it keeps it. The
// fixture loads a small table and selects English, Label builds an object with a Text and a
// UICustomLocalize, and Frame steps the world so that new components start. After that a label
// looks up its key again only when its object or component is re-enabled, so a language change
// alone leaves the shown text as it is.
class UICustomLocalizeTest : public ::testing::Test {
protected:
    UICustomLocalizeTest() {
        CustomLocalization::ResetForTests();
        // The table must be in place before a language is selected from it. Skip has an empty
        // English cell but a Portuguese text.
        CustomLocalization::LoadCSV("KEY,English,Portuguese\nPlay,Play,Jogar\nSkip,,Pular\n");
        CustomLocalization::SetLanguage("English");
    }
    ~UICustomLocalizeTest() override { CustomLocalization::ResetForTests(); }

    // A label showing `designed`, localised by `key`.
    engine::Text& Label(const std::string& key, const std::string& designed) {
        engine::GameObject& o = world.CreateObject("Label " + key);
        engine::Text& text = o.AddComponent<engine::Text>();
        text.text = designed;
        // The key is set only after the component has been added, so it has to be in place by the
        // first frame, when the component starts and reads it.
        o.AddComponent<UICustomLocalize>().key = key;
        return text;
    }
    void Frame() { world.Frame(1.0 / 60.0); }

    testing_support::SavedProfile profile;
    engine::World world;
};

TEST_F(UICustomLocalizeTest, LocalizesOnStartAndOnEveryLaterEnable) {
    engine::Text& play = Label("Play", "PLAY (designed)");
    auto* localize = play.gameObject().GetComponent<UICustomLocalize>();
    EXPECT_EQ(play.text, "PLAY (designed)");  // not started yet: enabling alone does nothing
    EXPECT_FALSE(localize->started());

    Frame();
    EXPECT_TRUE(localize->started());
    EXPECT_EQ(play.text, "Play");

    CustomLocalization::SetLanguage("Portuguese");
    Frame();
    EXPECT_EQ(play.text, "Play");  // shown all along: not asked again
    // No frame runs between the toggle and the check: the text changes within the SetActive call
    // itself.
    play.gameObject().SetActive(false);
    play.gameObject().SetActive(true);
    EXPECT_EQ(play.text, "Jogar");

    CustomLocalization::SetLanguage("English");
    // Toggling just the component has the same effect as toggling its whole object.
    localize->SetEnabled(false);
    localize->SetEnabled(true);
    EXPECT_EQ(play.text, "Play");
}

TEST_F(UICustomLocalizeTest, LabelsWithoutATextKeepTheirDesignedText) {
    engine::Text& unknown = Label("Not in the table", "Designed");
    engine::Text& noKey = Label("", "No key");
    engine::Text& untranslated = Label("Skip", "Skip (designed)");
    // Its key is in the table, so the missing Text is the only reason for the warning.
    engine::GameObject& bare = world.CreateObject("No text");
    bare.AddComponent<UICustomLocalize>().key = "Play";

    engine::LogCapture log;
    Frame();
    EXPECT_EQ(unknown.text, "Designed");
    EXPECT_EQ(noKey.text, "No key");
    EXPECT_EQ(untranslated.text, "Skip (designed)");
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "UICustomLocalize on 'No text': no Text to show 'Play'"));

    // Keeping the designed text is not final: Skip has a text in this language, so the next enable
    // shows it.
    CustomLocalization::SetLanguage("Portuguese");
    untranslated.gameObject().SetActive(false);
    untranslated.gameObject().SetActive(true);
    EXPECT_EQ(untranslated.text, "Pular");
}

}  // namespace
