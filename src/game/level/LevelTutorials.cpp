#include "game/level/LevelTutorials.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/petMove.h"
#include "game/core/DestroyMe.h"
#include "game/level/ButtonTutorials.h"
#include "game/level/PetTutorial.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using ui::kTheme;

// A gold hint plate like the first level's; it takes pointers when `touchable`.
engine::Image& HintPlate(engine::Transform& parent, const char* name, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, const char* text, bool touchable) {
    engine::Image& plate = ui::Box(parent, name, anchor, position, size,
                                   kTheme.gold.WithAlpha(0.92f), size.y * 0.5f, touchable);
    // The text keeps clear of the plate's round ends.
    ui::Label(plate.transform(), "HintText", ui::kCentre, {0, 0},
              {size.x - size.y * 0.8f, size.y - 10.0f}, ui::Tr(text), 30.0f, kTheme.inkOnGold);
    return plate;
}

}  // namespace

void AddViewButtonHint(engine::Transform& gamePage, engine::Button& viewButton, int level) {
    if (level != kViewHintLevel) return;
    // Left of the view button (112 wide, 28 from the right edge, 164 from the top).
    engine::Image& plate = HintPlate(gamePage, "ViewHint", ui::kTopRight, {-28, -320}, {700, 80},
                                     "Tap the eye to see the whole level", true);
    auto& hint = plate.gameObject().AddComponent<ButtonTutorials>();
    hint.tutObject = &plate.gameObject();
    viewButton.onClick.AddListener(
        [plateRef = engine::Ref<engine::GameObject>(&plate.gameObject())] {
            if (engine::GameObject* p = plateRef.get()) p->SetActive(false);
        });
}

void AddPetHint(engine::Transform& gamePage) {
    engine::World& world = gamePage.gameObject().world();
    if (world.FindObjectsOfType<petMove>().empty()) return;
    // At the bottom, between the move pads and the swap button, clear of the level's title,
    // its hint signs and the view hint.
    engine::Image& plate = HintPlate(gamePage, "PetHint", ui::kBottom, {0, 60}, {760, 90},
                                     "Find a pet for each of them", false);
    ui::RectOf(plate).pivot = ui::kBottom;
    // The plate reads for a few seconds of play and goes; the tutorial itself waits on its own
    // object until both characters own a pet.
    plate.gameObject().AddComponent<DestroyMe>().aliveTime = kPetHintSeconds;
    auto& tutorial = world.CreateObject("PetTutorial", &gamePage).AddComponent<PetTutorial>();
    tutorial.step = &plate.gameObject();
}

}  // namespace game
