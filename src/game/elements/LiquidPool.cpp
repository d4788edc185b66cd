/*
 * Turns a pool's kind, size and the world clock into coloured shapes, and plays particle bursts
 * where something crosses the pool's trigger. Each Draw rebuilds the whole picture through Build,
 * which keeps no state between frames: SurfaceAt gives the wave height, and hashes of an index
 * place the details. Splashes work apart from the drawing: AddTo sets up the emitters once, then
 * the trigger callbacks move and play them. Both halves place things in the pool's local units,
 * with the origin at its centre and the rest surface near half the height.
 */
#include "game/elements/LiquidPool.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/level/EffectLibrary.h"

namespace game {
namespace {

using engine::Color;

constexpr float kTau = 6.2831853f;
constexpr float kColumnWidth = 0.2f;  // world units per wave column
constexpr int kMaxColumns = 160;
constexpr float kCrest = 0.05f;       // the highlight line's thickness
constexpr float kGlowHeight = 0.45f;  // lava's light band above its surface

// Takes a double so that a long-running clock loses its whole part before narrowing to float.
// Using floor rather than truncation keeps negative input in the same range: -0.25 gives 0.75.
float Fract(double v) {
    return static_cast<float>(v - std::floor(v));
}

// 0 most of the time, rising to 1 for a short moment once per cycle: a twinkle.
float Twinkle(double time, float rate, float phase, float sharpness) {
    const float s = std::sin(static_cast<float>(time) * rate + phase * kTau);
    // The clamp keeps the negative half of the sine out of pow, which would return NaN for a
    // fractional exponent. A higher sharpness narrows the flash: a sine of 0.5 gives 0.125 at
    // sharpness 3 but about 0.016 at 6.
    return std::pow(std::max(0.0f, s), sharpness);
}

// Rounds up so that columns stay no wider than kColumnWidth: a width of 3.1 gives 16. Past 32
// units the cap holds and the columns widen instead.
int Columns(float width) {
    return std::clamp(static_cast<int>(std::ceil(width / kColumnWidth)), 2, kMaxColumns);
}

// How many of a detail (glints, bubbles, sparkles) a pool of that width gets.
int Count(float width, float every) {
    return std::clamp(static_cast<int>(width / every), 1, 24);
}

// Splits the width into n equal slots and places item j in the middle half of its own, so
// neighbours don't bunch up. With width 4 and n 4, item 0 lands between -1.75 and -1.25. The place
// comes from j and seed alone, because it is worked out again on every frame.
float SlotX(int j, int n, float width, int seed) {
    const float slot = width / static_cast<float>(n);
    return -width * 0.5f + slot * (static_cast<float>(j) + 0.25f + 0.5f * Hash01(j, seed));
}

}  // namespace

// The result never rises above the rectangle's top edge: waves move between top - 2a and top, snow
// between top - bump and top. worldBounds relies on this.
float LiquidRenderer::SurfaceAt(float x, double time) const {
    const LiquidLook& look = LiquidOf(kind);
    const float top = size.y * 0.5f;
    if (kind == LiquidKind::Snow) {
        // Still mounds, never waves.
        const float bump = std::min(0.06f, size.y * 0.25f);
        return top - bump * 0.5f + bump * 0.5f * std::sin(x * 2.3f + 0.7f);
    }
    const float k = kTau / look.wavelength;
    // Wrapped each hour while still a double, since a large float is too coarse for smooth motion.
    const float t = static_cast<float>(std::fmod(time, 3600.0));
    // Pools lower than half a unit get smaller waves in proportion: a height of 0.25 halves the
    // amplitude.
    const float a = look.amplitude * std::min(1.0f, size.y * 2.0f);
    // Two sines of different length travel in opposite directions, so the crest keeps changing
    // shape instead of sliding along as one fixed wave. Their weights add up to 1, which bounds
    // the sum to a.
    return top - a +
           a * (0.6f * std::sin(k * (x - look.speed * t)) +
                0.4f * std::sin(k * 1.6f * (x + 0.6f * look.speed * t) + 1.3f));
}

void LiquidRenderer::Build(double time, VertexArt& out) const {
    // Clearing comes before the size test, so a pool without area ends up with an empty picture
    // and not the previous one.
    out.Clear();
    const LiquidLook& look = LiquidOf(kind);
    const float w = size.x, bottom = -size.y * 0.5f;
    // Written as a negated test so that a NaN size is turned away too.
    if (!(w > 0.0f && size.y > 0.0f)) return;
    const int n = Columns(w);
    const float step = w / static_cast<float>(n);
    const float crest = std::min(kCrest, size.y * 0.3f);

    // The body's depth gradient, the crest line and (lava) the glow over the surface.
    float x0 = -w * 0.5f, y0 = SurfaceAt(x0, time);
    // Each column hands its right edge on as the next one's left edge, so neighbours share exact
    // corners and no gap opens between them.
    for (int i = 1; i <= n; i++) {
        const float x1 = -w * 0.5f + step * static_cast<float>(i);
        const float y1 = SurfaceAt(x1, time);
        out.Quad({x0, bottom}, {x1, bottom}, {x1, y1}, {x0, y0}, look.deep, look.deep, look.surface,
                 look.surface);
        out.Quad({x0, y0 - crest}, {x1, y1 - crest}, {x1, y1}, {x0, y0}, look.crest.WithAlpha(0.0f),
                 look.crest.WithAlpha(0.0f), look.crest, look.crest);
        // worldBounds tests the same glow value to reserve kGlowHeight, so the two must change
        // together.
        if (look.glow > 0.0f) {
            const Color glow = look.surface.WithAlpha(look.glow * 0.35f);
            const Color gone = look.surface.WithAlpha(0.0f);
            out.Quad({x0, y0}, {x1, y1}, {x1, y1 + kGlowHeight}, {x0, y0 + kGlowHeight}, glow, glow,
                     gone, gone);
        }
        x0 = x1;
        y0 = y1;
    }

    switch (kind) {
        case LiquidKind::Water: {
            // A ripple line inside the water drifting against the waves, and glints that flash
            // on the surface.
            const float depth = size.y * 0.45f;
            const Color ripple = look.crest.WithAlpha(0.28f);
            for (int i = 0; i < n; i++) {
                const float xa = -w * 0.5f + step * static_cast<float>(i), xb = xa + step;
                const float t = static_cast<float>(std::fmod(time, 3600.0));
                // Sampling the surface at a mirrored x makes this line run against the waves. The
                // 0.8 stretches it and the 0.7 slows its clock, so it moves at 0.7 / 0.8, about
                // 0.88 of the wave speed.
                const float ya = SurfaceAt(-xa * 0.8f, t * 0.7) - depth,
                            yb = SurfaceAt(-xb * 0.8f, t * 0.7) - depth;
                out.Quad({xa, ya - 0.025f}, {xb, yb - 0.025f}, {xb, yb}, {xa, ya}, ripple, ripple,
                         ripple, ripple);
            }
            const int glints = Count(w, 0.9f);
            for (int j = 0; j < glints; j++) {
                const float a = Twinkle(time, 2.4f + Hash01(j, 5), Hash01(j, 6), 3.0f);
                // Twinkle is zero for at least half of each cycle, so this saves building shapes
                // nobody could see.
                if (a <= 0.01f) continue;
                const float x = SlotX(j, glints, w, 7);
                const float y = SurfaceAt(x, time) - crest * 1.5f;
                out.Box({x - 0.1f, y - 0.02f}, {x + 0.1f, y + 0.02f},
                        look.detail.WithAlpha(a * 0.9f));
                out.Sparkle({x + 0.05f, y + crest}, 0.16f * a, look.detail.WithAlpha(a));
            }
            break;
        }
        case LiquidKind::Lava: {
            // Dark crust drifting slowly, and bubbles that rise, swell and pop at the surface.
            const int crusts = Count(w, 1.6f);
            for (int j = 0; j < crusts; j++) {
                // One crossing from the left edge to the right takes 20 seconds, then the crust
                // starts again at the left. The hash staggers the crusts.
                const float drift = Fract(time * 0.05 + Hash01(j, 11));
                const float x = -w * 0.5f + w * drift;
                const float y = bottom + size.y * (0.3f + 0.3f * Hash01(j, 12));
                out.Disc({x, y}, {0.22f, 0.05f}, 8, look.deep.WithAlpha(0.55f),
                         look.deep.WithAlpha(0.0f));
            }
            const int bubbles = Count(w, 1.0f);
            for (int j = 0; j < bubbles; j++) {
                const float period = 1.4f + 1.2f * Hash01(j, 13);
                const float t = Fract(time / period + Hash01(j, 14));
                const float x = SlotX(j, bubbles, w, 15);
                const float surface = SurfaceAt(x, time);
                const float r = 0.03f + 0.06f * t;
                // Climbs from resting on the bottom to touching the surface from below. The factor
                // 1.15 ends the climb at t of about 0.87, so the bubble stays at the surface while
                // it finishes fading.
                const float y =
                    bottom + r + (surface - bottom - 2.0f * r) * std::min(1.0f, t * 1.15f);
                // Full strength up to t = 0.85, then down to nothing at 1, which hides the jump
                // back to the bottom. At t = 0.925 it is half faded.
                const float fade = t > 0.85f ? (1.0f - t) / 0.15f : 1.0f;
                out.Disc({x, y}, {r, r}, 10, look.detail.WithAlpha(fade),
                         look.crest.WithAlpha(fade * 0.6f));
            }
            break;
        }
        case LiquidKind::Tar: {
            // A slow sheen gliding along the surface and a rare heavy bubble.
            const int sheens = Count(w, 3.0f);
            for (int j = 0; j < sheens; j++) {
                const float x = -w * 0.5f + w * Fract(time * 0.06 + Hash01(j, 21));
                const float half = std::min(0.6f, w * 0.2f);
                const float y = SurfaceAt(x, time) - crest;
                const float y2 = y - std::min(0.14f, size.y * 0.35f);
                const Color on = look.detail.WithAlpha(0.35f), off = look.detail.WithAlpha(0.0f);
                // Cuts the sheen at the pool's sides, as its centre travels right up to both
                // edges.
                const float xl = std::max(-w * 0.5f, x - half), xr = std::min(w * 0.5f, x + half);
                // Two quads meet at x, each with a single bright corner there, so the light fades
                // to both sides and downwards.
                out.Quad({xl, y2}, {x, y2}, {x, y}, {xl, y}, off, off, on, off);
                out.Quad({x, y2}, {xr, y2}, {xr, y}, {x, y}, off, off, off, on);
            }
            const int bubbles = Count(w, 2.5f);
            for (int j = 0; j < bubbles; j++) {
                const float t = Fract(time / (3.5 + Hash01(j, 22)) + Hash01(j, 23));
                const float x = SlotX(j, bubbles, w, 24);
                const float r = 0.05f + 0.05f * t;
                const float y = SurfaceAt(x, time) - r * 0.4f;
                // Zero at both ends of the cycle, so the bubble's radius can snap back from 0.1 to
                // 0.05 unseen.
                const float a = std::sin(t * 3.14159f) * 0.7f;
                out.Disc({x, y}, {r, r * 0.8f}, 10, look.surface.WithAlpha(a),
                         look.crest.WithAlpha(a));
            }
            break;
        }
        case LiquidKind::Snow: {
            // An icy rim under the white top, and sparkles that come and go.
            const Color rim = look.detail.WithAlpha(0.55f);
            const float rimY = std::min(0.08f, size.y * 0.3f);
            for (int i = 0; i < n; i++) {
                const float xa = -w * 0.5f + step * static_cast<float>(i), xb = xa + step;
                const float ya = SurfaceAt(xa, time) - crest, yb = SurfaceAt(xb, time) - crest;
                out.Quad({xa, ya - rimY}, {xb, yb - rimY}, {xb, yb}, {xa, ya}, rim.WithAlpha(0.0f),
                         rim.WithAlpha(0.0f), rim, rim);
            }
            const int sparkles = Count(w, 0.6f);
            for (int j = 0; j < sparkles; j++) {
                const float a = Twinkle(time, 1.6f + Hash01(j, 31), Hash01(j, 32), 6.0f);
                if (a <= 0.01f) continue;
                const float x = SlotX(j, sparkles, w, 33);
                // Scatters the sparkles from the surface down to half the pool's height below it.
                const float y = SurfaceAt(x, time) - size.y * 0.5f * Hash01(j, 34);
                out.Sparkle({x, y}, 0.22f * a, look.detail.WithAlpha(a));
                out.Disc({x, y}, {0.025f, 0.025f}, 6, Color::White().WithAlpha(a),
                         Color::White().WithAlpha(0.0f));
            }
            break;
        }
    }
}

engine::Bounds LiquidRenderer::worldBounds() const {
    // The room above the rectangle covers what reaches over the surface: the glow, or else
    // sparkles and tar bubbles. A lava pool of height 1 spans -0.5 to 0.95 locally.
    const float above = LiquidOf(kind).glow > 0.0f ? kGlowHeight : 0.2f;
    return LocalToWorld(
        engine::Bounds{{-size.x * 0.5f, -size.y * 0.5f}, {size.x * 0.5f, size.y * 0.5f + above}});
}

void LiquidRenderer::Draw(engine::RenderContext& ctx) {
    // Without a display no shapes are built at all, so art_ stays as it was.
    if (ctx.backend->headless()) return;
    Build(gameObject().world().time().time, art_);
    art_.Draw(ctx, transform().localToWorld(), color());
}

// --- splashes ---------------------------------------------------------------------------

PoolSplash& PoolSplash::AddTo(engine::GameObject& pool, LiquidKind kind, glm::vec2 size) {
    const LiquidLook& look = LiquidOf(kind);
    // Emitters are children of the pool, which lets SplashAt place them with local positions. They
    // must wait for Play, hence playOnEnable off; Clear follows because the flag is set only after
    // the component was added.
    auto emitter = [&](const char* name) -> engine::ParticleEmitter& {
        engine::GameObject& o = pool.world().CreateObject(name, &pool.transform());
        o.transform().SetLocalPosition({0.0f, size.y * 0.5f});
        auto& e = o.AddComponent<engine::ParticleEmitter>();
        e.playOnEnable = false;
        e.Clear();
        e.SetSortingLayer("Effects");
        return e;
    };
    engine::ParticleEmitter& drops = emitter("Splash");
    const bool snow = kind == LiquidKind::Snow, tar = kind == LiquidKind::Tar;
    engine::ParticleSettings& s = drops.settings;
    // Assigning the preset replaces the whole settings struct, so the adjustments below have to
    // come after it.
    s = EffectLibrary::Spray(snow ? engine::ParticleShape::Glow : engine::ParticleShape::Circle,
                             snow ? 8 : 12, tar ? 1.2f : 1.8f, tar ? 2.4f : 3.6f,
                             snow ? 0.14f : 0.07f, snow ? 0.26f : 0.14f, 0.35f, 0.6f, look.crest,
                             look.surface, look.surface.WithAlpha(0.0f));
    s.direction = 90.0f;
    s.spread = 80.0f;
    s.gravity = {0.0f, snow ? -2.0f : -9.0f};
    s.sizeEnd = 0.5f;
    s.fadeIn = 0.0f;
    s.originRadius = 0.12f;
    s.seed = 90 + static_cast<int>(kind);

    auto& splash = pool.AddComponent<PoolSplash>();
    splash.size = size;
    splash.splash = &drops;
    splash.water = kind == LiquidKind::Water;
    // Other liquids leave steam unset, and SplashAt checks for that before using it.
    if (splash.water) {
        engine::ParticleEmitter& puff = emitter("Steam");
        engine::ParticleSettings& st = puff.settings;
        st = EffectLibrary::Spray(engine::ParticleShape::Glow, 12, 0.5f, 1.3f, 0.45f, 0.8f, 0.9f,
                                  1.4f, Color::Bytes(246, 250, 255, 210),
                                  Color::Bytes(214, 226, 240, 190), Color::Bytes(230, 236, 246, 0));
        st.emitDuration = 0.35f;
        st.direction = 90.0f;
        st.spread = 50.0f;
        st.gravity = {0.0f, 0.9f};
        st.sizeEnd = 2.2f;
        st.originRadius = 0.2f;
        st.seed = 97;
        splash.steam = &puff;
    }
    return splash;
}

void PoolSplash::SplashAt(const engine::Collider2D& other, bool entering) {
    const engine::GameObject& who = other.gameObject();
    const bool fire = who.CompareTag("Player");
    // Anything without one of these three tags passes through without a splash.
    if (!fire && !who.CompareTag("PlayerIce") && !who.CompareTag("box")) return;
    // Something entering from the side can have its centre beyond the pool, so the offset is held
    // to the edge: with the pool at 10, width 4 and the visitor at 13, the offset 3 becomes 2. The
    // world offset serves as a local x, which presumes a pool that is neither rotated nor scaled.
    const float x = std::clamp(who.transform().position().x - transform().position().x,
                               -size.x * 0.5f, size.x * 0.5f);
    if (engine::ParticleEmitter* drops = splash.get()) {
        // The emitter is moved before Play so the burst starts at the crossing point. Each pool
        // has one such emitter, shared by all its visitors.
        drops->transform().SetLocalPosition({x, size.y * 0.5f});
        drops->Play();
        splashes++;
    }
    if (entering && fire && water)
        if (engine::ParticleEmitter* puff = steam.get()) {
            puff->transform().SetLocalPosition({x, size.y * 0.5f});
            puff->Play();
        }
}

void PoolSplash::OnTriggerEnter2D(engine::Collider2D& other) {
    SplashAt(other, true);
}

void PoolSplash::OnTriggerExit2D(engine::Collider2D& other) {
    SplashAt(other, false);
}

}  // namespace game
