// The level table (its reader, and its agreement with the shipped maps) and the progression
// strip a level shows when it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/content/TiledMap.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameConfig.h"
#include "game/progression/LevelProgressData.h"
#include "game/progression/LevelProgressNotes.h"
#include "support/CharacterTestRun.h"
#include "support/SceneRun.h"
#include "support/ShippedLevels.h"

namespace {

using game::LevelProgressData;
using game::LevelType;

// A table of `count` levels: ordinary, with a rescue at 15, a bonus at 17 and the tenth levels
// bosses whose pictures name their level ("Boss/L20").
LevelProgressData Table(int count) {
    LevelProgressData data;
    data.iconCoin = "Progress/Coin";
    // Levels count from 1 while the vector counts from 0, so level N sits at index N - 1. Tests
    // that change an entry rely on this: levels[2] is level 3.
    for (int level = 1; level <= count; level++) {
        game::LevelProgress e;
        e.scene = "Level" + std::to_string(level);
        // The multiples of ten are tested first. For a count of 30 that makes levels 10, 20 and 30
        // bosses, 15 the one rescue, 17 the one bonus, and leaves the rest Coin.
        e.levelType = level % 10 == 0 ? LevelType::Boss
                      : level == 15   ? LevelType::Rescue
                      : level == 17   ? LevelType::Bonus
                                      : LevelType::Coin;
        // Each boss gets a picture of its own, so a test can tell which block was chosen: level 13
        // has to end up with "Boss/L20", not "Boss/L10".
        e.iconLevel = level % 10 == 0 ? "Boss/L" + std::to_string(level) : "Progress/Coin";
        data.levels.push_back(e);
    }
    return data;
}

// Copies the whole stream buffer in one go. A file that cannot be opened gives an empty string
// rather than an error here, so a wrong path shows up in what the caller does with the text.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// --- the reader -------------------------------------------------------------------------------

TEST(LevelProgressTable, ReadsEntriesInLevelOrder) {
    std::vector<std::string> problems;
    auto data = game::ReadLevelProgress(
        R"({"iconCoin": "C", "levels": [
              {"scene": "Level1", "levelType": "Coin", "iconLevel": "C"},
              {"scene": "Level2", "levelType": "Bonus", "iconLevel": "B", "customIcon": true,
               "idSkinRescue": 4}]})",
        "t.json", problems);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the empty list of a good read. ASSERT also stops the test before data is dereferenced.
    ASSERT_TRUE(data) << problems.front();
    ASSERT_EQ(data->levels.size(), 2u);
    EXPECT_EQ(data->Level(2)->levelType, LevelType::Bonus);
    EXPECT_TRUE(data->Level(2)->customIcon);
    EXPECT_EQ(data->Level(2)->idSkinRescue, 4);
    // Level() takes a level number, not an index, so both ends need a check. With two entries, 3
    // is one past the last and 0 would become index -1; both give a null pointer.
    EXPECT_EQ(data->Level(3), nullptr);
    EXPECT_EQ(data->Level(0), nullptr);
}

TEST(LevelProgressTable, RefusesABrokenTableNamingFileAndEntry) {
    // A valid entry to splice into the texts below, so that the broken part is the only thing the
    // reader can object to.
    const std::string good = R"({"scene": "Level1", "levelType": "Coin", "iconLevel": "C"})";
    // A problem names an entry twice: by its place in the list from 0 and by its level from 1. The
    // misspelled "Boos" is the second entry, hence levels[1] (level 2).
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"{", "t.json: not valid JSON"},
        {"[]", "t.json: must hold an object"},
        {R"({"iconCoin": "C"})", "t.json: levels must be a list"},
        {R"({"levels": [)" + good + "]}", "t.json: iconCoin must be a sprite name"},
        {R"({"iconCoin": "C", "levels": [)" + good +
             R"(, {"scene": "Level2", "levelType": "Boos", "iconLevel": "C"}]})",
         "t.json: levels[1] (level 2): levelType \"Boos\" must be one of"},
        {R"({"iconCoin": "C", "levels": [{"levelType": "Coin", "iconLevel": "C"}]})",
         "t.json: levels[0] (level 1): scene must be"},
        {R"({"iconCoin": "C", "levels": [{"scene": "Level1", "levelType": "Coin"}]})",
         "t.json: levels[0] (level 1): iconLevel must be"},
        {R"({"iconCoin": "C", "levels": [)" + good + R"(, 7]})",
         "t.json: levels[1] (level 2): must be an object"},
        {R"({"iconCoin": "C", "levels": [{"scene": "Level1", "levelType": "Coin", )"
         R"("iconLevel": "C", "idSkinRescue": "four"}]})",
         "t.json: levels[0] (level 1): idSkinRescue must be a whole number"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_FALSE(game::ReadLevelProgress(c.text, "t.json", problems)) << c.text;
        // Has to be an ASSERT, because front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(problems.empty()) << c.text;
        // rfind with position 0 can only match at the very start, so this is a prefix test. The
        // wording after the prefix, such as the list of allowed level types, may change without
        // breaking the test.
        EXPECT_EQ(problems.front().rfind(c.problem, 0), 0u) << problems.front();
    }
}

// --- the shipped table ------------------------------------------------------------------------

// Whether each shipped map holds a rescue cage, by level.
std::map<int, bool> ShippedCages() {
    std::map<int, bool> cages;
    for (const auto& [level, path] : testing_support::ShippedMaps()) {
        engine::MapReport report;
        auto map = engine::TiledMap::Load(path, report, path.string());
        // The ASSERT macros return without a value and so do not compile in a function that
        // returns a map. EXPECT records the failure instead, and the check below keeps a null map
        // from being used; that level is then left out of the result.
        EXPECT_TRUE(map) << path;
        if (map)
            cages[level] = std::any_of(map->objects.begin(), map->objects.end(),
                                       [](const auto& o) { return o.type == "Cage"; });
    }
    return cages;
}

TEST(LevelProgressTable, TheShippedTableAgreesWithTheShippedMaps) {
    const std::filesystem::path content = FROSTFIRE_SOURCE_CONTENT_DIR;
    std::vector<std::string> problems;
    // The name given to the reader only labels its problems; the text itself comes from the
    // content folder.
    auto data = game::ReadLevelProgress(ReadAll(content / "levels/progress.json"),
                                        "levels/progress.json", problems);
    ASSERT_TRUE(data) << problems.front();
    // The loop over the bosses below dereferences Level(10) to Level(100) without a null check,
    // which this count makes possible.
    ASSERT_EQ(data->levels.size(), 100u);
    // The sprite library is shared by the whole process. It is emptied before loading so that only
    // names from the shipped sprites.json are found, and emptied again at the end so that later
    // tests do not see them.
    engine::SpriteLibrary::Reset();
    engine::SpriteLibrary::LoadFromText(ReadAll(content / "sprites.json"), "sprites.json");
    // Each problem becomes a failure of its own, so one run lists every disagreement instead of
    // stopping at the first.
    for (const std::string& p : game::CheckLevelProgressAgainstMaps(
             *data, "levels/progress.json", ShippedCages(),
             [](std::string_view s) { return engine::SpriteLibrary::Find(s) != nullptr; }))
        ADD_FAILURE() << p;
    // Every block ends with its own boss.
    std::vector<std::string> bosses;
    for (int level = 10; level <= 100; level += 10) {
        EXPECT_EQ(data->Level(level)->levelType, LevelType::Boss) << level;
        bosses.push_back(data->Level(level)->iconLevel);
    }
    // std::unique only drops equal neighbours, so the names have to be sorted first. If it returns
    // end() nothing was dropped, which means the ten pictures are all different.
    std::sort(bosses.begin(), bosses.end());
    EXPECT_EQ(std::unique(bosses.begin(), bosses.end()), bosses.end());
    engine::SpriteLibrary::Reset();
}

TEST(LevelProgressTable, TheMapCheckFindsATableThatDisagrees) {
    // Only levels 1 to 4 have a map here, and only level 3 has a cage. The later levels of the
    // table are there for the rules that need no map.
    const std::map<int, bool> maps = {{1, false}, {2, false}, {3, true}, {4, false}};
    const struct {
        const char* what;
        void (*spoil)(LevelProgressData&);
        const char* problem;
    } cases[] = {
        {"too short", [](LevelProgressData& d) { d.levels.resize(3); },
         "t: level 4: the map ships but the table has no entry"},
        {"wrong scene", [](LevelProgressData& d) { d.levels[1].scene = "Level02"; },
         "t: level 2: scene \"Level02\" must be \"Level2\""},
        {"cage but ordinary", [](LevelProgressData& d) { d.levels[2].levelType = LevelType::Coin; },
         "t: level 3: the map has a rescue cage but the entry is Coin"},
        {"rescue without a cage",
         [](LevelProgressData& d) { d.levels[3].levelType = LevelType::Rescue; },
         "t: level 4: the entry is Rescue but the map has no cage"},
        {"rescue where the game has none (no map)",
         [](LevelProgressData& d) { d.levels[5].levelType = LevelType::Rescue; },
         "t: level 6: is Rescue but the game does not end it with a cage"},
    };
    // The starting table must pass before it is spoiled, or a reported problem would prove
    // nothing. Table makes level 3 ordinary, so it is turned into a rescue to match the cage.
    // Level 15 is a rescue without a map and is accepted, while the last case shows that level 6
    // is not.
    LevelProgressData good = Table(20);
    good.levels[2].levelType = LevelType::Rescue;
    EXPECT_TRUE(game::CheckLevelProgressAgainstMaps(good, "t", maps).empty());
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one case's damage does not carry over into the next.
        LevelProgressData data = good;
        c.spoil(data);
        const auto problems = game::CheckLevelProgressAgainstMaps(data, "t", maps);
        ASSERT_FALSE(problems.empty()) << c.what;
        // Only the first problem is compared, and only its beginning, so a spoiled table may cause
        // further problems after the expected one.
        EXPECT_EQ(problems.front().rfind(c.problem, 0), 0u) << c.what << ": " << problems.front();
    }
}

// --- the strip --------------------------------------------------------------------------------

class ProgressStrip : public ::testing::Test, public testing_support::CharacterTestRun {
protected:
    // Builds the strip for a level and runs one frame, so that its first update is done before a
    // test looks. The level reaches the builder through GameConfig and not as an argument, so it
    // has to be set first. The result is null when no strip is made.
    game::LevelProgressNotes* Build(int level, const LevelProgressData& data) {
        game::GameConfig::SetCurrentLevel(level);
        engine::Canvas& canvas = engine::UiFactory::CreateCanvas(world, "Hud");
        // The table is copied into shared ownership, so the notes do not depend on how long the
        // caller's own table lives.
        game::LevelProgressNotes* notes = game::BuildLevelProgressNotes(
            canvas.transform(), std::make_shared<const LevelProgressData>(data));
        Frames(1);
        return notes;
    }
    // What mark i shows: "" (nothing), else "<child> <sprite>".
    static std::string Mark(game::LevelProgressNotes& notes, int i) {
        // Marks are numbered from 0 within the block: for level 13 the block starts at level 11,
        // so mark 2 is the current level.
        const game::LevelNote* note = notes.levelNotes[static_cast<std::size_t>(i)].get();
        std::string shown;
        // Every active image is collected, not just the first. If two children were shown at once,
        // their texts would be joined with " + " and the comparison would fail, so the test also
        // catches an image that was not switched off.
        for (const auto& image : note->images)
            if (image->gameObject().activeSelf())
                shown +=
                    (shown.empty() ? "" : " + ") + image->gameObject().name() + " " + image->sprite;
        return shown;
    }
    static bool StripShown(game::LevelProgressNotes& notes) { return notes.strip->activeSelf(); }
    engine::LogCapture log;
};

TEST_F(ProgressStrip, LevelThirteenShowsItsBlockAndFadesAfterFourSeconds) {
    const LevelProgressData data = Table(30);
    game::LevelProgressNotes* notes = Build(13, data);
    ASSERT_TRUE(notes);
    // The loop below indexes ten marks, so a shorter list has to end the test here.
    ASSERT_EQ(notes->levelNotes.size(), 10u);
    EXPECT_TRUE(StripShown(*notes));
    // The block of level 13 runs from 11 to 20, so the picture is the one of level 20.
    EXPECT_EQ(notes->bossImage->sprite, "Boss/L20");
    // Entry i stands for level 11 + i. Levels 11 and 12 are passed, 13 is current, the rescue of
    // level 15 is at index 4 and the bonus of level 17 at index 6.
    const std::string expected[] = {
        "Normal Note/Coin/Passed",  "Normal Note/Coin/Passed",
        "Normal Note/Coin/Current", "Normal Note/Coin/Ahead",
        "Rescue Note/Rescue/Ahead", "Normal Note/Coin/Ahead",
        "Bonus Note/Bonus/Ahead",   "Normal Note/Coin/Ahead",
        "Normal Note/Coin/Ahead",   "" /* level 20, the boss: its place is the boss picture */};
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(Mark(*notes, i), expected[i]) << "mark " << i;

    // The current mark pulses, the others keep their size.
    float biggest = 1.0f;
    // The scale is sampled on each frame because the pulse may be anywhere in its swing when the
    // loop ends; only the largest value tells how far it goes.
    for (int f = 0; f < 40; f++) {
        Frames(1);
        biggest = std::max(biggest, notes->levelNotes[2]->gameObject().transform().localScale().x);
        EXPECT_EQ(notes->levelNotes[3]->gameObject().transform().localScale().x, 1.0f);
    }
    // The two bounds together place the peak between 1.15 and 1.2. The small margin on the upper
    // one allows for float rounding.
    EXPECT_GT(biggest, 1.15f);
    EXPECT_LE(biggest, 1.2f + 1e-4f);

    // The frames already run count towards the four seconds, which is why three more seconds bring
    // the strip to 3.7 and not to 3.
    Seconds(3.0);  // 3.7 s in
    EXPECT_TRUE(StripShown(*notes));
    EXPECT_FALSE(notes->isDeactive);
    // This reaches about 4.25 s, inside the fade: the object is still active but its group is
    // partly transparent. The next half second leads to 4.75 s, by which time the strip has been
    // switched off.
    Seconds(0.55);  // past 4 s: fading
    EXPECT_TRUE(StripShown(*notes));
    EXPECT_LT(notes->stripGroup->alpha, 1.0f);
    Seconds(0.5);
    EXPECT_FALSE(StripShown(*notes));
    EXPECT_TRUE(notes->isDeactive);
    EXPECT_EQ(notes->levelNotes[2]->gameObject().transform().localScale().x, 1.0f)
        << "the pulse stopped";
}

TEST_F(ProgressStrip, ABossLevelHidesTheStripAtOnce) {
    const LevelProgressData data = Table(30);
    game::LevelProgressNotes* notes = Build(20, data);
    // A boss level still gets its notes object, unlike a level past the end, where the builder
    // returns null. Only the strip inside it is hidden.
    ASSERT_TRUE(notes);
    EXPECT_FALSE(StripShown(*notes));
    EXPECT_TRUE(notes->isDeactive);
}

TEST_F(ProgressStrip, StaysUntilItsEntranceHasPlayed) {
    const LevelProgressData data = Table(30);
    game::LevelProgressNotes* notes = Build(4, data);
    ASSERT_TRUE(notes);
    // Puts the notes back into the state before the entrance has finished. While this flag is
    // false, the request to hide on the next line has no effect, even after a second.
    notes->canDeative = false;
    notes->ActiveChild(false);
    Seconds(1.0);
    EXPECT_TRUE(StripShown(*notes));
    // With the flag set again, ForceDisable hides the strip within the call, so no frame has to
    // run before the check.
    notes->SetCanDeactive();
    notes->ForceDisable();
    EXPECT_FALSE(StripShown(*notes));
}

TEST_F(ProgressStrip, NoStripPastTheLastLevelOrForATableTooShort) {
    // The table has entries up to 110, so the null result for level 101 comes from the level limit
    // and not from a lack of entries.
    const LevelProgressData big = Table(110);
    EXPECT_EQ(Build(101, big), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "nothing to say past level 100";

    // Fifteen entries do include level 13 itself. The build is refused because the block needs
    // everything up to its boss at level 20.
    const LevelProgressData shortTable = Table(15);
    EXPECT_EQ(Build(13, shortTable), nullptr) << "level 20's boss picture is missing";
    // Guards back() below. The log was still empty after the first build, so the line found now
    // belongs to the second.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("holds 15 levels; level 13's block needs 20"),
              std::string::npos)
        << log.lines().back().text;
    // A refused build must not leave a half-made object behind in the world.
    EXPECT_EQ(world.Find("LevelProgressNotes"), nullptr);
}

// A shipped level builds its strip from the shipped table.
TEST(ProgressStripInALevel, LevelThirteenShowsTheShippedBlock) {
    engine::LogCapture quiet;
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    engine::SceneInfo level;
    level.buildIndex = 14;  // level 13
    // The callback sets the current level for the run, since the strip takes its level from
    // GameConfig and not from the scene's build index.
    testing_support::SceneRun run(level, [] { game::GameConfig::SetCurrentLevel(13); });
    // The names count from 0 within the block of levels 11 to 20, so LevelNote2 is level 13 and
    // LevelNote4, further down, is level 15.
    engine::GameObject* current = run.world.Find("LevelNote2");
    engine::GameObject* boss = run.world.Find("BossImage");
    ASSERT_TRUE(current && boss) << "the strip shows 2 s in";
    EXPECT_EQ(boss->GetComponent<engine::Image>()->sprite, "Boss/2");
    EXPECT_EQ(
        current->transform().Find("Normal")->gameObject().GetComponent<engine::Image>()->sprite,
        "Note/Coin/Current");
    EXPECT_TRUE(run.world.Find("LevelNote4")->transform().Find("Rescue")->gameObject().activeSelf())
        << "level 15 is a rescue";
    // Added to the two seconds already run, this makes 4.6 s: the four seconds on show and the
    // fade after them.
    run.Seconds(2.6);
    EXPECT_EQ(run.world.Find("ProgressStrip"), nullptr) << "gone after 4 s";
}

}  // namespace
