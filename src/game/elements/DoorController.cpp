#include "game/elements/DoorController.h"

#include <cstddef>

#include "engine/render/ShapeRenderer.h"
#include "game/level/GameManager.h"

namespace game {

void DoorController::SetSpriteForPartDoor() {
    GameManager* gm = GameManager::LiveInstance();
    SetSpriteForPartDoor(gm ? gm->levelTheme : 0);
}

void DoorController::SetSpriteForPartDoor(int theme) {
    for (const PartDoorSprite& entry : listPartDoorSprite) {
        if (entry.levelTheme != theme) continue;
        for (std::size_t k = 0; k < partDoorSpriteRender.size() && k < entry.sprites.size(); k++)
            if (engine::ShapeRenderer* r = partDoorSpriteRender[k].get()) {
                engine::Shape shape = r->shape();
                shape.fill = entry.sprites[k];
                r->SetShape(shape);
            }
        if (engine::ShapeRenderer* mask = partDoorSpriteMask.get();
            mask && entry.sprites.size() > 1) {
            engine::Shape shape = mask->shape();
            shape.fill = entry.sprites[1];
            mask->SetShape(shape);
        }
    }
}

std::vector<PartDoorSprite> DoorController::DefaultLooks(DoorType type) {
    using engine::Color;
    // Per theme: frame, panel, opening, mark. Temple stone, ice cave, forest wood, lava rock.
    const bool red = type == DoorType::RED;
    const char* panels[4] = {red ? "#c8502d" : "#2d7fc8", red ? "#d9663a" : "#4aa6e0",
                             red ? "#b5462a" : "#3b8fb0", red ? "#e0552b" : "#3a6fd0"};
    const char* frames[4] = {"#8a7a5a", "#b8d4e6", "#6b4a2b", "#4a3a3a"};
    const char* openings[4] = {"#2a2218", "#1c2a38", "#1f1a12", "#2a1010"};
    const char* marks[4] = {red ? "#ffcf4a" : "#c8f0ff", red ? "#ffe08a" : "#ffffff",
                            red ? "#ffb347" : "#a8e6ff", red ? "#ffd24a" : "#9fd8ff"};
    std::vector<PartDoorSprite> looks;
    for (int theme = 0; theme < 4; theme++)
        looks.push_back({theme,
                         {Color::Hex(frames[theme]), Color::Hex(openings[theme]),
                          Color::Hex(panels[theme]), Color::Hex(marks[theme])}});
    return looks;
}

}  // namespace game
