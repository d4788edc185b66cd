#pragma once
// The pictures of one letter of the alphabet used by the word letters: the green one (the
// letter) and the gray one (its slot background). Pictures are sprite names.
#include <string>

namespace game {

struct AlphabetSprite {
    char letter = 'A';
    std::string letterSpriteGreen;
    std::string letterSpriteGray;
};

}  // namespace game
