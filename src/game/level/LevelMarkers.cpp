#include "game/level/LevelMarkers.h"

#include <utility>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharacterPrefabs.h"
#include "game/ui/Theme.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

// The characters' skeletons draw at order 10 of the "Default" layer.
constexpr int kGlowOrder = 9;
constexpr int kMarkOrder = 11;

GameObject& Part(GameObject& character, const char* name, glm::vec2 local) {
    GameObject& part = character.world().CreateObject(name, &character.transform());
    part.transform().SetLocalPosition(local);
    return part;
}

void Draw(GameObject& o, engine::Shape shape, int order) {
    auto& r = o.AddComponent<engine::ShapeRenderer>();
    r.SetShape(std::move(shape));
    r.SetSortingLayer("Default");
    r.SetOrderInLayer(order);
}

// A downward arrow head in the character's colour with a light rim, a little above the head.
void AddArrow(GameObject& character, CharacterController& c, Color colour) {
    if (c.arrow) return;
    GameObject& arrow = Part(character, "Arrow", {0.0f, kCharacterHeight + 0.55f});
    Draw(arrow,
         engine::Shape::Polygon({{-0.28f, 0.22f}, {0.28f, 0.22f}, {0.0f, -0.2f}}, colour,
                                ui::kTheme.ink, 0.05f),
         kMarkOrder);
    c.arrow = &arrow;
}

// A soft halo of two ellipses around the body.
void AddGlow(GameObject& character, CharacterController& c, Color colour) {
    if (c.sang) return;
    GameObject& glow = Part(character, "Glow", {0.0f, kFeetGap + kCharacterHeight * 0.5f});
    Draw(glow,
         engine::Shape::Filled(engine::ShapeKind::Ellipse, {1.5f, 2.1f}, colour.WithAlpha(0.12f)),
         kGlowOrder);
    GameObject& core = Part(glow, "GlowCore", {0.0f, 0.0f});
    Draw(core,
         engine::Shape::Filled(engine::ShapeKind::Ellipse, {1.05f, 1.65f}, colour.WithAlpha(0.16f)),
         kGlowOrder);
    c.sang = &glow;
}

// An open hand (palm and three fingers) in front of the chest, where the box is met.
void AddHand(GameObject& character, CharacterController& c, Color colour) {
    if (c.handObject) return;
    GameObject& hand = Part(character, "Hand", {kCharacterWidth * 0.5f + 0.08f, 0.75f});
    const Color skin = Color::Bytes(255, 224, 196);
    engine::Shape palm =
        engine::Shape::Filled(engine::ShapeKind::RoundedRect, {0.16f, 0.26f}, skin);
    palm.cornerRadius = 0.07f;
    palm.outlineColor = colour;
    palm.outlineWidth = 0.035f;
    Draw(hand, palm, kMarkOrder);
    for (float y : {0.08f, 0.0f, -0.08f}) {
        GameObject& finger = Part(hand, "Finger", {0.1f, y});
        engine::Shape f =
            engine::Shape::Filled(engine::ShapeKind::RoundedRect, {0.12f, 0.06f}, skin);
        f.cornerRadius = 0.03f;
        Draw(finger, f, kMarkOrder);
    }
    hand.SetActive(false);  // the character shows it while pushing
    c.handObject = &hand;
}

}  // namespace

void AddCharacterMarkers(GameObject* character, bool isFire) {
    if (!character) return;
    CharacterController* c = CharacterController::Of(*character);
    if (!c) return;
    const Color colour = isFire ? ui::kTheme.fire : ui::kTheme.ice;
    AddGlow(*character, *c, colour);
    AddArrow(*character, *c, colour);
    AddHand(*character, *c, colour);
}

}  // namespace game
