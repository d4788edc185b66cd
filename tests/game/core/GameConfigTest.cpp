/*
 * Checks that GameConfig's static accessors, which read and write the preference store installed
 * through engine::Prefs, keep to their exact keys, defaults and rules. One table of properties,
 * held behind type-erased getters and setters, drives the default and write-then-read tests, so a
 * new property needs only a new row to be covered by both. Tests that touch the profile share a
 * fixture that installs an empty in-memory store before the body runs. The remaining tests need no
 * store: they pin the constant tables, the uniqueness of the keys and the parsing of the
 * collected-letters text.
 */
#include "game/core/GameConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <variant>

#include "engine/base/Log.h"
#include "engine/store/Prefs.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefStore;
using game::GameConfig;
using game::LetterInGameInfo;

// Googletest builds a new fixture object for each test, so what one test stores is not there for
// the next, and tests can rely on starting from an empty profile.
class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Use(store.get()); }
    // Detaches the store while it still exists; the member is destroyed only afterwards, with the
    // fixture, so the global is not left pointing at freed memory.
    void TearDown() override { engine::Prefs::Use(nullptr); }
    std::unique_ptr<PrefStore> store = PrefStore::InMemory();
};

using Value = std::variant<int, bool, float, std::string>;

// The std::function members hide the value type, so int, bool, float and string properties can sit
// in one vector and be looped over alike.
struct Property {
    const char* key;
    std::function<Value()> get;
    std::function<void(const Value&)> set;
    // Must hold the same variant alternative as the getter returns: variants with different
    // alternatives compare unequal, and the setter's std::get throws std::bad_variant_access on a
    // mismatch. A float property therefore needs 0.0f, not 0.
    Value defaultValue;
    Value written;  // a value other than the default
};

// T is deduced from the setter's parameter type, and the lambda uses it to pick the variant
// alternative to unpack.
template <class T>
std::function<void(const Value&)> Setter(void (*set)(T)) {
    return [set](const Value& v) { set(std::get<T>(v)); };
}
// String setters take a string_view, which is not an alternative of Value, so the template's
// std::get would not compile for them. This non-template overload wins for such setters and
// unpacks the std::string instead; the view stays valid for the call because the variant outlives
// it.
std::function<void(const Value&)> Setter(void (*set)(std::string_view)) {
    return [set](const Value& v) { set(std::get<std::string>(v)); };
}
template <class T>
std::function<Value()> Getter(T (*get)()) {
    return [get] { return Value(get()); };
}

// Pastes the name into both the getter and its Set counterpart. The key is a separate argument
// because it can differ from the name in case, as with Day under "day" and CollectGold under
// "collectGold".
#define PROP(name, key, def, other)                                                \
    Property {                                                                     \
        key, Getter(&GameConfig::name), Setter(&GameConfig::Set##name), def, other \
    }

// The profile's properties with their exact keys and defaults.
const std::vector<Property>& Properties() {
    using S = std::string;
    // In every row the last value differs from the default, so reading it back cannot be mistaken
    // for falling back to the default.
    static const std::vector<Property> props = {
        PROP(CurrentLevel, "CurrentLevel", 1, 7),
        PROP(LastestLevel, "LastestLevel", 0, 7),
        PROP(LevelUnlocked, "LevelUnlocked", 0, 7),
        PROP(SelectedSkin, "SelectedSkin", 0, 7),
        PROP(LastSelectedSkin, "LastSelectedSkin", 100, 7),
        PROP(Day, "day", 0, 7),
        PROP(FirstDay, "FirstDay", 0, 7),
        PROP(NewSkinID, "NewSkinID", 0, 7),
        PROP(CurrentLevelID, "CurrentLevelID", 1, 7),
        PROP(CurrentScene, "CurrentScene", S("Home"), S("Level_012")),
        PROP(Gold, "Gold", 0.0f, 1234.5f),
        PROP(Heart, "Heart", 1.0f, 4.0f),
        PROP(UnlockUseSwordSkill, "UnlockUseSwordSkill", true, false),
        PROP(SelectedSkill, "SelectedSkill", 1, 7),
        PROP(MagnetTime, "MagnetTime", 0.0f, 12.5f),
        PROP(PetF, "PetF", 1, 7),
        PROP(PetI, "PetI", 1, 7),
        PROP(HasPetF, "HasPetF", false, true),
        PROP(HasPetI, "HasPetI", false, true),
        PROP(Rated, "Rated", false, true),
        PROP(UseMusic, "UseMusic", true, false),
        PROP(UseSoundFX, "UseSoundFX", true, false),
        PROP(UseVibrate, "UseVibrate", true, false),
        PROP(CollectGold, "collectGold", 0.0f, 300.0f),
        PROP(TutorialClickBtnSpin, "TutorialClickBtnSpin", false, true),
        PROP(TutorialClickBtnGifts, "TutorialClickBtnGifts", false, true),
        PROP(ShowFirstPopup, "ShowFirstPopup", false, true),
        PROP(TutorialClickBtnArena, "TutorialClickBtnArena", false, true),
        PROP(TimeSpin, "TimeSpin", S(""), S("2024-05-01 10:00:00")),
        PROP(StartAngleSpin, "StartAngleSpin", 0.0f, 135.0f),
        PROP(CountRewardLottery, "CountRewardLottery", 0, 7),
        PROP(StickClashCurrentLevel, "StickClashCurrentLevel", 1, 7),
        PROP(StickClashLevelUnlocked, "StickClashLevelUnlocked", 1, 7),
        PROP(StickClashCurrentStepOfLevel, "StickClashCurrentStepOfLevel", 1, 4),
        PROP(StickClashCharacterLevel, "StickClashCharacterLevel", 1, 7),
        PROP(StickClashCharacterStrength, "StickClashCharacterStrength", 5, 70),
        PROP(StickClashEnemyLevel, "StickClashEnemyLevel", 1, 7),
        PROP(StickClashEnemyStrength, "StickClashEnemyStrength", 1, 70),
        PROP(StickClashBossSkinSelectedID, "StickClashBossSkinSelectedID", 1, 7),
        PROP(StickClashCreepSkinSelectedID, "StickClashCreepSkinSelectedID", 0, 7),
        PROP(StickClashCharacterCurrentDameUpgrade, "StickClashCharacterCurrentDameUpgrade", 10,
             20),
        PROP(CurrentGoldEarnStep, "CurrentGoldEarnStep", 0, 700),
        PROP(TutorialAttack, "TutorialAttack", false, true),
        PROP(TutorialUpgrade, "TutorialUpgrade", false, true),
        PROP(CurrentLetterIngameCollected, "CurrentLetterIngameCollected", S(""), S("0 S;")),
        PROP(CurrentIDWordIngame, "CurrentIDWordIngame", 0, 7),
    };
    return props;
}

// What the store should hold under the key after `v` was written.
void ExpectStored(const PrefStore& store, const char* key, const Value& v) {
    // Reads the store directly rather than through the getter, so a setter and getter that agree
    // on a wrong key still fail. The fallbacks -999, -999.0f and "<absent>" equal no value in the
    // table, so a missing entry cannot pass as a stored one.
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // The branches must be if constexpr: x has a different type in each instantiation, and
            // comparing a string with an int would not compile if the unused branches were kept.
            if constexpr (std::is_same_v<T, int>) {
                EXPECT_EQ(store.GetInt(key, -999), x) << key;
            } else if constexpr (std::is_same_v<T, bool>) {
                // Flags have no type of their own in the store; they are held as the integers 1
                // and 0.
                EXPECT_EQ(store.GetInt(key, -999), x ? 1 : 0) << key;
            } else if constexpr (std::is_same_v<T, float>) {
                EXPECT_EQ(store.GetFloat(key, -999.0f), x) << key;
            } else {
                EXPECT_EQ(store.GetString(key, "<absent>"), x) << key;
            }
        },
        v);
}

TEST_F(GameConfigTest, FreshProfileReadsDefaultsWithoutWriting) {
    for (const Property& p : Properties())
        EXPECT_EQ(p.get(), p.defaultValue) << p.key;
    // These readers have no row in the table, so their fresh values are checked by hand.
    EXPECT_EQ(GameConfig::GetlevelUnlock(), 0);
    EXPECT_EQ(GameConfig::GetStarLevel("Level_001"), 0);
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(7));
    EXPECT_TRUE(GameConfig::CollectedLetters().empty());
    // Reading a default must not save it; a getter that stored its fallback would make the size
    // nonzero.
    EXPECT_EQ(store->size(), 0u);
}

TEST_F(GameConfigTest, EverySetterWritesItsKeyAndTheGetterReadsItBack) {
    for (const Property& p : Properties()) {
        p.set(p.written);
        ExpectStored(*store, p.key, p.written);
        EXPECT_EQ(p.get(), p.written) << p.key;
        // Writing the default must store it as an ordinary value, not drop the key, which the
        // direct store check below confirms.
        p.set(p.defaultValue);
        EXPECT_EQ(p.get(), p.defaultValue) << p.key;
        ExpectStored(*store, p.key, p.defaultValue);
    }
    // One key per property, nothing else written.
    EXPECT_EQ(store->size(), Properties().size());
}

TEST_F(GameConfigTest, ReadRulesClampAndStrictFlags) {
    // Negative stored values read as 0. For PetF and PetI that differs from the default of 1, so
    // the test tells clamping apart from falling back.
    store->SetFloat("Gold", -50.0f);
    store->SetInt("PetF", -3);
    store->SetInt("PetI", -1);
    EXPECT_EQ(GameConfig::Gold(), 0.0f);
    EXPECT_EQ(GameConfig::PetF(), 0);
    EXPECT_EQ(GameConfig::PetI(), 0);
    GameConfig::SetGold(-20.0f);  // written unchanged, read clamped
    EXPECT_EQ(store->GetFloat("Gold"), -20.0f);
    EXPECT_EQ(GameConfig::Gold(), 0.0f);

    // A flag is true only for exactly 1.
    const std::pair<int, bool> flagCases[] = {{1, true}, {2, false}, {-1, false}, {0, false}};
    // UseMusic defaults to true and HasPetF to false, so a stored 2 reading false for both shows
    // that an odd number is taken as false and not replaced by the default.
    for (auto [stored, expected] : flagCases) {
        store->SetInt("UseMusic", stored);
        store->SetInt("HasPetF", stored);
        store->SetInt("Skin7", stored);
        EXPECT_EQ(GameConfig::UseMusic(), expected) << stored;
        EXPECT_EQ(GameConfig::HasPetF(), expected) << stored;
        EXPECT_EQ(GameConfig::IsUnlockedSkin(7), expected) << stored;
    }
    // A value of the wrong type reads as the default.
    store->SetFloat("UseVibrate", 0.0f);
    store->SetString("CurrentLevel", "9");
    EXPECT_TRUE(GameConfig::UseVibrate());
    EXPECT_EQ(GameConfig::CurrentLevel(), 1);
}

TEST_F(GameConfigTest, SkinsLevelMarkAndStarsNeverGoDown) {
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(7));
    GameConfig::UnlockSkin(7);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(7));
    EXPECT_EQ(store->GetInt("Skin7"), 1);
    // The id is matched as a whole: unlocking 7 leaves 17 locked although its number ends in the
    // same digit.
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(17));

    // The setter keeps the larger value: 4 against a stored 9 leaves 9, while 12 replaces it. The
    // key here is "LevelUnlock"; the similar "LevelUnlocked" belongs to another property and must
    // stay absent.
    store->SetInt("LevelUnlock", 9);
    GameConfig::SetLevelUnLock(4);
    EXPECT_EQ(GameConfig::GetlevelUnlock(), 9);
    GameConfig::SetLevelUnLock(12);
    EXPECT_EQ(store->GetInt("LevelUnlock"), 12);
    EXPECT_FALSE(store->HasKey("LevelUnlocked"));

    store->SetInt("Level_005", 3);
    // The capture has to exist before the calls whose log lines are checked below.
    LogCapture log;
    GameConfig::SetStarLevel("Level_005", 2);
    EXPECT_EQ(GameConfig::GetStarLevel("Level_005"), 3);
    GameConfig::SetStarLevel("Level_006", 1);
    EXPECT_EQ(store->GetInt("Level_006"), 1);
    // The line carries the stars kept, 3, and not the 2 that was passed in.
    EXPECT_TRUE(log.Has(LogLevel::Info, "Level_005  3"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Level_006  1"));
}

TEST_F(GameConfigTest, ArenaLevelRaisesUnlockedAndDerivedDefaultsFollowTheTables) {
    // Choosing level 3 leaves the unlocked level at 5, but choosing 7 lifts it to 7, so the
    // selected level does not end up above the unlocked one.
    store->SetInt("StickClashLevelUnlocked", 5);
    GameConfig::SetStickClashCurrentLevel(3);
    EXPECT_EQ(GameConfig::StickClashCurrentLevel(), 3);
    EXPECT_EQ(GameConfig::StickClashLevelUnlocked(), 5);
    GameConfig::SetStickClashCurrentLevel(7);
    EXPECT_EQ(store->GetInt("StickClashLevelUnlocked"), 7);

    // The test stores none of these three values itself, so the getters fall back to table
    // entries. The character's strength comes from index 1, the other two from index 0; the
    // enemy's entry is 1, the same as its default in the property table.
    EXPECT_EQ(GameConfig::StickClashCharacterStrength(), GameConfig::dameCharacterGameLv1[1]);
    EXPECT_EQ(GameConfig::StickClashEnemyStrength(), GameConfig::dameEnemyGameLv1[0]);
    EXPECT_EQ(GameConfig::StickClashCharacterCurrentDameUpgrade(),
              GameConfig::CharacterStrengthIncreaseLevelValue[0]);
}

TEST(GameConfigTables, HoldTheGameValues) {
    using A = std::vector<int>;
    // Copies any of the containers into a vector of int, so that one comparison covers both length
    // and order.
    auto v = [](const auto& arr) { return A(arr.begin(), arr.end()); };
    EXPECT_EQ(v(GameConfig::DailyReward), (A{2000, 0, 3, 4000, 0, 5, 10000, 10}));
    EXPECT_EQ(v(GameConfig::skinRescueDefaults), (A{1, 3, 4, 6, 8, 20, 21, 25, 26, 1}));
    EXPECT_EQ(v(GameConfig::skinRescueLv), (A{3, 15, 25, 35, 45, 55, 65, 75, 85, 95}));
    EXPECT_EQ(v(GameConfig::skinCoinDefaults), (A{10, 12, 13, 15, 16, 17, 18, 19, 14}));
    EXPECT_EQ(v(GameConfig::skinPremiumDefaults), (A{2, 5, 7, 9, 11, 22, 23, 24}));
    EXPECT_EQ(v(GameConfig::dameEnemyGameLv1), (A{1, 2, 3, 4, 6}));
    EXPECT_EQ(v(GameConfig::CoinEarnEnemy), (A{200, 300, 400, 500, 600, 700, 800}));
    EXPECT_EQ(v(GameConfig::CoinEarnBoss), (A{1000, 1100, 1200, 1300, 1400, 1500}));
    EXPECT_EQ(v(GameConfig::CoinAdsRewardWinClashMode), (A{5000, 10000, 15000}));
    EXPECT_EQ(v(GameConfig::CountRewardAdsSkinLottery), (A{0, 10, 20}));
    EXPECT_EQ(v(GameConfig::EnemyStrengthIncreaseLevelValue), (A{2, 8}));
    // The single constants are compared as one list, so the expected numbers must stay in the same
    // order as the names.
    EXPECT_EQ((A{GameConfig::coinDailyIfUnlockSkin, GameConfig::coinValue,
                 GameConfig::HeartAdReward, GameConfig::StaminaCost, GameConfig::SkipPrice,
                 GameConfig::TimeReward, GameConfig::MaxStepOfLevel}),
              (A{5000, 100, 2, 1, 300, 5, 5}));
    const std::vector<std::string_view> words(GameConfig::ListWordInGame.begin(),
                                              GameConfig::ListWordInGame.end());
    EXPECT_EQ(words, (std::vector<std::string_view>{"ZANTIK", "MORVILAN", "BLUE", "RED", "BEST",
                                                    "PERFECTGIRL", "COOLBOY", "STAR", "TWINKLE",
                                                    "PROFESSIONAL", "PEWPEWPEW", "BUBBLE"}));
}

TEST(GameConfigKeys, NoTwoPartsShareAKey) {
    // One set serves both loops, so a key repeated inside a group and a key present in both groups
    // are caught alike.
    std::set<std::string_view> seen;
    for (auto k : GameConfig::Key::All())
        EXPECT_TRUE(seen.insert(k).second) << k;
    for (auto k : GameConfig::OtherKey::All())
        EXPECT_TRUE(seen.insert(k).second) << k;
    // Ties the key list to the property table: a key added without a row, or a row without a key,
    // breaks the equality.
    EXPECT_EQ(GameConfig::Key::All().size(), Properties().size() + 1);  // + "LevelUnlock"
    EXPECT_EQ(GameConfig::Key::Skin(4), "Skin4");
    EXPECT_EQ(GameConfig::OtherKey::BoxQua(2), "boxQua2");
    EXPECT_EQ(GameConfig::OtherKey::PersonalItemOpened(3), "PersonalItemOpened3");
    EXPECT_EQ(GameConfig::OtherKey::MusicVolume, "Music Volume");
}

// Each case gives the letters kept and the number of warnings. Empty pieces between semicolons are
// dropped silently, while a malformed piece or a repeated position costs one warning and parsing
// goes on.
TEST(GameConfigLetters, ParseSkipsEmptyAndMalformedPieces) {
    struct Case {
        std::string_view text;
        std::vector<LetterInGameInfo> letters;
        int warnings;
    };
    // In the case with five warnings the pieces fail in turn for a missing letter, a negative
    // position, a number too large for int, a fraction and a leading space. In the last case
    // position 1 is already taken by T, so the later X is dropped: the first entry wins.
    const Case cases[] = {
        {"", {}, 0},
        {"0 S;", {{0, 'S'}}, 0},
        {"0 S;2 A;3 R;", {{0, 'S'}, {2, 'A'}, {3, 'R'}}, 0},
        {";;1 T;;", {{1, 'T'}}, 0},
        {"4 K", {{4, 'K'}}, 0},          // last semicolon missing
        {"5 QX extra;", {{5, 'Q'}}, 0},  // first character of the second part
        {"x S;1 T;", {{1, 'T'}}, 1},
        {"7;2 B;", {{2, 'B'}}, 1},
        {"3 ;-1 A;99999999999 Z;1.5 C; 2 D;", {}, 5},
        {"0 S;0 S;0 S;0 S;", {{0, 'S'}}, 3},  // one letter cannot fill a four-letter word
        {"1 T;2 A;1 X;", {{1, 'T'}, {2, 'A'}}, 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps earlier warnings out of the count.
        LogCapture log;
        EXPECT_EQ(GameConfig::ParseLetters(c.text), c.letters) << c.text;
        int warnings = 0;
        for (const auto& l : log.lines())
            warnings += l.level == LogLevel::Warning;
        EXPECT_EQ(warnings, c.warnings) << c.text;
    }
}

// Found by fuzzing the profile's text: each skipped entry is named by its start and cut, so a
// long damaged text is not copied into the log once per entry.
TEST(GameConfigLetters, ASkippedEntryIsNamedByItsPlaceAndCut) {
    // Places are counted from 1. The x follows the four characters of "0 S;", so it is at
    // character 5. The first six characters and 2000 pieces of five make 10006, so the run of z
    // starts at character 10007.
    std::string text = "0 S;x;";
    for (int i = 0; i < 2000; ++i)
        text += "junk;";
    text.append(100, 'z').append(";");
    LogCapture log;
    EXPECT_EQ(GameConfig::ParseLetters(text), (std::vector<LetterInGameInfo>{{0, 'S'}}));
    // One line for x, 2000 for the junk pieces and one for the z run make 2002. This is an ASSERT
    // because the lines below index into the list.
    ASSERT_EQ(log.lines().size(), 2002u);
    EXPECT_EQ(log.lines()[0].text,
              "collected letters: ignoring the entry \"x\" at character 5: expected \"<position> "
              "<letter>\"");
    EXPECT_EQ(log.lines().back().text,
              "collected letters: ignoring the entry \"" + std::string(40, 'z') +
                  "...\" at character 10007: expected \"<position> <letter>\"");
    // The bound holds for each line however long the damaged entry is, since only its first 40
    // characters are quoted.
    for (const auto& line : log.lines())
        EXPECT_LT(line.text.size(), 200u);
}

TEST_F(GameConfigTest, LettersRoundTripThroughTheProfile) {
    const std::vector<LetterInGameInfo> letters = {{0, 'S'}, {2, 'A'}, {3, 'R'}};
    EXPECT_EQ(GameConfig::WriteLetters(letters), "0 S;2 A;3 R;");
    // No letters give an empty text, which the parser reads back as no letters and no warnings.
    EXPECT_EQ(GameConfig::WriteLetters({}), "");
    GameConfig::SetCollectedLetters(letters);
    EXPECT_EQ(store->GetString("CurrentLetterIngameCollected"), "0 S;2 A;3 R;");
    EXPECT_EQ(GameConfig::CollectedLetters(), letters);
    // Positions of two digits must survive as well, so the number is read up to the space and not
    // as a single character.
    const std::vector<LetterInGameInfo> long_word = {{10, 'L'}, {11, 'E'}};
    EXPECT_EQ(GameConfig::ParseLetters(GameConfig::WriteLetters(long_word)), long_word);
}

}  // namespace
