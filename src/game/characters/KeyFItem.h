#pragma once
// The fire key's pickup: KeyItem for the fire character (tag "Player").
#include "game/characters/KeyItem.h"

namespace game {

class KeyFItem : public KeyItem {
public:
    KeyFItem() : KeyItem(true) {}
};

}  // namespace game
