#include "game/core/GameConfig.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/store/Prefs.h"

namespace game {
namespace {

using engine::Prefs;

int ReadInt(std::string_view key, int def) {
    return Prefs::Store().GetInt(key, def);
}
void WriteInt(std::string_view key, int value) {
    Prefs::Store().SetInt(key, value);
}
bool ReadFlag(std::string_view key, bool def) {
    return Prefs::Store().GetInt(key, def ? 1 : 0) == 1;
}
void WriteFlag(std::string_view key, bool value) {
    Prefs::Store().SetInt(key, value ? 1 : 0);
}
float ReadFloat(std::string_view key, float def) {
    return Prefs::Store().GetFloat(key, def);
}
void WriteFloat(std::string_view key, float value) {
    Prefs::Store().SetFloat(key, value);
}
std::string ReadString(std::string_view key, std::string_view def) {
    return Prefs::Store().GetString(key, def);
}
void WriteString(std::string_view key, std::string_view value) {
    Prefs::Store().SetString(key, value);
}

// A NaN balance reads as 0 too.
float AtLeastZero(float v) {
    return v > 0.0f ? v : 0.0f;
}

std::string Prefixed(std::string_view prefix, int n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

}  // namespace

using K = GameConfig::Key;

std::string GameConfig::Key::Skin(int index) {
    return Prefixed(SkinPrefix, index);
}

const std::vector<std::string_view>& GameConfig::Key::All() {
    static const std::vector<std::string_view> keys = {CurrentLevel,
                                                       LastestLevel,
                                                       LevelUnlocked,
                                                       SelectedSkin,
                                                       LastSelectedSkin,
                                                       Day,
                                                       FirstDay,
                                                       NewSkinID,
                                                       CurrentLevelID,
                                                       CurrentScene,
                                                       Gold,
                                                       Heart,
                                                       UnlockUseSwordSkill,
                                                       SelectedSkill,
                                                       MagnetTime,
                                                       PetF,
                                                       PetI,
                                                       HasPetF,
                                                       HasPetI,
                                                       Rated,
                                                       UseMusic,
                                                       UseSoundFX,
                                                       UseVibrate,
                                                       CollectGold,
                                                       TutorialClickBtnSpin,
                                                       TutorialClickBtnGifts,
                                                       ShowFirstPopup,
                                                       TutorialClickBtnArena,
                                                       TimeSpin,
                                                       StartAngleSpin,
                                                       CountRewardLottery,
                                                       LevelUnlock,
                                                       StickClashCurrentLevel,
                                                       StickClashLevelUnlocked,
                                                       StickClashCurrentStepOfLevel,
                                                       StickClashCharacterLevel,
                                                       StickClashCharacterStrength,
                                                       StickClashEnemyLevel,
                                                       StickClashEnemyStrength,
                                                       StickClashBossSkinSelectedID,
                                                       StickClashCreepSkinSelectedID,
                                                       StickClashCharacterCurrentDameUpgrade,
                                                       CurrentGoldEarnStep,
                                                       TutorialAttack,
                                                       TutorialUpgrade,
                                                       CurrentLetterIngameCollected,
                                                       CurrentIDWordIngame};
    return keys;
}

std::string GameConfig::OtherKey::BoxQua(int box) {
    return Prefixed(BoxQuaPrefix, box);
}
std::string GameConfig::OtherKey::PersonalItem(int n) {
    return Prefixed(PersonalItemPrefix, n);
}
std::string GameConfig::OtherKey::PersonalItemOpened(int n) {
    return Prefixed(PersonalItemOpenedPrefix, n);
}
std::string GameConfig::OtherKey::PersonalItemValue(int n) {
    return Prefixed(PersonalItemValuePrefix, n);
}

const std::vector<std::string_view>& GameConfig::OtherKey::All() {
    static const std::vector<std::string_view> keys = {Win,
                                                       GetFreeHeart,
                                                       GetFreeMagnet,
                                                       Tutorial,
                                                       TutorialPet,
                                                       RewardCount,
                                                       IsMute,
                                                       MusicVolume,
                                                       SfxVolume,
                                                       MapSoundOn,
                                                       MapMusicOn,
                                                       MapVolume,
                                                       RateUs,
                                                       Language,
                                                       DayCount,
                                                       LastDay,
                                                       Point,
                                                       BoxQuaPrefix,
                                                       LastQuest,
                                                       QuestE,
                                                       QuestN,
                                                       QuestH,
                                                       NhanQuestE,
                                                       NhanQuestN,
                                                       NhanQuestH,
                                                       WatchAds,
                                                       UseItemSkip,
                                                       PassMap,
                                                       BuyStamina,
                                                       CollectBLueDiamond,
                                                       CollectRedDiamond,
                                                       HasTutCard,
                                                       PersonalItemPrefix,
                                                       PersonalItemOpenedPrefix,
                                                       PersonalItemValuePrefix,
                                                       FirstOpenMoreGame,
                                                       MaxStage,
                                                       LoadedGame,
                                                       ArenaPlayed,
                                                       StaminaLives,
                                                       StaminaRefillFrom};
    return keys;
}

// ---- Properties ------------------------------------------------------------------------------

int GameConfig::CurrentLevel() {
    return ReadInt(K::CurrentLevel, 1);
}
void GameConfig::SetCurrentLevel(int v) {
    WriteInt(K::CurrentLevel, v);
}
int GameConfig::LastestLevel() {
    return ReadInt(K::LastestLevel, 0);
}
void GameConfig::SetLastestLevel(int v) {
    WriteInt(K::LastestLevel, v);
}
int GameConfig::LevelUnlocked() {
    return ReadInt(K::LevelUnlocked, 0);
}
void GameConfig::SetLevelUnlocked(int v) {
    WriteInt(K::LevelUnlocked, v);
}
int GameConfig::SelectedSkin() {
    return ReadInt(K::SelectedSkin, 0);
}
void GameConfig::SetSelectedSkin(int v) {
    WriteInt(K::SelectedSkin, v);
}
int GameConfig::LastSelectedSkin() {
    return ReadInt(K::LastSelectedSkin, 100);
}
void GameConfig::SetLastSelectedSkin(int v) {
    WriteInt(K::LastSelectedSkin, v);
}
int GameConfig::Day() {
    return ReadInt(K::Day, 0);
}
void GameConfig::SetDay(int v) {
    WriteInt(K::Day, v);
}
int GameConfig::FirstDay() {
    return ReadInt(K::FirstDay, 0);
}
void GameConfig::SetFirstDay(int v) {
    WriteInt(K::FirstDay, v);
}
int GameConfig::NewSkinID() {
    return ReadInt(K::NewSkinID, 0);
}
void GameConfig::SetNewSkinID(int v) {
    WriteInt(K::NewSkinID, v);
}
int GameConfig::CurrentLevelID() {
    return ReadInt(K::CurrentLevelID, 1);
}
void GameConfig::SetCurrentLevelID(int v) {
    WriteInt(K::CurrentLevelID, v);
}
std::string GameConfig::CurrentScene() {
    return ReadString(K::CurrentScene, "Home");
}
void GameConfig::SetCurrentScene(std::string_view v) {
    WriteString(K::CurrentScene, v);
}
float GameConfig::Gold() {
    return AtLeastZero(ReadFloat(K::Gold, 0.0f));
}
void GameConfig::SetGold(float v) {
    WriteFloat(K::Gold, v);
}
float GameConfig::Heart() {
    return ReadFloat(K::Heart, 1.0f);
}
void GameConfig::SetHeart(float v) {
    WriteFloat(K::Heart, v);
}
bool GameConfig::UnlockUseSwordSkill() {
    return ReadFlag(K::UnlockUseSwordSkill, true);
}
void GameConfig::SetUnlockUseSwordSkill(bool v) {
    WriteFlag(K::UnlockUseSwordSkill, v);
}
int GameConfig::SelectedSkill() {
    return ReadInt(K::SelectedSkill, 1);
}
void GameConfig::SetSelectedSkill(int v) {
    WriteInt(K::SelectedSkill, v);
}
float GameConfig::MagnetTime() {
    return ReadFloat(K::MagnetTime, 0.0f);
}
void GameConfig::SetMagnetTime(float v) {
    WriteFloat(K::MagnetTime, v);
}
int GameConfig::PetF() {
    return std::max(0, ReadInt(K::PetF, 1));
}
void GameConfig::SetPetF(int v) {
    WriteInt(K::PetF, v);
}
int GameConfig::PetI() {
    return std::max(0, ReadInt(K::PetI, 1));
}
void GameConfig::SetPetI(int v) {
    WriteInt(K::PetI, v);
}
bool GameConfig::HasPetF() {
    return ReadFlag(K::HasPetF, false);
}
void GameConfig::SetHasPetF(bool v) {
    WriteFlag(K::HasPetF, v);
}
bool GameConfig::HasPetI() {
    return ReadFlag(K::HasPetI, false);
}
void GameConfig::SetHasPetI(bool v) {
    WriteFlag(K::HasPetI, v);
}
bool GameConfig::Rated() {
    return ReadFlag(K::Rated, false);
}
void GameConfig::SetRated(bool v) {
    WriteFlag(K::Rated, v);
}
bool GameConfig::UseMusic() {
    return ReadFlag(K::UseMusic, true);
}
void GameConfig::SetUseMusic(bool v) {
    WriteFlag(K::UseMusic, v);
}
bool GameConfig::UseSoundFX() {
    return ReadFlag(K::UseSoundFX, true);
}
void GameConfig::SetUseSoundFX(bool v) {
    WriteFlag(K::UseSoundFX, v);
}
bool GameConfig::UseVibrate() {
    return ReadFlag(K::UseVibrate, true);
}
void GameConfig::SetUseVibrate(bool v) {
    WriteFlag(K::UseVibrate, v);
}
float GameConfig::CollectGold() {
    return ReadFloat(K::CollectGold, 0.0f);
}
void GameConfig::SetCollectGold(float v) {
    WriteFloat(K::CollectGold, v);
}
bool GameConfig::TutorialClickBtnSpin() {
    return ReadFlag(K::TutorialClickBtnSpin, false);
}
void GameConfig::SetTutorialClickBtnSpin(bool v) {
    WriteFlag(K::TutorialClickBtnSpin, v);
}
bool GameConfig::TutorialClickBtnGifts() {
    return ReadFlag(K::TutorialClickBtnGifts, false);
}
void GameConfig::SetTutorialClickBtnGifts(bool v) {
    WriteFlag(K::TutorialClickBtnGifts, v);
}
bool GameConfig::ShowFirstPopup() {
    return ReadFlag(K::ShowFirstPopup, false);
}
void GameConfig::SetShowFirstPopup(bool v) {
    WriteFlag(K::ShowFirstPopup, v);
}
bool GameConfig::TutorialClickBtnArena() {
    return ReadFlag(K::TutorialClickBtnArena, false);
}
void GameConfig::SetTutorialClickBtnArena(bool v) {
    WriteFlag(K::TutorialClickBtnArena, v);
}
std::string GameConfig::TimeSpin() {
    return ReadString(K::TimeSpin, "");
}
void GameConfig::SetTimeSpin(std::string_view v) {
    WriteString(K::TimeSpin, v);
}
float GameConfig::StartAngleSpin() {
    return ReadFloat(K::StartAngleSpin, 0.0f);
}
void GameConfig::SetStartAngleSpin(float v) {
    WriteFloat(K::StartAngleSpin, v);
}
int GameConfig::CountRewardLottery() {
    return ReadInt(K::CountRewardLottery, 0);
}
void GameConfig::SetCountRewardLottery(int v) {
    WriteInt(K::CountRewardLottery, v);
}

int GameConfig::StickClashCurrentLevel() {
    return ReadInt(K::StickClashCurrentLevel, 1);
}
void GameConfig::SetStickClashCurrentLevel(int v) {
    WriteInt(K::StickClashCurrentLevel, v);
    if (StickClashLevelUnlocked() < v) SetStickClashLevelUnlocked(v);
}
int GameConfig::StickClashLevelUnlocked() {
    return ReadInt(K::StickClashLevelUnlocked, 1);
}
void GameConfig::SetStickClashLevelUnlocked(int v) {
    WriteInt(K::StickClashLevelUnlocked, v);
}
int GameConfig::StickClashCurrentStepOfLevel() {
    return ReadInt(K::StickClashCurrentStepOfLevel, 1);
}
void GameConfig::SetStickClashCurrentStepOfLevel(int v) {
    WriteInt(K::StickClashCurrentStepOfLevel, v);
}
int GameConfig::StickClashCharacterLevel() {
    return ReadInt(K::StickClashCharacterLevel, 1);
}
void GameConfig::SetStickClashCharacterLevel(int v) {
    WriteInt(K::StickClashCharacterLevel, v);
}
int GameConfig::StickClashCharacterStrength() {
    return ReadInt(K::StickClashCharacterStrength, dameCharacterGameLv1[1]);
}
void GameConfig::SetStickClashCharacterStrength(int v) {
    WriteInt(K::StickClashCharacterStrength, v);
}
int GameConfig::StickClashEnemyLevel() {
    return ReadInt(K::StickClashEnemyLevel, 1);
}
void GameConfig::SetStickClashEnemyLevel(int v) {
    WriteInt(K::StickClashEnemyLevel, v);
}
int GameConfig::StickClashEnemyStrength() {
    return ReadInt(K::StickClashEnemyStrength, dameEnemyGameLv1[0]);
}
void GameConfig::SetStickClashEnemyStrength(int v) {
    WriteInt(K::StickClashEnemyStrength, v);
}
int GameConfig::StickClashBossSkinSelectedID() {
    return ReadInt(K::StickClashBossSkinSelectedID, 1);
}
void GameConfig::SetStickClashBossSkinSelectedID(int v) {
    WriteInt(K::StickClashBossSkinSelectedID, v);
}
int GameConfig::StickClashCreepSkinSelectedID() {
    return ReadInt(K::StickClashCreepSkinSelectedID, 0);
}
void GameConfig::SetStickClashCreepSkinSelectedID(int v) {
    WriteInt(K::StickClashCreepSkinSelectedID, v);
}
int GameConfig::StickClashCharacterCurrentDameUpgrade() {
    return ReadInt(K::StickClashCharacterCurrentDameUpgrade,
                   CharacterStrengthIncreaseLevelValue[0]);
}
void GameConfig::SetStickClashCharacterCurrentDameUpgrade(int v) {
    WriteInt(K::StickClashCharacterCurrentDameUpgrade, v);
}
int GameConfig::CurrentGoldEarnStep() {
    return ReadInt(K::CurrentGoldEarnStep, 0);
}
void GameConfig::SetCurrentGoldEarnStep(int v) {
    WriteInt(K::CurrentGoldEarnStep, v);
}
bool GameConfig::TutorialAttack() {
    return ReadFlag(K::TutorialAttack, false);
}
void GameConfig::SetTutorialAttack(bool v) {
    WriteFlag(K::TutorialAttack, v);
}
bool GameConfig::TutorialUpgrade() {
    return ReadFlag(K::TutorialUpgrade, false);
}
void GameConfig::SetTutorialUpgrade(bool v) {
    WriteFlag(K::TutorialUpgrade, v);
}
std::string GameConfig::CurrentLetterIngameCollected() {
    return ReadString(K::CurrentLetterIngameCollected, "");
}
void GameConfig::SetCurrentLetterIngameCollected(std::string_view v) {
    WriteString(K::CurrentLetterIngameCollected, v);
}
int GameConfig::CurrentIDWordIngame() {
    return ReadInt(K::CurrentIDWordIngame, 0);
}
void GameConfig::SetCurrentIDWordIngame(int v) {
    WriteInt(K::CurrentIDWordIngame, v);
}

// ---- Skins, level marks, stars ---------------------------------------------------------------

bool GameConfig::IsUnlockedSkin(int index) {
    return ReadInt(Key::Skin(index), 0) == 1;
}
void GameConfig::UnlockSkin(int index) {
    WriteInt(Key::Skin(index), 1);
}

int GameConfig::GetlevelUnlock() {
    return ReadInt(K::LevelUnlock, 0);
}
void GameConfig::SetLevelUnLock(int lvIndex) {
    WriteInt(K::LevelUnlock, std::max(lvIndex, GetlevelUnlock()));
}

int GameConfig::GetStarLevel(std::string_view scene) {
    return ReadInt(scene, 0);
}
void GameConfig::SetStarLevel(std::string_view scene, int star) {
    const int stars = std::max(star, GetStarLevel(scene));
    engine::Log::Infof("{}  {}", scene, stars);
    WriteInt(scene, stars);
}

// ---- Collected letters -----------------------------------------------------------------------

std::vector<LetterInGameInfo> GameConfig::ParseLetters(std::string_view text) {
    std::vector<LetterInGameInfo> letters;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;

        const std::size_t space = piece.find(' ');
        std::string_view number = piece.substr(0, space);
        std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : piece.substr(space + 1);
        rest = rest.substr(0, rest.find(' '));
        int position = -1;
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), position);
        const bool numberOk = ec == std::errc{} && ptr == number.data() + number.size() &&
                              !number.empty() && position >= 0;
        if (!numberOk || rest.empty()) {
            engine::Log::Warningf(
                "collected letters: ignoring the malformed entry \"{}\" in \"{}\" (expected "
                "\"<position> <letter>\")",
                piece, text);
            continue;
        }
        letters.push_back({position, rest.front()});
    }
    return letters;
}

std::string GameConfig::WriteLetters(const std::vector<LetterInGameInfo>& letters) {
    std::string text;
    for (const LetterInGameInfo& l : letters) {
        text += std::to_string(l.position);
        text += ' ';
        text += l.letter;
        text += ';';
    }
    return text;
}

std::vector<LetterInGameInfo> GameConfig::CollectedLetters() {
    return ParseLetters(CurrentLetterIngameCollected());
}

void GameConfig::SetCollectedLetters(const std::vector<LetterInGameInfo>& letters) {
    SetCurrentLetterIngameCollected(WriteLetters(letters));
}

}  // namespace game
