/*
 * Start records the water sprite's designed width and collapses the sprite to zero, and Update
 * grows it back once tanbang is set.
 */
#include "game/elements/tanBang.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/elements/ElementUse.h"

namespace game {

void tanBang::Start() {
    tanbang = false;
    if (!water) return;
    waterSprite = water->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!waterSprite) return;
    waterSize = waterSprite->size().x;
    waterSprite->SetSize({0.0f, waterSprite->size().y});
}

void tanBang::Update() {
    if (!tanbang) return;
    if (!noted_) {
        noted_ = true;
        ElementUse::Note(ElementUse::Kind::Melted, name());
    }
    // Without a water sprite this stays true, so the block goes in the first frame of melting.
    bool done = true;
    if (water) water->SetActive(true);
    if (waterSprite) {
        glm::vec2 size = waterSprite->size();
        size.x += kGrowthPerFrame;
        waterSprite->SetSize(size);
        // With a designed width of 1, the fifteenth step reaches about 1.05 and ends the melt.
        done = size.x >= waterSize;
    }
    if (!done) return;
    tanbang = false;
    if (auto* c = gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    gameObject().SetActive(false);
}

}  // namespace game
