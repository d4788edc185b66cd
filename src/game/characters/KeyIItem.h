#pragma once
// The ice key's pickup: KeyItem for the ice character (tag "PlayerIce").
#include "game/characters/KeyItem.h"

namespace game {

class KeyIItem : public KeyItem {
public:
    KeyIItem() : KeyItem(false) {}
};

}  // namespace game
