#pragma once
// One theme's look of a door: the colour of each door part (part k of DoorController's
// partDoorSpriteRender takes colour k) and the colour of the door opening (colour 1 also
// dresses the opening mask, as the door art expects).
#include <vector>

#include "engine/render/Color.h"

namespace game {

struct PartDoorSprite {
    int levelTheme = 0;  // LevelTheme
    std::vector<engine::Color> sprites;
};

}  // namespace game
