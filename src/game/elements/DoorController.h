#pragma once
// Dresses a door in the look of the level's theme (GameManager::levelTheme). A setup step for
// level scenes: nothing in the running game calls SetSpriteForPartDoor on its own; the door
// prefab calls it once when the level is built. Default looks: DefaultLooks(doorType), one
// entry per LevelTheme.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/elements/DoorType.h"
#include "game/elements/PartDoorSprite.h"

namespace engine {
class ShapeRenderer;
}

namespace game {

class DoorController : public engine::Component {
public:
    DoorType doorType = DoorType::RED;
    std::vector<PartDoorSprite> listPartDoorSprite;
    std::vector<engine::Ref<engine::ShapeRenderer>> partDoorSpriteRender;
    engine::Ref<engine::ShapeRenderer> partDoorSpriteMask;

    // Applies the entry of the current theme (the running GameManager's levelTheme, else
    // `theme`); no entry for it leaves the parts as they are.
    void SetSpriteForPartDoor();
    void SetSpriteForPartDoor(int theme);

    // The game's four world looks of a door of this type (frame, opening, panel, crest
    // symbol, panel emblem).
    static std::vector<PartDoorSprite> DefaultLooks(DoorType type);
};

}  // namespace game
