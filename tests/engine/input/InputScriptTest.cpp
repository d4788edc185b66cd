// Input scripts: parsing and its errors, recording live input and playing it back exactly,
// and clicks on UI objects by name.
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputScriptRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

namespace {

using engine::InputScript;
using engine::World;

// Checks that a text is refused and hands back the messages for the caller to judge. The
// expectation is non-fatal, so the messages come back even when the text was wrongly accepted, and
// the offending text is printed. The name "run.json" given here is the prefix every expected
// message in the table starts with.
std::vector<std::string> ParseErrors(const std::string& text) {
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Parse(text, "run.json", errors).has_value()) << text;
    return errors;
}

TEST(InputScript, BrokenScriptsAreRefusedNamingFileEntryAndField) {
    // Pairs a script with the start of its first message. A row may stop short where the JSON
    // library's own wording follows, as the first one does after "column 11: ".
    const std::vector<std::pair<std::string, std::string>> table = {
        {"{\"axes\": [", "run.json: not valid JSON (line 1, column 11: "},
        {"[1, 2]", "run.json: document: must be a JSON object, not an array"},
        {R"({"version": 2})",
         "run.json: document: 'version' 2 is not a version this game reads (1)"},
        {R"({"axis": []})", "run.json: document: unknown field \"axis\""},
        {R"({"axes": {}})", "run.json: document: 'axes' must be an array, not an object"},
        {R"({"axes": [7]})", "run.json: axes[0]: an entry must be an object, not 7"},
        {R"({"axes": [{"name": "Horizontal", "from": 5, "to": 3, "value": 1}]})",
         "run.json: axes[0].to: 3 is before from (5)"},
        {R"({"axes": [{"name": "Horizontal", "from": 1, "to": 3, "value": 1.5}]})",
         "run.json: axes[0]: 'value' is 1.5, outside -1..1"},
        {R"({"axes": [{"name": "Jump", "from": 1, "to": 3, "value": -0.5}]})",
         "run.json: axes[0]: 'value' is -0.5, outside 0..1"},
        {R"({"axes": [{"name": "Horizontal", "from": 0, "to": 3, "value": 1}]})",
         "run.json: axes[0]: 'from' is 0, outside 1..100000000"},
        {R"({"axes": [{"name": "Horizontal", "from": 2.5, "to": 3, "value": 1}]})",
         "run.json: axes[0]: 'from' must be a whole number, not 2.5"},
        {R"({"axes": [{"from": 1, "to": 3, "value": 1}]})", "run.json: axes[0]: 'name' is missing"},
        {R"({"axes": [{"name": "Horizontal", "form": 1, "to": 3, "value": 1}]})",
         "run.json: axes[0]: unknown field \"form\""},
        {R"({"axes": [{"name": "Horizontal", "from": 1, "to": 5, "value": 1},
                      {"name": "Horizontal", "from": 5, "to": 9, "value": -1}]})",
         "run.json: axes[1]: frames 5..9 overlap axes[0] (\"Horizontal\")"},
        {R"({"buttons": [{"name": "Swap", "from": 3, "to": 4}, {"name": "Swap", "from": 1, "to": 3}]})",
         "run.json: buttons[0]: frames 3..4 overlap buttons[1] (\"Swap\")"},
        {R"({"buttons": [{"name": "", "from": 3, "to": 4}]})",
         "run.json: buttons[0]: 'name' must not be empty"},
        {R"({"clicks": [{"frame": 3, "object": 12}]})",
         "run.json: clicks[0]: 'object' must be text, not 12"},
        {R"({"frameTimes": [{"from": 1, "to": 4, "seconds": -1}]})",
         "run.json: frameTimes[0]: 'seconds' is -1, outside 0..1"},
        {R"({"frameTimes": [{"from": 1, "to": 4, "seconds": 0.02}, {"from": 4, "to": 6, "seconds": 0.01}]})",
         "run.json: frameTimes[1]: frames 4..6 overlap frameTimes[0]"},
        {R"({"frames": 3, "buttons": [{"name": "Jump", "from": 2, "to": 4}]})",
         "run.json: document: 'frames' is 3, which ends before the last frame an entry names (4)"},
        {R"({"frameTime": "fast"})",
         "run.json: document: 'frameTime' must be a number, not \"fast\""},
        // nlohmann refuses a number beyond a double while parsing; it is named, not a crash.
        {R"({"frameTime": 1e400})",
         "run.json: not valid JSON (line 1, column 15: the number 1e400 is out of range)"},
        {R"({"frames": 1e30})", "run.json: document: 'frames' is 1e+30, outside 0..100000000"},
    };
    for (const auto& [text, expected] : table) {
        std::vector<std::string> errors = ParseErrors(text);
        // Fatal on purpose: front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(errors.empty()) << text;
        // Cutting the message to the length of the expected text makes this a prefix comparison.
        EXPECT_EQ(errors.front().substr(0, expected.size()), expected) << text;
        // Rows that mention JSON are held to the prefix only, which includes the "must be a JSON
        // object" row as well as the syntax errors. The other rows must match to the last
        // character, so a changed ending shows up there.
        if (expected.find("JSON") == std::string::npos) {
            EXPECT_EQ(errors.front(), expected);
        }
    }
    // Every error of a document is reported, not just the first.
    auto errors = ParseErrors(R"({"axes": [{"name": "Horizontal", "from": 0, "to": 3, "value": 9}],
                                 "clicks": [{"frame": 1}]})");
    // Two faults sit in one axis entry (from 0 is below 1, value 9 is above 1) and the third is
    // the click without an object, so neither an entry nor a section ends the checking early.
    EXPECT_EQ(errors.size(), 3u);
}

TEST(InputScript, ParsesWritesAndReadsBack) {
    std::vector<std::string> errors;
    auto script = InputScript::Parse(R"({
        "version": 1, "comment": "level 3 solution", "frameTime": 0.02,
        "axes": [{"name": "Horizontal", "from": 10, "to": 20, "value": -0.5},
                 {"name": "Jump", "from": 15, "to": 15, "value": 1}],
        "buttons": [{"name": "Swap", "from": 12, "to": 12}],
        "clicks": [{"frame": 30, "object": "PauseButton"}, {"frame": 25, "object": "Resume"}],
        "frameTimes": [{"from": 1, "to": 5, "seconds": 0.016666666666666666}]})",
                                     "run.json", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    // No "frames" is given, so the length comes from the last frame an entry names: the click on
    // 30, beyond the axes that end on 20.
    EXPECT_EQ(script->length(), 30);
    // Ranges include both ends: 10 is the first frame of 10..20, and 21, one past the end, reads
    // as zero. Exact comparison works because -0.5 has an exact float form.
    EXPECT_EQ(script->AxisAt("Horizontal", 10), -0.5f);
    EXPECT_EQ(script->AxisAt("Horizontal", 21), 0.0f);
    EXPECT_TRUE(script->ButtonAt("Swap", 12));
    // A range of 12..12 holds the button for a single frame.
    EXPECT_FALSE(script->ButtonAt("Swap", 13));
    // Frame 5 is the last one covered by the frameTimes entry; from frame 6 the script falls back
    // to the general frameTime of 0.02.
    EXPECT_EQ(script->FrameTimeAt(5), 0.016666666666666666);
    EXPECT_EQ(script->FrameTimeAt(6), 0.02);
    EXPECT_EQ(script->clicks.front().object, "Resume");  // in frame order

    testing_support::TempDir dir;
    std::string error;
    // Saving and loading go through a real file in a temporary directory, so the written text
    // itself has to be acceptable to the parser.
    ASSERT_TRUE(script->Save(dir / "out.json", &error)) << error;
    auto back = InputScript::Load(dir / "out.json", errors);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *script);

    // The errors vector is reused from the calls above, which is why the newest message is read
    // with back() and not front().
    EXPECT_FALSE(InputScript::Load(dir / "missing.json", errors));
    EXPECT_EQ(errors.back(), (dir / "missing.json").string() + ": cannot be read");
    // Save does not create a missing directory. It returns false and puts the path into the error
    // text.
    EXPECT_FALSE(script->Save(dir / "no-such-dir" / "x.json", &error));
    EXPECT_NE(error.find("no-such-dir"), std::string::npos);
}

// A live device: values that change every few frames, and that a release does not cut (a
// stick held over).
class LiveDevice : public engine::InputSource {
public:
    // Derives everything from the frame number, so a run is repeatable without stored state. The
    // periods 17, 11, 13 and 7 share no factor, which makes the controls change on different
    // frames in ever new combinations.
    void Poll(engine::InputFrame& frame) override {
        std::int64_t f = engine::Time::frameCount();
        // Six frames of 1, three of -0.37, eight of 0, then over again: frame 23 gives 23 % 17 = 6
        // and so -0.37.
        float h = f % 17 < 6 ? 1.0f : f % 17 < 9 ? -0.37f : 0.0f;
        frame.Axis("Horizontal", h);
        // Climbs 0.25, 0.5, 0.75 and then goes unreported for eight frames; frame 12 gives 12 % 11
        // = 1 and so 0.5.
        if (f % 11 < 3) frame.Axis("Jump", 0.25f * static_cast<float>(f % 11 + 1));
        // Pressed for one frame at a time (4, 17, 30 and so on), so a recording that is off by one
        // frame cannot match.
        if (f % 13 == 4) frame.Press("Swap");
        // "Jump" is an axis and a button at once, each with its own rhythm, so the two must be
        // recorded apart from each other.
        if (f % 7 < 2) frame.Press("Jump");
    }
};

// Writes down what the game reads every frame, and lets go of every control on frame 40.
class Reader : public engine::Component {
public:
    struct Seen {
        float horizontal, jump;
        bool swapDown, jumpHeld;
        // A running total, so one wrong step also shifts the values of the frames after it.
        double unscaledTime;
    };
    std::vector<Seen> seen;

protected:
    void Update() override {
        // The values are matched to the fields of Seen by position; keep both in the same order.
        seen.push_back({engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Jump"),
                        engine::Input::GetButtonDown("Swap"), engine::Input::GetButton("Jump"),
                        engine::Time::unscaledTime()});
        // Comes after the reading is stored, so frame 40 still shows the values from before the
        // release. The playback uses the same Reader and therefore releases on the same frame.
        if (engine::Time::frameCount() == 40) engine::Input::ReleaseAll();
    }
};

TEST(InputScript, RecordedRunPlaysBackWithTheSameValuesEveryFrame) {
    // Declared outside the block because the reader goes away with the live World; both results
    // are copied out before that.
    std::vector<Reader::Seen> live;
    InputScript recorded;
    {
        World world;
        LiveDevice device;
        world.input().AddSource(&device);
        auto& reader = world.CreateObject("reader").AddComponent<Reader>();
        engine::InputScriptRecorder recorder(world);
        for (int i = 0; i < 120; i++) {
            // Every fifth frame takes 0.021 s and the others grow slightly, for example 1/60 +
            // 0.00001 for i = 1. No single frame time could describe such a run.
            double dt = i % 5 == 0 ? 0.021 : 1.0 / 60.0 + i * 1e-5;  // an uneven window clock
            world.Frame(dt);
            // Called after the frame has run and with the same dt, so the recorder notes the frame
            // that just ended.
            recorder.RecordFrame(dt);
        }
        live = reader.seen;
        recorded = recorder.Finish();
        // The device is declared after the World and so is destroyed before it. It is taken out
        // while it still exists, so the World is not left with a pointer to a dead source.
        world.input().RemoveSource(&device);
    }
    // Through the file format.
    std::vector<std::string> errors;
    // Playing back the parsed text, not the recorder's own object, means that a number losing
    // digits in the JSON would fail the exact comparisons below.
    auto script = InputScript::Parse(recorded.ToJson(), "rec.json", errors);
    ASSERT_TRUE(script) << errors.front();
    EXPECT_EQ(script->length(), 120);

    // This World gets no LiveDevice, so the values the reader sees can only come from the script.
    World world;
    auto& reader = world.CreateObject("reader").AddComponent<Reader>();
    engine::InputScriptPlayer player(world, *script);
    EXPECT_EQ(player.Run(), 120);
    // With all 120 frames played, a further Step has nothing to run and says so by returning
    // false.
    EXPECT_FALSE(player.Step());
    // Fatal, because the loop indexes both vectors with one counter.
    ASSERT_EQ(reader.seen.size(), live.size());
    for (std::size_t i = 0; i < live.size(); i++) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        // Plain equality instead of a float tolerance: playback must give the very same values.
        EXPECT_EQ(reader.seen[i].horizontal, live[i].horizontal);
        EXPECT_EQ(reader.seen[i].jump, live[i].jump);
        EXPECT_EQ(reader.seen[i].swapDown, live[i].swapDown);
        EXPECT_EQ(reader.seen[i].jumpHeld, live[i].jumpHeld);
        EXPECT_EQ(reader.seen[i].unscaledTime, live[i].unscaledTime);  // the same steps exactly
    }
}

class ClickTest : public ::testing::Test {
protected:
    // Play and Quit stand apart, while Popup is made after Shop at the same place and is larger
    // (600 by 300 against 200 by 100), so it covers that button completely. The Play and Quit
    // listeners store the frame number, which lets a test check when a click arrived as well as
    // that it did.
    void SetUp() override {
        auto& canvas = engine::UiFactory::CreateCanvas(world, "Canvas");
        auto& root = canvas.gameObject().transform();
        play = &engine::UiFactory::CreateButton(root, "Play", {0.5f, 0.5f}, {-300, 0}, {200, 100},
                                                "Play");
        quit = &engine::UiFactory::CreateButton(root, "Quit", {0.5f, 0.5f}, {300, 0}, {200, 100},
                                                "Quit");
        hidden = &engine::UiFactory::CreateButton(root, "Shop", {0.5f, 0.5f}, {0, -300}, {200, 100},
                                                  "Shop");
        engine::UiFactory::CreateImage(root, "Popup", {0.5f, 0.5f}, {0, -300}, {600, 300},
                                       engine::Color::Black());
        play->onClick.AddListener([this] { playClicks.push_back(engine::Time::frameCount()); });
        quit->onClick.AddListener([this] { quitClicks.push_back(engine::Time::frameCount()); });
        hidden->onClick.AddListener([this] { shopClicks++; });
    }
    // Must stay ahead of ui, which is built from it: members are constructed in the order they are
    // declared.
    World world;
    engine::UiSystem ui{world};
    engine::LogCapture log;
    engine::Button *play = nullptr, *quit = nullptr, *hidden = nullptr;
    std::vector<std::int64_t> playClicks, quitClicks;
    int shopClicks = 0;
};

TEST_F(ClickTest, ClicksByNameReachTheRightButtonBeforeTheirFrame) {
    InputScript script;
    script.source = "menu.json";
    // Set directly and out of order, so the sorting that Parse does is not there to help; the
    // player has to bring the clicks into frame order itself.
    script.clicks = {{5, "Quit"}, {3, "Play"}, {8, "Quit"}};
    // Runs on past the last click, which is on frame 8.
    script.frames = 10;
    engine::InputScriptPlayer player(world, script, &ui);
    // Stops after frame 4. The click for frame 5 is made just before that frame runs, so Quit must
    // still be untouched.
    player.Run(4);
    EXPECT_EQ(playClicks, (std::vector<std::int64_t>{2}));  // before frame 3 ran: in frame 2's wake
    EXPECT_TRUE(quitClicks.empty());
    // Without a number the player continues to the end of the script, from where it stopped.
    player.Run();
    // Clicks meant for frames 5 and 8 arrive while the counter still shows the frame before, 4 and
    // 7.
    EXPECT_EQ(quitClicks, (std::vector<std::int64_t>{4, 7}));
    EXPECT_EQ(player.clicksMade(), 3);
    EXPECT_TRUE(player.errors().empty());
}

TEST_F(ClickTest, ClicksThatCannotBeMadeAreReportedAndPressNothing) {
    engine::GameObject& spare = world.CreateObject("Quit");  // same name, not a UI object
    (void)spare;
    InputScript script;
    script.source = "menu.json";
    // One click for each way to fail: something lies on top, the name does not exist, and the
    // object exists but takes no clicks. A failed click does not end the run, since the later ones
    // are reported too.
    script.clicks = {{1, "Shop"}, {2, "Settings"}, {3, "Canvas"}};
    engine::InputScriptPlayer player(world, script, &ui);
    player.Run();
    EXPECT_EQ(shopClicks, 0);
    ASSERT_EQ(player.errors().size(), 3u);
    EXPECT_EQ(player.errors()[0], "menu.json: frame 1: click on \"Shop\": covered by \"Popup\"");
    EXPECT_EQ(player.errors()[1],
              "menu.json: frame 2: click on \"Settings\": no active object of that name");
    EXPECT_EQ(player.errors()[2],
              "menu.json: frame 3: click on \"Canvas\": nothing there takes a click (not a raycast "
              "target)");
    // Failures go to the log as well as to errors().
    EXPECT_TRUE(log.AnyContaining("click on \"Settings\": no active object"));

    // Two clickable objects of one name: which one is meant is unclear, so neither.
    engine::UiFactory::CreateButton(
        play->gameObject().transform().parent()->gameObject().transform(), "Play", {0.5f, 0.5f},
        {0, 300}, {200, 100}, "Play");
    // The added Play button stands at {0, 300}, clear of the first at {-300, 0}. Neither covers
    // the other, so the name alone is what makes the click ambiguous.
    InputScript twice;
    twice.clicks = {{1, "Play"}};
    engine::InputScriptPlayer again(world, twice, &ui);
    again.Run();
    EXPECT_TRUE(playClicks.empty());
    ASSERT_EQ(again.errors().size(), 1u);
    EXPECT_NE(again.errors()[0].find("2 active objects of that name can be clicked"),
              std::string::npos);
}

}  // namespace
