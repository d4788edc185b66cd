// The player's remappable controls, kept in the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SDL_keyboard.h>

#include "engine/base/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTestEvents.h"
#include "engine/input/KeyboardSource.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "support/SavedProfile.h"

using engine::InputBindings;
using engine::Prefs;
using engine::PrefStore;

namespace {

class InputBindingsTest : public ::testing::Test {
protected:
    // Without a file behind the store, Reopen would lose the text and the tests would fail for a
    // misleading reason, so they stop here instead.
    void SetUp() override { ASSERT_TRUE(store->persistent()); }

    // Closes the profile and opens it again from its file, as a new session does.
    void Reopen() {
        store.Reopen();
        ASSERT_TRUE(store->persistent());
    }
    // The fallback text tells a missing key from a stored empty string.
    std::string Stored() const { return store->GetString(InputBindings::kPrefKey, "<absent>"); }

    // The result is empty both for an unknown action and for one without keys. Order counts when
    // lists are compared.
    static std::vector<SDL_Keycode> Keys(const InputBindings& b, const char* action) {
        const InputBindings::Action* a = b.Find(action);
        return a ? a->keys : std::vector<SDL_Keycode>{};
    }
    static std::vector<SDL_GameControllerButton> Buttons(const InputBindings& b,
                                                         const char* action) {
        const InputBindings::Action* a = b.Find(action);
        return a ? a->buttons : std::vector<SDL_GameControllerButton>{};
    }

    testing_support::SavedProfile store;
};

TEST_F(InputBindingsTest, DefaultsWhenNothingIsStoredAndNothingWritten) {
    InputBindings b;
    // Nothing stored is not damage: Load succeeds and leaves the defaults in use.
    EXPECT_TRUE(b.Load());
    EXPECT_FALSE(store->HasKey(InputBindings::kPrefKey)) << "loading writes nothing";
    EXPECT_EQ(Keys(b, "Left"), (std::vector<SDL_Keycode>{SDLK_LEFT, SDLK_a}));
    EXPECT_EQ(Keys(b, "Jump"), (std::vector<SDL_Keycode>{SDLK_w, SDLK_UP, SDLK_SPACE}));
    EXPECT_EQ(Buttons(b, "Swap"), (std::vector<SDL_GameControllerButton>{
                                      SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}));
    EXPECT_EQ(b.ForKey(SDLK_ESCAPE)->name, "Back");
    EXPECT_EQ(b.ForButton(SDL_CONTROLLER_BUTTON_START)->name, "Pause");
    EXPECT_EQ(b.ForKey(SDLK_F1), nullptr);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the given prefix. It pins the version, the first action and the way keys
    // are named in stored profiles.
    EXPECT_EQ(b.ToText().rfind(R"({"version":1,"actions":{"Left":{"keys":["Left","A"],)", 0), 0u)
        << b.ToText();
}

TEST_F(InputBindingsTest, RemappingIsSavedAndSurvivesAReload) {
    {
        InputBindings b;
        b.Load();
        ASSERT_TRUE(b.BindKey("Swap", SDLK_w));  // W leaves Jump
        ASSERT_TRUE(b.BindKey("Jump", SDLK_j));
        ASSERT_TRUE(b.BindButton("Pause", SDL_CONTROLLER_BUTTON_BACK));
        // This was Pause's last key. The empty list has to be stored as such, because an action
        // missing from the text would get its defaults back.
        b.UnbindKey("Pause", SDLK_p);
        ASSERT_TRUE(b.BindKey("Overview", SDLK_o));
        EXPECT_EQ(b.ForKey(SDLK_w)->name, "Swap");
        EXPECT_NE(Stored(), "<absent>") << "each change is saved at once";
    }
    Reopen();
    // A new object starts with the defaults, so whatever differs from them below must have come
    // from the profile.
    InputBindings b;
    ASSERT_TRUE(b.Load());
    // Jump began as W, Up, Space. W went to Swap and J was added at the end, which leaves Up,
    // Space, J.
    EXPECT_EQ(Keys(b, "Jump"), (std::vector<SDL_Keycode>{SDLK_UP, SDLK_SPACE, SDLK_j}));
    EXPECT_EQ(Keys(b, "Swap"), (std::vector<SDL_Keycode>{SDLK_TAB, SDLK_w}));
    EXPECT_TRUE(Keys(b, "Pause").empty()) << "an action unbound on purpose stays unbound";
    EXPECT_EQ(Buttons(b, "Pause"), (std::vector<SDL_GameControllerButton>{
                                       SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK}));
    EXPECT_EQ(b.ForKey(SDLK_o)->name, "Overview");

    // The reloaded bindings drive the keyboard.
    engine::KeyboardSource keyboard(b);
    engine::InputSystem input;
    input.AddSource(&keyboard);
    // W must now press Swap alone, and P, which was unbound, must press nothing.
    keyboard.HandleEvent(input_test::KeyDown(SDLK_w));
    keyboard.HandleEvent(input_test::KeyDown(SDLK_p));
    input.BeginFrame();
    EXPECT_TRUE(input.GetButton("Swap"));
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButton("Pause"));

    b.ResetToDefaults();
    Reopen();
    InputBindings again;
    again.Load();
    // Comparing the texts covers every action at once, and reading them from a reopened profile
    // shows that the reset was saved too.
    EXPECT_EQ(again.ToText(), InputBindings().ToText());
}

TEST_F(InputBindingsTest, DamagedStoredValueFallsBackAndIsKeptUntilAChange) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is a piece of the warning that Load must log. They range from text that is no
    // JSON to well-formed bindings that break a rule, such as one key on two actions. 1e400 is
    // valid JSON but lies beyond the range of a double.
    const Case cases[] = {
        {"Left=A;Right=D", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"version":1,"actions":{"Jump":{"keys":[1e400]}}})",
         "the number 1e400 is out of range"},
        {R"({"version":2,"actions":{}})", "\"version\" is not 1"},
        {R"({"actions":{}})", "\"version\" is not 1"},
        {R"({"version":1,"actions":[]})", "'actions' must be an object, not an array"},
        {R"({"version":1,"actions":{"Jump":"W"}})", "actions: 'Jump' must be an object, not \"W\""},
        {R"({"version":1,"actions":{"Jump":{"keys":"W"}}})",
         "actions.Jump: 'keys' must be an array, not \"W\""},
        {R"({"version":1,"actions":{"Jump":{"keys":[7]}}})",
         "actions.Jump.keys[0]: a name must be text, not 7"},
        {R"({"version":1,"actions":{"Jump":{"keys":["NoSuchKey"]}}})",
         "unknown key \"NoSuchKey\" in action \"Jump\""},
        {R"({"version":1,"actions":{"Jump":{"keys":[""]}}})", "unknown key \"\""},
        {R"({"version":1,"actions":{"Jump":{"pad":["z"]}}})", "unknown pad button \"z\""},
        // SDL would read these up to the NUL, as "A" and "a".
        {R"({"version":1,"actions":{"Jump":{"keys":["A\u0000junk"]}}})",
         R"(unknown key "A\u0000junk")"},
        {R"({"version":1,"actions":{"Jump":{"pad":["a\u0000"]}}})",
         R"(unknown pad button "a\u0000")"},
        {R"({"version":1,"actions":{"Jump":{"keys":["W"]},"Swap":{"keys":["W"]}}})",
         "key \"W\" is bound to both"},
        {R"({"version":1,"actions":{"":{"keys":["W"]}}})", "an action has an empty name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InputBindings b;
        b.BindKey("Jump", SDLK_k);  // a state of its own, which the failed load replaces
        engine::LogCapture log;
        // This must come after BindKey, which saves at once and would overwrite the damaged text.
        store->SetString(InputBindings::kPrefKey, c.text);
        EXPECT_FALSE(b.Load());
        // Neither K from before nor any valid part of the damaged text may remain: a failed load
        // gives exactly the defaults.
        EXPECT_EQ(b.ToText(), InputBindings().ToText()) << "the defaults are in use";
        // One damaged value gives one warning, whatever is wrong with it.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find("\"InputBindings\""), std::string::npos);
        EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << log.lines()[0].text;
        EXPECT_EQ(Stored(), c.text) << "the stored text is left alone";
    }

    // A value of another type is damaged too.
    store->SetInt(InputBindings::kPrefKey, 3);
    {
        engine::LogCapture log;
        InputBindings b;
        EXPECT_FALSE(b.Load());
        EXPECT_TRUE(log.AnyContaining("it holds an int value, not text"));
    }

    // Surviving a reload untouched, and replaced by the first change the player makes.
    store->SetString(InputBindings::kPrefKey, "garbage");
    Reopen();
    engine::LogCapture log;
    InputBindings b;
    EXPECT_FALSE(b.Load());
    EXPECT_EQ(Stored(), "garbage");
    // The change is applied to the defaults the failed load left in use, and then the whole set is
    // saved over the old text.
    ASSERT_TRUE(b.BindKey("Swap", SDLK_q));
    EXPECT_EQ(Stored(), b.ToText());
    Reopen();
    // The text written by that one change must be complete and valid, so that the next session
    // loads it without falling back.
    InputBindings c;
    EXPECT_TRUE(c.Load());
    EXPECT_EQ(c.ForKey(SDLK_q)->name, "Swap");
    EXPECT_EQ(c.ForKey(SDLK_w)->name, "Jump") << "the rest are the defaults";
}

TEST_F(InputBindingsTest, ActionsMissingFromTheTextKeepTheirDefaults) {
    // Text written before "Pause" existed, where the player had put P on Back.
    store->SetString(InputBindings::kPrefKey,
                     R"({"version":1,"actions":{"Back":{"keys":["Escape","P"],"pad":["b"]}}})");
    InputBindings b;
    ASSERT_TRUE(b.Load());
    // Defaults are filled in around the stored actions. P is a default key of Pause but is already
    // taken by Back, so Pause gets no key, while its default button is free and stays.
    EXPECT_EQ(b.ForKey(SDLK_p)->name, "Back") << "the stored choice wins over a default";
    EXPECT_TRUE(Keys(b, "Pause").empty());
    EXPECT_EQ(Buttons(b, "Pause"),
              (std::vector<SDL_GameControllerButton>{SDL_CONTROLLER_BUTTON_START}));
    // An action that the text does not name, and whose keys are not claimed by another, gets its
    // full default list.
    EXPECT_EQ(Keys(b, "Jump"), (std::vector<SDL_Keycode>{SDLK_w, SDLK_UP, SDLK_SPACE}));
}

TEST_F(InputBindingsTest, EveryNamedKeyAndButtonRoundTripsThroughTheText) {
    // Names such as "," ";" "=" "\"" and "Keypad 1" must survive the stored form.
    std::vector<SDL_Keycode> keys;
    for (int s = SDL_SCANCODE_A; s < SDL_NUM_SCANCODES; ++s) {
        // From the scancode's name: the keyboard's keymap is empty without SDL video.
        const char* scancodeName = SDL_GetScancodeName(static_cast<SDL_Scancode>(s));
        const SDL_Keycode k = *scancodeName ? SDL_GetKeyFromName(scancodeName) : SDLK_UNKNOWN;
        // Keys without a name cannot be written to the text and are left out. Different scancodes
        // can lead to the same keycode, so each is added only once.
        if (k != SDLK_UNKNOWN && !InputBindings::KeyName(k).empty() &&
            std::find(keys.begin(), keys.end(), k) == keys.end())
            keys.push_back(k);
    }
    // Guards the test itself: if the name lookup found nothing, an empty list would round-trip
    // without proving anything.
    ASSERT_GT(keys.size(), 150u);
    std::vector<SDL_GameControllerButton> buttons;
    for (int i = 0; i < SDL_CONTROLLER_BUTTON_MAX; ++i)
        buttons.push_back(static_cast<SDL_GameControllerButton>(i));

    InputBindings b;
    // Taking all these keys strips the default actions of theirs. They must be written with empty
    // lists, or parsing would have to decide again who owns each key.
    ASSERT_TRUE(b.SetKeys("Everything", keys));
    ASSERT_TRUE(b.SetButtons("Everything", buttons));
    InputBindings back;
    std::string why;
    // Parse works on the text alone, without the profile, and gives the reason for a failure in
    // its last argument.
    ASSERT_TRUE(InputBindings::Parse(b.ToText(), back, why)) << why;
    EXPECT_EQ(Keys(back, "Everything"), keys);
    EXPECT_EQ(Buttons(back, "Everything"), buttons);
    EXPECT_TRUE(Keys(back, "Jump").empty()) << "every key moved to the one action";
}

TEST_F(InputBindingsTest, BadBindingsAreRefusedAndChangeNothing) {
    InputBindings b;
    engine::LogCapture log;
    EXPECT_FALSE(b.BindKey("", SDLK_j));
    EXPECT_FALSE(b.BindKey("Jump", SDLK_UNKNOWN));
    // One bad entry refuses the whole list: K is valid, but it must not be bound either.
    EXPECT_FALSE(b.SetKeys("Jump", {SDLK_k, 0x7fffffff}));
    EXPECT_FALSE(b.BindButton("Jump", SDL_CONTROLLER_BUTTON_INVALID));
    EXPECT_FALSE(b.BindButton("Jump", SDL_CONTROLLER_BUTTON_MAX));
    // Five refused calls, one log line each.
    EXPECT_EQ(log.lines().size(), 5u);
    EXPECT_TRUE(log.AnyContaining("cannot be bound to \"Jump\""));
    EXPECT_EQ(b.ToText(), InputBindings().ToText());
    // A refused change must not save, so the profile still has no entry.
    EXPECT_FALSE(store->HasKey(InputBindings::kPrefKey));
}

}  // namespace
