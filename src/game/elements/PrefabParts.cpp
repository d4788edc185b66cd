/*
 * Builds prefab pieces as child objects with one shape each. Rectangles and discs only prepare a
 * shape and hand it to the common builder, whose returned renderer can then be given an outline.
 */
#include "game/elements/PrefabParts.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/level/WorldTheme.h"

namespace game {

using engine::Color;

// A child drawing one shape, in the "Background" layer.
engine::ShapeRenderer& Part(engine::GameObject& parent, const std::string& name, glm::vec2 at,
                            const engine::Shape& shape, int order) {
    // Created under the parent's transform, so `at` is read in the parent's space and the part
    // follows the parent.
    engine::GameObject& o = parent.world().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<engine::ShapeRenderer>();
    r.SetShape(shape);
    r.SetSortingLayer("Background");
    r.SetOrderInLayer(order);
    return r;
}

engine::ShapeRenderer& Rect(engine::GameObject& parent, const std::string& name, glm::vec2 at,
                            glm::vec2 size, glm::vec2 pivot, Color fill, int order) {
    // The pivot decides which point of the rectangle lands on `at`: {0.5, 0.5} centres it there.
    engine::Shape shape = engine::Shape::Filled(engine::ShapeKind::Rect, size, fill);
    shape.pivot = pivot;
    return Part(parent, name, at, shape, order);
}

engine::ShapeRenderer& Disc(engine::GameObject& parent, const std::string& name, glm::vec2 at,
                            float radius, Color fill, int order) {
    // The ellipse takes full extents, so a radius of 0.5 becomes a size of 1 by 1.
    return Part(
        parent, name, at,
        engine::Shape::Filled(engine::ShapeKind::Ellipse, {radius * 2.0f, radius * 2.0f}, fill),
        order);
}

void Outline(engine::ShapeRenderer& r, float width) {
    // Edits a copy and sets it back, which keeps the fill, size and pivot.
    engine::Shape shape = r.shape();
    shape.outlineColor = kInk;
    shape.outlineWidth = width;
    r.SetShape(shape);
}

}  // namespace game
