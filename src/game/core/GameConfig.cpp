/*
 * Moves the player profile between typed accessors and the preference store. A getter reads the
 * stored value or its default and passes it through the property's rule; a setter stores the raw
 * value first and then runs the rule's follow-up. The skin, level mark and star functions use the
 * same Read and Write helpers directly, without rules. Collected letters sit on top of one string
 * property, which is parsed again on every read and rewritten whole on every write.
 */
#include "game/core/GameConfig.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/store/Prefs.h"

namespace game {
namespace {

using engine::Prefs;

// A value in the store: a flag is kept as the integer 1 or 0 and reads true only for exactly 1.
template <class T>
T Read(std::string_view key, const T& def) {
    const engine::PrefStore& store = Prefs::Store();
    if constexpr (std::is_same_v<T, bool>) {
        // The default goes in as 1 or 0 so that an absent key still yields it. A stored 2 reads
        // false even when the default is true.
        return store.GetInt(key, def ? 1 : 0) == 1;
    } else if constexpr (std::is_same_v<T, int>) {
        return store.GetInt(key, def);
    } else if constexpr (std::is_same_v<T, float>) {
        return store.GetFloat(key, def);
    } else {
        // The condition depends on T, so it is checked only when this branch is instantiated: an
        // unsupported property type stops the build here.
        static_assert(std::is_same_v<T, std::string>,
                      "a profile property is int, bool, float or string");
        return store.GetString(key, def);
    }
}
// The overload is picked by the argument's type. Pass text as std::string or std::string_view: a
// bare const char* would convert to bool and land here.
void Write(std::string_view key, bool value) {
    Prefs::Store().SetInt(key, value ? 1 : 0);
}
void Write(std::string_view key, int value) {
    Prefs::Store().SetInt(key, value);
}
void Write(std::string_view key, float value) {
    Prefs::Store().SetFloat(key, value);
}
void Write(std::string_view key, std::string_view value) {
    Prefs::Store().SetString(key, value);
}

// The rules of the property table (see GameConfig.h): Read turns the stored value into the
// value a getter returns, Written runs after a setter stored its value.
namespace rule {
struct Plain {
    template <class T>
    static T Read(T v) {
        return v;
    }
    template <class T>
    static void Written(const T&) {}
};
// These Read overloads hide Plain's template, while Written is inherited and does nothing. A
// stored -5 therefore stays in the store and is only read as 0.
struct NotBelowZero : Plain {
    static int Read(int v) { return std::max(0, v); }
    // A NaN balance reads as 0 too.
    static float Read(float v) { return v > 0.0f ? v : 0.0f; }
};
struct RaisesArenaUnlocked : Plain {
    static void Written(int v) {
        // With 3 unlocked, setting the current level to 5 raises the unlocked level to 5, and
        // setting it to 2 leaves 3. The nested setter's own rule is Plain, so the call goes no
        // deeper.
        if (GameConfig::StickClashLevelUnlocked() < v) GameConfig::SetStickClashLevelUnlocked(v);
    }
};
}  // namespace rule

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
#define GAME_CONFIG_KEY_OF(Name, Type, KeyText, Default, Rule) Name,
    // Each table row expands to its constant's name and a comma, which is why LevelUnlock can
    // follow directly. The list is built on the first call and shared afterwards.
    static const std::vector<std::string_view> keys = {GAME_CONFIG_PROPERTIES(GAME_CONFIG_KEY_OF)
                                                           LevelUnlock};
#undef GAME_CONFIG_KEY_OF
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
#define GAME_CONFIG_OTHER_KEY_OF(Name, KeyText) Name,
    static const std::vector<std::string_view> keys = {
        GAME_CONFIG_OTHER_KEYS(GAME_CONFIG_OTHER_KEY_OF)};
#undef GAME_CONFIG_OTHER_KEY_OF
    return keys;
}

// ---- Properties ------------------------------------------------------------------------------

#define GAME_CONFIG_DEFINE_ACCESSORS(Name, Type, KeyText, Default, Rule) \
    Type GameConfig::Name() {                                            \
        return rule::Rule::Read(Read<Type>(K::Name, Default));           \
    }                                                                    \
    void GameConfig::Set##Name(SetterArg<Type> value) {                  \
        Write(K::Name, value);                                           \
        rule::Rule::Written(value);                                      \
    }
// One getter and one setter per table row. The default passes through the rule as well as a stored
// value does. SetGold(-5) stores -5, and Gold() then returns 0.
GAME_CONFIG_PROPERTIES(GAME_CONFIG_DEFINE_ACCESSORS)
#undef GAME_CONFIG_DEFINE_ACCESSORS

// ---- Skins, level marks, stars ---------------------------------------------------------------

bool GameConfig::IsUnlockedSkin(int index) {
    return Read<bool>(Key::Skin(index), false);
}
void GameConfig::UnlockSkin(int index) {
    Write(Key::Skin(index), true);
}

int GameConfig::GetlevelUnlock() {
    return Read<int>(K::LevelUnlock, 0);
}
void GameConfig::SetLevelUnLock(int lvIndex) {
    Write(K::LevelUnlock, std::max(lvIndex, GetlevelUnlock()));
}

int GameConfig::GetStarLevel(std::string_view scene) {
    return Read<int>(scene, 0);
}
// The scene name is the whole key, with no prefix, so a scene called "Gold" would share that
// property's entry.
void GameConfig::SetStarLevel(std::string_view scene, int star) {
    const int stars = std::max(star, GetStarLevel(scene));
    engine::Log::Infof("{}  {}", scene, stars);
    Write(scene, stars);
}

// ---- Collected letters -----------------------------------------------------------------------

std::vector<LetterInGameInfo> GameConfig::ParseLetters(std::string_view text) {
    std::vector<LetterInGameInfo> letters;
    // One line per skipped entry, naming it (cut, so that a long damaged text does not fill the
    // log once per entry) and where it starts.
    auto skip = [](std::string_view piece, std::size_t at, std::string_view why) {
        constexpr std::size_t kShown = 40;
        engine::Log::Warningf("collected letters: ignoring the entry \"{}{}\" at character {}: {}",
                              piece.substr(0, kShown), piece.size() > kShown ? "..." : "", at + 1,
                              why);
    };
    std::size_t start = 0;
    // The bound includes text.size() because start may land there after a final ';'. That last
    // piece is empty and is dropped, and start then passes the end.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        const std::size_t at = start;
        // Must move on before the first continue below, or a skipped piece would be read again
        // forever.
        start = end + 1;
        if (piece.empty()) continue;

        const std::size_t space = piece.find(' ');
        std::string_view number = piece.substr(0, space);
        std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : piece.substr(space + 1);
        // Anything after a second space is ignored. Two spaces in a row, as in "0  S", leave this
        // part empty, so the entry is skipped.
        rest = rest.substr(0, rest.find(' '));
        int position = -1;
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), position);
        // The ptr test refuses trailing characters such as "3x", and ec reports a number too large
        // for int. from_chars accepts a minus sign, hence the separate test for a negative
        // position.
        const bool numberOk = ec == std::errc{} && ptr == number.data() + number.size() &&
                              !number.empty() && position >= 0;
        if (!numberOk || rest.empty()) {
            skip(piece, at, "expected \"<position> <letter>\"");
            continue;
        }
        // The first entry for a position wins: "0 S;0 T;" keeps only S.
        if (std::any_of(letters.begin(), letters.end(),
                        [&](const LetterInGameInfo& l) { return l.position == position; })) {
            skip(piece, at, "that position is already collected");
            continue;
        }
        // rest cannot be empty here, so front() is valid; "2 AB" yields the letter A.
        letters.push_back({position, rest.front()});
    }
    return letters;
}

// ParseLetters reads the result back unchanged only if positions are distinct and non-negative and
// no letter is a space or ';', since those two are the separators.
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

// Damaged entries are skipped but stay in the store, so their warnings repeat on each call until
// the list is written again.
std::vector<LetterInGameInfo> GameConfig::CollectedLetters() {
    return ParseLetters(CurrentLetterIngameCollected());
}

// Replaces the whole stored list; to add one letter, read the list, append to it and write it
// back.
void GameConfig::SetCollectedLetters(const std::vector<LetterInGameInfo>& letters) {
    SetCurrentLetterIngameCollected(WriteLetters(letters));
}

}  // namespace game
