#pragma once
// Small drawn parts the element prefabs are made of: a child object drawing one shape in the
// "Background" layer (a rectangle, a disc, any shape), and the ink outline of docs/art.md.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
class GameObject;
}

namespace game {

// A child `name` of `parent` at the local position `at`, drawing `shape` at `order`.
engine::ShapeRenderer& Part(engine::GameObject& parent, const std::string& name, glm::vec2 at,
                            const engine::Shape& shape, int order);

// A filled rectangle of `size` whose `pivot` (0..1 in each axis) sits at `at`.
engine::ShapeRenderer& Rect(engine::GameObject& parent, const std::string& name, glm::vec2 at,
                            glm::vec2 size, glm::vec2 pivot, engine::Color fill, int order);

// A filled disc of `radius` centred at `at`.
engine::ShapeRenderer& Disc(engine::GameObject& parent, const std::string& name, glm::vec2 at,
                            float radius, engine::Color fill, int order);

// Gives the part's shape the ink outline of `width`.
void Outline(engine::ShapeRenderer& r, float width);

}  // namespace game
