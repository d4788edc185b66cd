/*
 * Draws a repeating pattern, rebuilt from scratch for each draw, and animates it by shifting that
 * pattern. Each frame the scroller writes a fraction into the strip's offset, and the strip turns
 * it into a distance inside one tile the next time it is drawn. The two share only that offset,
 * which the scroller borrows: it saves the value at start and puts it back when disabled.
 */
#include "game/elements/OffsetScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/level/WorldTheme.h"

namespace game {

using engine::Color;

void ScrollingStrip::Build(VertexArt& out) const {
    out.Clear();
    const glm::vec2 h = size * 0.5f;
    // Only the fraction of the offset counts, and floor keeps it in 0..1 for negative offsets too:
    // -0.25 with a tile of 2 gives a shift of 1.5.
    const float shift = (offset.x - std::floor(offset.x)) * tile;
    if (look == Look::Conveyor) {
        // A dark belt, lit along its top, with chevrons running along it.
        out.Box(-h, h, Color::Bytes(46, 40, 52), Color::Bytes(92, 84, 100));
        out.Box({-h.x, h.y - 0.06f}, h, Color::Bytes(150, 140, 160));
        const float cy = 0.0f, ch = h.y * 0.55f, cw = std::min(tile * 0.3f, h.y);
        // Starts a tile before the left edge so that a chevron sliding in is already there, cut at
        // the edge. With size.x 4, tile 1 and shift 0.9 the first x is -2.1, drawn from -2. The
        // tile must be above zero for x to advance.
        for (float x = -h.x - tile + shift; x < h.x; x += tile) {
            const float x0 = std::max(x, -h.x), x1 = std::min(x + cw, h.x);
            if (x1 <= x0) continue;
            const Color c = Color::Bytes(230, 190, 70);
            out.Triangle({x0, cy - ch}, {x1, cy}, {x0, cy + ch}, c);
        }
        return;
    }
    // Streaks along y: down for a lava fall, up for an updraft.
    const bool lava = look == Look::LavaFall;
    const LiquidLook& liquid = LiquidOf(LiquidKind::Lava);
    const Color top = lava ? liquid.surface : Color::White().WithAlpha(0.05f);
    const Color bottom = lava ? liquid.deep : Color::White().WithAlpha(0.22f);
    out.Box(-h, h, bottom, top);
    const float dir = lava ? -1.0f : 1.0f;
    // At least one lane, so a narrow strip still shows a streak and the division by lanes below
    // holds. A width of 1.5 gives 4 lanes, 0.375 apart.
    const int lanes = std::max(1, static_cast<int>(size.x / 0.35f));
    for (int lane = 0; lane < lanes; ++lane) {
        const float x = -h.x + (lane + 0.5f) * size.x / lanes;
        const float phase = Hash01(lane, 7) * tile;
        const float len = tile * (0.3f + 0.3f * Hash01(lane, 11));
        // The added tile keeps the fmod argument from going negative when lava subtracts the
        // shift: with tile 1, phase 0.2 and shift 0.5 it is 0.7, not -0.3.
        for (float y = -h.y - tile + std::fmod(phase + dir * shift + tile, tile); y < h.y;
             y += tile) {
            const float y0 = std::max(y, -h.y), y1 = std::min(y + len, h.y);
            if (y1 <= y0) continue;
            const Color c = lava ? Color::Lerp(liquid.crest, liquid.detail, Hash01(lane, 3))
                                 : Color::White().WithAlpha(0.45f);
            out.Box({x - 0.03f, y0}, {x + 0.03f, y1}, c);
        }
    }
}

engine::Bounds ScrollingStrip::worldBounds() const {
    return LocalToWorld(engine::Bounds{-size * 0.5f, size * 0.5f});
}

void ScrollingStrip::Draw(engine::RenderContext& ctx) {
    if (ctx.backend->headless()) return;
    Build(art_);
    art_.Draw(ctx, transform().localToWorld(), color());
}

void OffsetScroller::Start() {
    if (!_renderer) _renderer = gameObject().GetComponent<ScrollingStrip>();
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (_renderer) savedOffset = _renderer->offset;
    startedAt_ = engine::Time::time();
    started_ = true;
}

void OffsetScroller::Update() {
    if (!_renderer) return;
    const double t = (engine::Time::time() - startedAt_) * scrollSpeed;
    // Wraps in double before narrowing, so long play does not coarsen the motion. At speed 0.5,
    // three seconds give 1.5, stored as 0.5.
    _renderer->offset = {static_cast<float>(t - std::floor(t)), savedOffset.y};
}

void OffsetScroller::OnDisable() {
    // Without started_, disabling before Start would overwrite the strip's offset with the default
    // savedOffset.
    if (started_ && _renderer) _renderer->offset = savedOffset;
}

}  // namespace game
