/*
 * Gives a map object its drawing and its collider. DrawArea and AreaCollider make the same polygon
 * test, so what is seen and what is touched follow the same outline; any other shape is handled as
 * a rectangle of the object's size.
 */
#include "game/core/AreaPrefab.h"

#include "engine/content/PrefabContext.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

using engine::TiledShape;

void DrawArea(engine::PrefabContext& p, const std::string& sprite, engine::Color polygonFill,
              int order, engine::Color tint) {
    if (p.source().shape == TiledShape::Polygon) {
        // A polygon uses no sprite: polygonFill colours it and the sprite argument is ignored. On
        // the rectangle path below, polygonFill is the one ignored.
        auto& shape = p.object().AddComponent<engine::ShapeRenderer>();
        shape.SetPolygon(p.LocalPoints(), polygonFill);
        shape.SetColor(tint);
        shape.SetOrderInLayer(order);
        return;
    }
    auto& r = p.object().AddComponent<engine::SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSize(p.size());
    r.SetPivot({0.5f, 0.5f});
    r.SetColor(tint);
    r.SetOrderInLayer(order);
}

engine::Collider2D& AreaCollider(engine::PrefabContext& p) {
    if (p.source().shape == TiledShape::Polygon)
        return p.object().AddComponent<engine::PolygonCollider2D>(p.LocalPoints());
    return p.object().AddComponent<engine::BoxCollider2D>(p.size());
}

void BuildTriggerArea(engine::PrefabContext& p, const char* tag, const char* sprite,
                      engine::Color tint) {
    p.object().SetTag(tag);
    AreaCollider(p).SetTrigger(true);
    // The fill colour matters only for polygon areas; order 5 applies to both shapes.
    DrawArea(p, sprite, engine::Color::Hex("#3a6fd8"), 5, tint);
}

}  // namespace game
