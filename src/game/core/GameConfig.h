#pragma once
// The player profile: the single place where the game's persistent state is named.
//
// Every property is bound to one key of the preference store (engine::Prefs::Store()). There
// is no cache: each getter reads the store and each setter writes it at once, so two screens
// reading the same property always agree. All members are static and used from the main
// thread only.
//
// C++ form of a property P: the getter is `GameConfig::P()` and the setter
// `GameConfig::SetP(value)`; the key string is `GameConfig::Key::P`. Value types:
// - integer properties: `int`, read with the default, written unchanged;
// - flag properties: `bool`, stored as an integer; a read is true only when the stored integer
//   is exactly 1 (2, -1, ... read as false); a write stores 1 or 0;
// - float properties: `float`, read with the default, written unchanged;
// - string properties: `std::string`, read with the default ("" where none is given).
// A key that holds a value of another type reads as absent (the default).
//
// Read rules beyond the default: Gold, PetF and PetI never read below 0 (a negative stored
// value reads as 0). The defaults of StickClashCharacterStrength, StickClashEnemyStrength and
// StickClashCharacterCurrentDameUpgrade come from the fixed tables below. Writing
// StickClashCurrentLevel also raises StickClashLevelUnlocked to the written value when that
// is lower.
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
#include <vector>

#include "game/core/LetterInGameInfo.h"

namespace game {

class GameConfig {
public:
    GameConfig() = delete;

    // Keys of the profile's own properties.
    struct Key {
        static constexpr std::string_view CurrentLevel = "CurrentLevel";
        static constexpr std::string_view LastestLevel = "LastestLevel";
        static constexpr std::string_view LevelUnlocked = "LevelUnlocked";
        static constexpr std::string_view SelectedSkin = "SelectedSkin";
        static constexpr std::string_view LastSelectedSkin = "LastSelectedSkin";
        static constexpr std::string_view SkinPrefix = "Skin";  // + skin index: "Skin4"
        static constexpr std::string_view Day = "day";
        static constexpr std::string_view FirstDay = "FirstDay";
        static constexpr std::string_view NewSkinID = "NewSkinID";
        static constexpr std::string_view CurrentLevelID = "CurrentLevelID";
        static constexpr std::string_view CurrentScene = "CurrentScene";
        static constexpr std::string_view Gold = "Gold";
        static constexpr std::string_view Heart = "Heart";
        static constexpr std::string_view UnlockUseSwordSkill = "UnlockUseSwordSkill";
        static constexpr std::string_view SelectedSkill = "SelectedSkill";
        static constexpr std::string_view MagnetTime = "MagnetTime";
        static constexpr std::string_view PetF = "PetF";
        static constexpr std::string_view PetI = "PetI";
        static constexpr std::string_view HasPetF = "HasPetF";
        static constexpr std::string_view HasPetI = "HasPetI";
        static constexpr std::string_view Rated = "Rated";
        static constexpr std::string_view UseMusic = "UseMusic";
        static constexpr std::string_view UseSoundFX = "UseSoundFX";
        static constexpr std::string_view UseVibrate = "UseVibrate";
        static constexpr std::string_view CollectGold = "collectGold";
        static constexpr std::string_view TutorialClickBtnSpin = "TutorialClickBtnSpin";
        static constexpr std::string_view TutorialClickBtnGifts = "TutorialClickBtnGifts";
        static constexpr std::string_view ShowFirstPopup = "ShowFirstPopup";
        static constexpr std::string_view TutorialClickBtnArena = "TutorialClickBtnArena";
        static constexpr std::string_view TimeSpin = "TimeSpin";
        static constexpr std::string_view StartAngleSpin = "StartAngleSpin";
        static constexpr std::string_view CountRewardLottery = "CountRewardLottery";
        static constexpr std::string_view LevelUnlock = "LevelUnlock";
        static constexpr std::string_view StickClashCurrentLevel = "StickClashCurrentLevel";
        static constexpr std::string_view StickClashLevelUnlocked = "StickClashLevelUnlocked";
        static constexpr std::string_view StickClashCurrentStepOfLevel =
            "StickClashCurrentStepOfLevel";
        static constexpr std::string_view StickClashCharacterLevel = "StickClashCharacterLevel";
        static constexpr std::string_view StickClashCharacterStrength =
            "StickClashCharacterStrength";
        static constexpr std::string_view StickClashEnemyLevel = "StickClashEnemyLevel";
        static constexpr std::string_view StickClashEnemyStrength = "StickClashEnemyStrength";
        static constexpr std::string_view StickClashBossSkinSelectedID =
            "StickClashBossSkinSelectedID";
        static constexpr std::string_view StickClashCreepSkinSelectedID =
            "StickClashCreepSkinSelectedID";
        static constexpr std::string_view StickClashCharacterCurrentDameUpgrade =
            "StickClashCharacterCurrentDameUpgrade";
        static constexpr std::string_view CurrentGoldEarnStep = "CurrentGoldEarnStep";
        static constexpr std::string_view TutorialAttack = "TutorialAttack";
        static constexpr std::string_view TutorialUpgrade = "TutorialUpgrade";
        static constexpr std::string_view CurrentLetterIngameCollected =
            "CurrentLetterIngameCollected";
        static constexpr std::string_view CurrentIDWordIngame = "CurrentIDWordIngame";

        // "Skin" + index in decimal.
        static std::string Skin(int index);
        // Every fixed key above (not the "Skin" + n family, not star keys).
        static const std::vector<std::string_view>& All();
    };

    // Keys that other parts of the game read and write directly in the same store.
    struct OtherKey {
        // Level run counts won levels; the daily quests read and reset it.
        static constexpr std::string_view Win = "win";
        // In-level pickups.
        static constexpr std::string_view GetFreeHeart = "GetFreeHeart";
        static constexpr std::string_view GetFreeMagnet = "GetFreeMagnet";
        // Level tutorials.
        static constexpr std::string_view Tutorial = "tutorial";
        static constexpr std::string_view TutorialPet = "tutorialPet";
        // Service facade.
        static constexpr std::string_view RewardCount = "rewardCount";
        // Sound.
        static constexpr std::string_view IsMute = "IsMute";
        static constexpr std::string_view MusicVolume = "Music Volume";
        static constexpr std::string_view SfxVolume = "SFX Volume";
        // Map sound controller.
        static constexpr std::string_view MapSoundOn = "mk_soundon";
        static constexpr std::string_view MapMusicOn = "mk_musicon";
        static constexpr std::string_view MapVolume = "mk_volume";
        // Page navigation: the player went to the store page to rate the game.
        static constexpr std::string_view RateUs = "RateUs";
        // Localisation.
        static constexpr std::string_view Language = "Language";
        // Daily bonus.
        static constexpr std::string_view DayCount = "DAYCOUNT";
        static constexpr std::string_view LastDay = "lastDay";
        // Daily quests.
        static constexpr std::string_view Point = "point";
        static constexpr std::string_view BoxQuaPrefix = "boxQua";  // + box index
        static constexpr std::string_view LastQuest = "lastQuest";
        static constexpr std::string_view QuestE = "questE";
        static constexpr std::string_view QuestN = "questN";
        static constexpr std::string_view QuestH = "questH";
        static constexpr std::string_view NhanQuestE = "nhanQuestE";
        static constexpr std::string_view NhanQuestN = "nhanQuestN";
        static constexpr std::string_view NhanQuestH = "nhanQuestH";
        static constexpr std::string_view WatchAds = "watchAds";
        static constexpr std::string_view UseItemSkip = "useItemSkip";
        static constexpr std::string_view PassMap = "passMap";
        static constexpr std::string_view BuyStamina = "buyStamina";
        static constexpr std::string_view CollectBLueDiamond = "collectBLueDiamond";
        static constexpr std::string_view CollectRedDiamond = "collectRedDiamond";
        // Personal item cards.
        static constexpr std::string_view HasTutCard = "HasTutCard";
        static constexpr std::string_view PersonalItemPrefix = "PersonalItem";              // + n
        static constexpr std::string_view PersonalItemOpenedPrefix = "PersonalItemOpened";  // + n
        static constexpr std::string_view PersonalItemValuePrefix = "PersonalItemValue";    // + n
        // Cross-promotion.
        static constexpr std::string_view FirstOpenMoreGame = "FirstOpenMoreGame";
        static constexpr std::string_view MaxStage = "max_stage";
        // Start-up.
        static constexpr std::string_view LoadedGame = "LoadedGame";
        // Home screen.
        static constexpr std::string_view ArenaPlayed = "ArenaPlayed";
        // Stamina: the lives counted at the last update, and the moment (seconds since 1970,
        // UTC, as text) from which the next life refills.
        static constexpr std::string_view StaminaLives = "StaminaLives";
        static constexpr std::string_view StaminaRefillFrom = "StaminaRefillFrom";
        // Desktop services: the planned reminders (a JSON list) and a damaged list kept aside.
        static constexpr std::string_view LocalNotifications = "LocalNotifications";
        static constexpr std::string_view LocalNotificationsDamaged = "LocalNotifications.damaged";

        static std::string BoxQua(int box);
        static std::string PersonalItem(int n);
        static std::string PersonalItemOpened(int n);
        static std::string PersonalItemValue(int n);
        // Every fixed key above (not the prefixed families).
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
    static int CurrentLevel();  // default 1
    static void SetCurrentLevel(int value);
    static int LastestLevel();  // default 0
    static void SetLastestLevel(int value);
    static int LevelUnlocked();  // default 0
    static void SetLevelUnlocked(int value);
    static int SelectedSkin();  // default 0
    static void SetSelectedSkin(int value);
    static int LastSelectedSkin();  // default 100 (no trial pending)
    static void SetLastSelectedSkin(int value);
    static int Day();  // key "day", default 0
    static void SetDay(int value);
    static int FirstDay();  // default 0
    static void SetFirstDay(int value);
    static int NewSkinID();  // default 0
    static void SetNewSkinID(int value);
    static int CurrentLevelID();  // default 1
    static void SetCurrentLevelID(int value);
    static std::string CurrentScene();  // default "Home"
    static void SetCurrentScene(std::string_view value);
    static float Gold();  // default 0; never below 0
    static void SetGold(float value);
    static float Heart();  // default 1
    static void SetHeart(float value);
    static bool UnlockUseSwordSkill();  // default true
    static void SetUnlockUseSwordSkill(bool value);
    static int SelectedSkill();  // default 1
    static void SetSelectedSkill(int value);
    static float MagnetTime();  // default 0
    static void SetMagnetTime(float value);
    static int PetF();  // default 1; never below 0
    static void SetPetF(int value);
    static int PetI();  // default 1; never below 0
    static void SetPetI(int value);
    static bool HasPetF();  // default false
    static void SetHasPetF(bool value);
    static bool HasPetI();  // default false
    static void SetHasPetI(bool value);
    static bool Rated();  // default false
    static void SetRated(bool value);
    static bool UseMusic();  // default true
    static void SetUseMusic(bool value);
    static bool UseSoundFX();  // default true
    static void SetUseSoundFX(bool value);
    static bool UseVibrate();  // default true
    static void SetUseVibrate(bool value);
    static float CollectGold();  // key "collectGold", default 0
    static void SetCollectGold(float value);
    static bool TutorialClickBtnSpin();  // default false
    static void SetTutorialClickBtnSpin(bool value);
    static bool TutorialClickBtnGifts();  // default false
    static void SetTutorialClickBtnGifts(bool value);
    static bool ShowFirstPopup();  // default false
    static void SetShowFirstPopup(bool value);
    static bool TutorialClickBtnArena();  // default false
    static void SetTutorialClickBtnArena(bool value);
    static std::string TimeSpin();  // default ""
    static void SetTimeSpin(std::string_view value);
    static float StartAngleSpin();  // default 0
    static void SetStartAngleSpin(float value);
    static int CountRewardLottery();  // default 0
    static void SetCountRewardLottery(int value);
    static int StickClashCurrentLevel();  // default 1
    // Also raises StickClashLevelUnlocked to `value` when it is lower.
    static void SetStickClashCurrentLevel(int value);
    static int StickClashLevelUnlocked();  // default 1
    static void SetStickClashLevelUnlocked(int value);
    static int StickClashCurrentStepOfLevel();  // default 1
    static void SetStickClashCurrentStepOfLevel(int value);
    static int StickClashCharacterLevel();  // default 1
    static void SetStickClashCharacterLevel(int value);
    static int StickClashCharacterStrength();  // default dameCharacterGameLv1[1]
    static void SetStickClashCharacterStrength(int value);
    static int StickClashEnemyLevel();  // default 1
    static void SetStickClashEnemyLevel(int value);
    static int StickClashEnemyStrength();  // default dameEnemyGameLv1[0]
    static void SetStickClashEnemyStrength(int value);
    static int StickClashBossSkinSelectedID();  // default 1
    static void SetStickClashBossSkinSelectedID(int value);
    static int StickClashCreepSkinSelectedID();  // default 0
    static void SetStickClashCreepSkinSelectedID(int value);
    // Default CharacterStrengthIncreaseLevelValue[0].
    static int StickClashCharacterCurrentDameUpgrade();
    static void SetStickClashCharacterCurrentDameUpgrade(int value);
    static int CurrentGoldEarnStep();  // default 0
    static void SetCurrentGoldEarnStep(int value);
    static bool TutorialAttack();  // default false
    static void SetTutorialAttack(bool value);
    static bool TutorialUpgrade();  // default false
    static void SetTutorialUpgrade(bool value);
    static std::string CurrentLetterIngameCollected();  // default ""
    static void SetCurrentLetterIngameCollected(std::string_view value);
    static int CurrentIDWordIngame();  // default 0; index into ListWordInGame
    static void SetCurrentIDWordIngame(int value);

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
    // the letter. A malformed piece is skipped with a warning line.
    static std::vector<LetterInGameInfo> ParseLetters(std::string_view text);
    // "<position> <letter>;" for each entry, in order: {{0,'S'},{2,'A'}} -> "0 S;2 A;".
    static std::string WriteLetters(const std::vector<LetterInGameInfo>& letters);
    // CurrentLetterIngameCollected, parsed / written.
    static std::vector<LetterInGameInfo> CollectedLetters();
    static void SetCollectedLetters(const std::vector<LetterInGameInfo>& letters);
};

}  // namespace game
