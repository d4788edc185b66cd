/*
 * Builds one look per world for a door and copies the fills of the matching look onto the door's
 * shape renderers. Looks are found by theme number, but fills go to renderers by position, so both
 * lists must keep one order: frame, opening, panel, crest, emblem.
 */
#include "game/elements/DoorController.h"

#include <cstddef>

#include "engine/render/ShapeRenderer.h"
#include "game/level/GameManager.h"
#include "game/level/WorldTheme.h"
#include "game/ui/Theme.h"

namespace game {

void DoorController::SetSpriteForPartDoor() {
    GameManager* gm = GameManager::LiveInstance();
    SetSpriteForPartDoor(gm ? gm->levelTheme : 0);
}

void DoorController::SetSpriteForPartDoor(int theme) {
    for (const PartDoorSprite& entry : listPartDoorSprite) {
        if (entry.levelTheme != theme) continue;
        // The shorter list ends the loop, and an empty reference skips its part without shifting
        // the later ones.
        for (std::size_t k = 0; k < partDoorSpriteRender.size() && k < entry.sprites.size(); k++)
            if (engine::ShapeRenderer* r = partDoorSpriteRender[k].get()) {
                // Only the fill is replaced; outline and geometry carry over from the current
                // shape.
                engine::Shape shape = r->shape();
                shape.fill = entry.sprites[k];
                r->SetShape(shape);
            }
        if (engine::ShapeRenderer* mask = partDoorSpriteMask.get();
            mask && entry.sprites.size() > 1) {
            // The mask takes fill 1, the doorway colour, hence the check for two fills.
            engine::Shape shape = mask->shape();
            shape.fill = entry.sprites[1];
            mask->SetShape(shape);
        }
    }
}

std::vector<PartDoorSprite> DoorController::DefaultLooks(DoorType type) {
    using engine::Color;
    // Per world: the frame and the doorway of the world (WorldTheme.h), the panel in the
    // character's colour, the crest symbol and the panel's emblem in its light colours.
    const bool red = type == DoorType::RED;
    const Color tone = red ? ui::kTheme.fire : ui::kTheme.ice;
    // Goes 18% of the way to black: a channel of 0.5 becomes 0.41.
    const Color panel = Color::Lerp(tone, Color::Black(), 0.18f);
    const Color symbol = red ? Color::Bytes(255, 214, 80) : Color::Bytes(226, 248, 255);
    const Color emblem = Color::Lerp(tone, Color::White(), 0.45f);
    std::vector<PartDoorSprite> looks;
    for (int theme = 0; theme < static_cast<int>(kWorlds.size()); theme++) {
        const WorldPalette& world = kWorlds[theme];
        looks.push_back({theme, {world.doorFrame, world.doorOpening, panel, symbol, emblem}});
    }
    return looks;
}

}  // namespace game
