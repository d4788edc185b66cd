#pragma once
// One collected letter of the word being gathered in levels: where it sits in the word and
// which letter it is. The profile keeps the collected letters as text (see GameConfig).

namespace game {

struct LetterInGameInfo {
    int position = 0;  // 0-based position in the word
    char letter = 0;

    bool operator==(const LetterInGameInfo&) const = default;
};

}  // namespace game
