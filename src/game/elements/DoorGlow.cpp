/*
 * Eases a door's light level toward a target and draws it as translucent discs and a box. Update
 * finds the character by its tag, reads its key and the door's open state and moves the level;
 * Draw rebuilds the picture from that level and the world time, so the pulse needs no stored
 * state.
 */
#include "game/elements/DoorGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterController.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/ExitDoor.h"
#include "game/ui/Theme.h"

namespace game {

using engine::Color;

void DoorGlow::Update() {
    // The search repeats on each update until it succeeds, so the door may exist before its
    // character.
    if (!character_) {
        if (engine::GameObject* c = gameObject().world().FindWithTag(fire ? "Player" : "PlayerIce"))
            character_ = c;
    }
    const CharacterController* who =
        character_ ? CharacterController::Of(*character_.get()) : nullptr;
    const bool open = door && door->isOpen;
    lit_ = open || (who && who->hasKey);
    const float target = open ? kOpenLevel : lit_ ? 1.0f : 0.0f;
    const float step = kRise * engine::Time::deltaTime();
    // The min and max land the level exactly on its target. From dark to open, 1.6 levels at 4 per
    // second take 0.4 seconds.
    level = level < target ? std::min(target, level + step) : std::max(target, level - step);
}

void DoorGlow::Build(double time, VertexArt& out) const {
    out.Clear();
    if (level <= 0.0f) return;
    const Color tone = fire ? ui::kTheme.fire : ui::kTheme.ice;
    const Color light = Color::Lerp(tone, Color::White(), 0.55f);
    // Swings between 0.7 and 1.0; wrapping the time before the cast to float keeps the sine smooth
    // in a long session.
    const float pulse =
        0.85f + 0.15f * std::sin(static_cast<float>(std::fmod(time, 3600.0)) * 3.0f);
    const float a = std::min(1.0f, level) * pulse;
    // The halo around the door and a brighter one around its crest.
    out.Disc({0.0f, kDoorHeight * 0.55f}, {kDoorWidth * 0.95f, kDoorHeight * 0.75f}, 24,
             tone.WithAlpha(0.32f * a), tone.WithAlpha(0.0f));
    out.Disc({0.0f, kDoorHeight + 0.06f}, {0.36f, 0.36f}, 16, light.WithAlpha(0.7f * a),
             tone.WithAlpha(0.0f));
    // Open: light spills out of the doorway, brightest at the floor.
    const float spill = std::clamp(level - 1.0f, 0.0f, kOpenLevel - 1.0f) / (kOpenLevel - 1.0f);
    // Spill is 0 up to level 1 and 1 at kOpenLevel: level 1.3 gives 0.3 / 0.6 = 0.5.
    if (spill > 0.0f) {
        const float hw = kDoorWidth * 0.36f, top = kDoorHeight * 0.9f;
        out.Box({-hw, 0.12f}, {hw, top}, light.WithAlpha(0.75f * spill),
                tone.WithAlpha(0.25f * spill));
        out.Disc({0.0f, 0.1f}, {kDoorWidth * 0.9f, 0.22f}, 16, light.WithAlpha(0.6f * spill),
                 tone.WithAlpha(0.0f));
    }
}

engine::Bounds DoorGlow::worldBounds() const {
    return LocalToWorld(engine::Bounds{{-kDoorWidth, -0.3f}, {kDoorWidth, kDoorHeight * 1.35f}});
}

void DoorGlow::Draw(engine::RenderContext& ctx) {
    if (ctx.backend->headless()) return;
    Build(gameObject().world().time().time, art_);
    art_.Draw(ctx, transform().localToWorld(), color());
}

}  // namespace game
