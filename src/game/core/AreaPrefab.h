#pragma once
// Helpers of the prefabs for objects that cover an area of the map (ground, pools, keys): the
// drawing, the collider and the tagged trigger.
#include <string>

#include "engine/render/Color.h"

namespace engine {
class Collider2D;
class PrefabContext;
}  // namespace engine

namespace game {

// The drawing of an area object: its sprite stretched over a rectangle, or a filled polygon.
void DrawArea(engine::PrefabContext& p, const std::string& sprite, engine::Color polygonFill,
              int order, engine::Color tint = engine::Color::White());

// A collider over the object's area: a box for a rectangle, the outline for a polygon.
engine::Collider2D& AreaCollider(engine::PrefabContext& p);

// A trigger area with a tag, drawn with a sprite.
void BuildTriggerArea(engine::PrefabContext& p, const char* tag, const char* sprite,
                      engine::Color tint = engine::Color::White());

}  // namespace game
