#pragma once
// The player profile: the single place where the game's persistent state is named.
//
// Every property is bound to one key of the preference store (engine::Prefs::Store()). There
// is no cache: each getter reads the store and each setter writes it at once, so two screens
// reading the same property always agree. All members are static and used from the main
// thread only.
//
// Every property is described once, in GAME_CONFIG_PROPERTIES below: its name, type, key,
// default and rule. The accessors `GameConfig::P()` / `GameConfig::SetP(value)`, the key
// string `GameConfig::Key::P` and the key list `GameConfig::Key::All()` are generated from
// that table, so adding a property is one line there. Value types:
// - `int`: read with the default, written unchanged;
// - `bool` (a flag): stored as an integer; a read is true only when the stored integer is
//   exactly 1 (2, -1, ... read as false); a write stores 1 or 0;
// - `float`: read with the default, written unchanged;
// - `std::string`: read with the default; the setter takes a std::string_view.
// A key that holds a value of another type reads as absent (the default).
//
// Rules:
// - Plain: nothing beyond the default;
// - NotBelowZero: a negative stored value reads as 0 (a NaN float too); it is written
//   unchanged;
// - RaisesArenaUnlocked: writing also raises StickClashLevelUnlocked to the written value
//   when that is lower.
// Defaults may come from the fixed tables of GameConfig (the arena strengths).
//
// Collected letters: CurrentLetterIngameCollected holds entries "<position> <letter>;", e.g.
// "0 S;2 A;3 R;" for the first, third and fourth letters of "STAR". ParseLetters and
// WriteLetters convert between that text and LetterInGameInfo records.
//
// Keys that other parts of the game keep in the same store are named in OtherKey, so that no
// two parts reuse a key.
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/core/LetterInGameInfo.h"

// X(Name, Type, "Key", default, rule). Saved profiles hold these keys: never change one.
// clang-format off
#define GAME_CONFIG_PROPERTIES(X)                                                                  \
    X(CurrentLevel,                  int,         "CurrentLevel",                  1,      Plain)  \
    X(LastestLevel,                  int,         "LastestLevel",                  0,      Plain)  \
    X(LevelUnlocked,                 int,         "LevelUnlocked",                 0,      Plain)  \
    X(SelectedSkin,                  int,         "SelectedSkin",                  0,      Plain)  \
    /* 100: no trial skin pending */                                                               \
    X(LastSelectedSkin,              int,         "LastSelectedSkin",              100,    Plain)  \
    X(Day,                           int,         "day",                           0,      Plain)  \
    X(FirstDay,                      int,         "FirstDay",                      0,      Plain)  \
    X(NewSkinID,                     int,         "NewSkinID",                     0,      Plain)  \
    X(CurrentLevelID,                int,         "CurrentLevelID",                1,      Plain)  \
    X(CurrentScene,                  std::string, "CurrentScene",                  "Home", Plain)  \
    X(Gold,                          float,       "Gold",                          0.0f,           \
      NotBelowZero)                                                                                \
    X(Heart,                         float,       "Heart",                         1.0f,   Plain)  \
    X(UnlockUseSwordSkill,           bool,        "UnlockUseSwordSkill",           true,   Plain)  \
    X(SelectedSkill,                 int,         "SelectedSkill",                 1,      Plain)  \
    X(MagnetTime,                    float,       "MagnetTime",                    0.0f,   Plain)  \
    X(PetF,                          int,         "PetF",                          1,              \
      NotBelowZero)                                                                                \
    X(PetI,                          int,         "PetI",                          1,              \
      NotBelowZero)                                                                                \
    X(HasPetF,                       bool,        "HasPetF",                       false,  Plain)  \
    X(HasPetI,                       bool,        "HasPetI",                       false,  Plain)  \
    X(Rated,                         bool,        "Rated",                         false,  Plain)  \
    X(UseMusic,                      bool,        "UseMusic",                      true,   Plain)  \
    X(UseSoundFX,                    bool,        "UseSoundFX",                    true,   Plain)  \
    X(UseVibrate,                    bool,        "UseVibrate",                    true,   Plain)  \
    X(CollectGold,                   float,       "collectGold",                   0.0f,   Plain)  \
    X(TutorialClickBtnSpin,          bool,        "TutorialClickBtnSpin",          false,  Plain)  \
    X(TutorialClickBtnGifts,         bool,        "TutorialClickBtnGifts",         false,  Plain)  \
    X(ShowFirstPopup,                bool,        "ShowFirstPopup",                false,  Plain)  \
    X(TutorialClickBtnArena,         bool,        "TutorialClickBtnArena",         false,  Plain)  \
    X(TimeSpin,                      std::string, "TimeSpin",                      "",     Plain)  \
    X(StartAngleSpin,                float,       "StartAngleSpin",                0.0f,   Plain)  \
    X(CountRewardLottery,            int,         "CountRewardLottery",            0,      Plain)  \
    X(StickClashCurrentLevel,        int,         "StickClashCurrentLevel",        1,              \
      RaisesArenaUnlocked)                                                                         \
    X(StickClashLevelUnlocked,       int,         "StickClashLevelUnlocked",       1,      Plain)  \
    X(StickClashCurrentStepOfLevel,  int,         "StickClashCurrentStepOfLevel",  1,      Plain)  \
    X(StickClashCharacterLevel,      int,         "StickClashCharacterLevel",      1,      Plain)  \
    X(StickClashCharacterStrength,   int,         "StickClashCharacterStrength",                   \
      dameCharacterGameLv1[1], Plain)                                                              \
    X(StickClashEnemyLevel,          int,         "StickClashEnemyLevel",          1,      Plain)  \
    X(StickClashEnemyStrength,       int,         "StickClashEnemyStrength",                       \
      dameEnemyGameLv1[0], Plain)                                                                  \
    X(StickClashBossSkinSelectedID,  int,         "StickClashBossSkinSelectedID",  1,      Plain)  \
    X(StickClashCreepSkinSelectedID, int,         "StickClashCreepSkinSelectedID", 0,      Plain)  \
    X(StickClashCharacterCurrentDameUpgrade, int, "StickClashCharacterCurrentDameUpgrade",         \
      CharacterStrengthIncreaseLevelValue[0], Plain)                                               \
    X(CurrentGoldEarnStep,           int,         "CurrentGoldEarnStep",           0,      Plain)  \
    X(TutorialAttack,                bool,        "TutorialAttack",                false,  Plain)  \
    X(TutorialUpgrade,               bool,        "TutorialUpgrade",               false,  Plain)  \
    X(CurrentLetterIngameCollected,  std::string, "CurrentLetterIngameCollected",  "",     Plain)  \
    /* index into ListWordInGame */                                                                \
    X(CurrentIDWordIngame,           int,         "CurrentIDWordIngame",           0,      Plain)
// clang-format on

// X(Name, "key"): the keys that other parts of the game keep in the same store, named here so
// that no two parts reuse a key. OtherKey::Name and OtherKey::All() come from this list.
// clang-format off
#define GAME_CONFIG_OTHER_KEYS(X)                                                                  \
    /* Level run counts won levels; the daily quests read and reset it. */                         \
    X(Win,                       "win")                                                            \
    /* In-level pickups. */                                                                        \
    X(GetFreeHeart,              "GetFreeHeart")                                                   \
    X(GetFreeMagnet,             "GetFreeMagnet")                                                  \
    /* Level tutorials. */                                                                         \
    X(Tutorial,                  "tutorial")                                                       \
    X(TutorialPet,               "tutorialPet")                                                    \
    /* Service facade. */                                                                          \
    X(RewardCount,               "rewardCount")                                                    \
    /* Sound. */                                                                                   \
    X(IsMute,                    "IsMute")                                                         \
    X(MusicVolume,               "Music Volume")                                                   \
    X(SfxVolume,                 "SFX Volume")                                                     \
    /* Map sound controller. */                                                                    \
    X(MapSoundOn,                "mk_soundon")                                                     \
    X(MapMusicOn,                "mk_musicon")                                                     \
    X(MapVolume,                 "mk_volume")                                                      \
    /* Page navigation: the player went to the store page to rate the game. */                     \
    X(RateUs,                    "RateUs")                                                         \
    /* Localisation. */                                                                            \
    X(Language,                  "Language")                                                       \
    /* Daily bonus. */                                                                             \
    X(DayCount,                  "DAYCOUNT")                                                       \
    X(LastDay,                   "lastDay")                                                        \
    /* Daily quests. */                                                                            \
    X(Point,                     "point")                                                          \
    X(BoxQuaPrefix,              "boxQua")                            /* + box index */            \
    X(LastQuest,                 "lastQuest")                                                      \
    X(QuestE,                    "questE")                                                         \
    X(QuestN,                    "questN")                                                         \
    X(QuestH,                    "questH")                                                         \
    X(NhanQuestE,                "nhanQuestE")                                                     \
    X(NhanQuestN,                "nhanQuestN")                                                     \
    X(NhanQuestH,                "nhanQuestH")                                                     \
    X(WatchAds,                  "watchAds")                                                       \
    X(UseItemSkip,               "useItemSkip")                                                    \
    X(PassMap,                   "passMap")                                                        \
    X(BuyStamina,                "buyStamina")                                                     \
    X(CollectBLueDiamond,        "collectBLueDiamond")                                             \
    X(CollectRedDiamond,         "collectRedDiamond")                                              \
    /* Personal item cards. */                                                                     \
    X(HasTutCard,                "HasTutCard")                                                     \
    X(PersonalItemPrefix,        "PersonalItem")                      /* + n */                    \
    X(PersonalItemOpenedPrefix,  "PersonalItemOpened")                /* + n */                    \
    X(PersonalItemValuePrefix,   "PersonalItemValue")                 /* + n */                    \
    /* Cross-promotion. */                                                                         \
    X(FirstOpenMoreGame,         "FirstOpenMoreGame")                                              \
    X(MaxStage,                  "max_stage")                                                      \
    /* Start-up. */                                                                                \
    X(LoadedGame,                "LoadedGame")                                                     \
    /* Home screen. */                                                                             \
    X(ArenaPlayed,               "ArenaPlayed")                                                    \
    /* Stamina: the lives counted at the last update, and the moment (seconds since 1970, UTC, */  \
    /* as text) from which the next life refills. */                                               \
    X(StaminaLives,              "StaminaLives")                                                   \
    X(StaminaRefillFrom,         "StaminaRefillFrom")                                              \
    /* Desktop services: the planned reminders (a JSON list) and a damaged list kept aside. */     \
    X(LocalNotifications,        "LocalNotifications")                                             \
    X(LocalNotificationsDamaged, "LocalNotifications.damaged")
// clang-format on

namespace game {

class GameConfig {
    // What a property's setter takes: a std::string_view for a string, the value otherwise.
    template <class T>
    using SetterArg = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

public:
    GameConfig() = delete;

    // Keys of the profile's own properties, then the keys of the level mark and the skins.
    struct Key {
#define GAME_CONFIG_KEY(Name, Type, KeyText, Default, Rule) \
    static constexpr std::string_view Name = KeyText;
        GAME_CONFIG_PROPERTIES(GAME_CONFIG_KEY)
#undef GAME_CONFIG_KEY
        static constexpr std::string_view LevelUnlock = "LevelUnlock";
        static constexpr std::string_view SkinPrefix = "Skin";  // + skin index: "Skin4"

        // "Skin" + index in decimal.
        static std::string Skin(int index);
        // Every property key, then LevelUnlock (not the "Skin" + n family, not star keys).
        static const std::vector<std::string_view>& All();
    };

    // Keys that other parts of the game read and write directly in the same store, one per row
    // of GAME_CONFIG_OTHER_KEYS.
    struct OtherKey {
#define GAME_CONFIG_OTHER_KEY(Name, KeyText) static constexpr std::string_view Name = KeyText;
        GAME_CONFIG_OTHER_KEYS(GAME_CONFIG_OTHER_KEY)
#undef GAME_CONFIG_OTHER_KEY

        static std::string BoxQua(int box);
        static std::string PersonalItem(int n);
        static std::string PersonalItemOpened(int n);
        static std::string PersonalItemValue(int n);
        // Every key of GAME_CONFIG_OTHER_KEYS (the prefixes, not the prefixed families).
        static const std::vector<std::string_view>& All();
    };

    // ---- Fixed tables ----------------------------------------------------------------------
    // Daily calendar: [0] coins of day 1, [1] day 2 (a skin), [2] hearts of day 3, [3] coins of
    // day 4, [4] day 5 (a skin), [5] hearts of day 6, [6] coins and [7] hearts of day 7.
    static constexpr std::array<int, 8> DailyReward = {2000, 0, 3, 4000, 0, 5, 10000, 10};
    static constexpr int coinDailyIfUnlockSkin = 5000;  // instead of a calendar skin owned
    static constexpr std::array<int, 3> CountRewardAdsSkinLottery = {0, 10, 20};
    static constexpr int coinValue = 100;    // coins of one coin pickup
    static constexpr int HeartAdReward = 2;  // hearts of a heart ad or heart pickup
    static constexpr int StaminaCost = 1;    // lives to start a level from level info
    static constexpr int SkipPrice = 300;    // coins to skip a level
    static constexpr int TimeReward = 5;     // period of the time rewards
    static constexpr std::array<int, 8> skinPremiumDefaults = {2, 5, 7, 9, 11, 22, 23, 24};
    // Rescue skins; skin 1 appears twice (first and last). The level run also tests the
    // current level number against this list.
    static constexpr std::array<int, 10> skinRescueDefaults = {1, 3, 4, 6, 8, 20, 21, 25, 26, 1};
    // Level to complete to unlock the rescue skin at the same position.
    static constexpr std::array<int, 10> skinRescueLv = {3, 15, 25, 35, 45, 55, 65, 75, 85, 95};
    // Coin skins, in draw order.
    static constexpr std::array<int, 9> skinCoinDefaults = {10, 12, 13, 15, 16, 17, 18, 19, 14};
    static constexpr std::array<int, 2> dameCharacterGameLv1 = {2, 5};
    static constexpr std::array<int, 5> dameEnemyGameLv1 = {1, 2, 3, 4, 6};
    // Inclusive range of the random enemy strength increase per enemy level.
    static constexpr std::array<int, 2> EnemyStrengthIncreaseLevelValue = {2, 8};
    static constexpr std::array<int, 2> CharacterStrengthIncreaseLevelValue = {10, 20};
    static constexpr std::array<int, 7> CoinEarnEnemy = {200, 300, 400, 500, 600, 700, 800};
    static constexpr std::array<int, 6> CoinEarnBoss = {1000, 1100, 1200, 1300, 1400, 1500};
    static constexpr std::array<int, 3> CoinAdsRewardWinClashMode = {5000, 10000, 15000};
    static constexpr int MaxStepOfLevel = 5;
    static constexpr std::array<std::string_view, 12> ListWordInGame = {
        "ZANTIK",  "MORVILAN", "BLUE",    "RED",          "BEST",      "PERFECTGIRL",
        "COOLBOY", "STAR",     "TWINKLE", "PROFESSIONAL", "PEWPEWPEW", "BUBBLE"};

    // ---- Properties ------------------------------------------------------------------------
    // For each row of GAME_CONFIG_PROPERTIES: `static Type Name();` and
    // `static void SetName(Type value);` (std::string_view for a std::string property).
#define GAME_CONFIG_DECLARE_ACCESSORS(Name, Type, KeyText, Default, Rule) \
    static Type Name();                                                   \
    static void Set##Name(SetterArg<Type> value);
    GAME_CONFIG_PROPERTIES(GAME_CONFIG_DECLARE_ACCESSORS)
#undef GAME_CONFIG_DECLARE_ACCESSORS

    // ---- Skins, level marks, stars ---------------------------------------------------------
    // True when the integer under "Skin" + index is exactly 1.
    static bool IsUnlockedSkin(int index);
    // Writes 1 under "Skin" + index.
    static void UnlockSkin(int index);
    // The integer under "LevelUnlock" (a key apart from "LevelUnlocked"), default 0.
    static int GetlevelUnlock();
    // Writes the larger of lvIndex and GetlevelUnlock(): the mark never goes down.
    static void SetLevelUnLock(int lvIndex);
    // Stars of a level, stored under the level scene's name; default 0.
    static int GetStarLevel(std::string_view scene);
    // Stores the larger of `star` and the stored stars (stars never go down) and logs the
    // scene name, two spaces and that number.
    static void SetStarLevel(std::string_view scene, int star);

    // ---- Collected letters -----------------------------------------------------------------
    // Splits on ';' (empty pieces dropped), then each piece on ' ': the first part is the
    // position (a non-negative decimal integer), the first character of the second part is
    // the letter. A malformed piece, or one at a position already read, is skipped with a
    // warning line naming it and where it starts.
    static std::vector<LetterInGameInfo> ParseLetters(std::string_view text);
    // "<position> <letter>;" for each entry, in order: {{0,'S'},{2,'A'}} -> "0 S;2 A;".
    static std::string WriteLetters(const std::vector<LetterInGameInfo>& letters);
    // CurrentLetterIngameCollected, parsed / written.
    static std::vector<LetterInGameInfo> CollectedLetters();
    static void SetCollectedLetters(const std::vector<LetterInGameInfo>& letters);
};

}  // namespace game
