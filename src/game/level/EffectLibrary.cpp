/*
 * Describes the visual effects as lists of particle layers and turns them into prefabs. A builder
 * per effect family starts from Still or Spray settings and adjusts motion, colour and drawing
 * order. Layers picks the builder for a kind, MakeEffectPrefab keeps its result for creating one
 * emitter child per layer, and Duration works out the running time from the same layers. Nothing
 * is shared between calls, so the layers are built afresh each time.
 */
#include "game/level/EffectLibrary.h"

#include <algorithm>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

namespace {

using engine::Color;
using engine::ParticleSettings;
using engine::ParticleShape;
using Layer = EffectLibrary::Layer;

// In an eight-digit colour the last pair is the alpha: "#ff4a0000" is a fully transparent
// orange-red, so a layer ending on it fades out without turning grey or black.
Color C(const char* hex) {
    return Color::Hex(hex);
}

// Short names for the two makers. Function pointers carry no default arguments, so a default added
// to Still or Spray would not reach the calls made through these.
constexpr auto Still = &EffectLibrary::Still;
constexpr auto Spray = &EffectLibrary::Spray;

// A dark ring just behind a death's bright ring: the burst's edge on the light backdrops.
ParticleSettings InkRing(Color deep) {
    auto rim = Still(ParticleShape::Ring, 0.3f, 5.4f, 0.55f, deep, deep.WithAlpha(0.0f));
    rim.ringWidth = 0.1f;
    // The rim starts 0.04 s late and lives 0.55 s, so it ends at 0.59 s, a little after the bright
    // ring's 0.5 s of life.
    rim.delay = 0.04f;
    return rim;
}

std::vector<Layer> DeathFire() {
    std::vector<Layer> layers;
    // What stays longest: dark soot that reads on the light worlds, and the bright embers that
    // read on the dark ones.
    auto smoke = Spray(ParticleShape::Glow, 7, 0.3f, 0.9f, 0.5f, 0.8f, 1.0f, 1.5f, C("#5a3a30c8"),
                       C("#4a3634c0"), C("#3a2a2a00"));
    // Held back so that the flash is seen first. With up to 1.5 s of life the smoke reaches 1.62
    // s, beyond the 1.3 s an ember can live.
    smoke.delay = 0.12f;
    smoke.spread = 140.0f;
    // Positive y is up: the smoke drifts upwards, while the sparks further down have negative
    // gravity and fall.
    smoke.gravity = {0.0f, 0.7f};
    smoke.sizeEnd = 1.9f;
    smoke.originRadius = 0.25f;
    // Every spray in this effect has its own seed (11, 12, 13), so that the layers do not share
    // one random sequence.
    smoke.seed = 11;
    layers.push_back({"Smoke", smoke, 0});

    auto flash = Still(ParticleShape::Glow, 1.9f, 1.3f, 0.35f, C("#ffe6a0"), C("#ff4a0000"));
    layers.push_back({"Flash", flash, 1});

    auto ring = Still(ParticleShape::Ring, 0.35f, 6.0f, 0.5f, C("#ffb03a"), C("#ff2a1000"));
    ring.ringWidth = 0.18f;
    layers.push_back({"Ring", ring, 2});
    // Drawing order comes from the last field, not from the place in the list: the rim is pushed
    // fourth but has the highest order, 5.
    layers.push_back({"Rim", InkRing(C("#3a0c06")), 5});

    auto embers = Spray(ParticleShape::Glow, 30, 1.8f, 4.8f, 0.2f, 0.38f, 0.7f, 1.3f, C("#ffe14d"),
                        C("#ff6a10"), C("#d0281800"));
    // The drag brakes the outward burst, after which the upward gravity decides the embers' path.
    embers.drag = 2.6f;
    embers.gravity = {0.0f, 1.4f};
    embers.sizeEnd = 0.25f;
    embers.originRadius = 0.15f;
    embers.seed = 12;
    layers.push_back({"Embers", embers, 3});

    auto sparks = Spray(ParticleShape::Spark, 16, 4.0f, 7.5f, 0.07f, 0.11f, 0.35f, 0.6f,
                        C("#fff6d5"), C("#ffb347"), C("#ff450000"));
    sparks.drag = 3.0f;
    sparks.gravity = {0.0f, -5.0f};
    // No fade-in: some sparks live only 0.35 s, and a slow start would use up much of that.
    sparks.fadeIn = 0.0f;
    sparks.seed = 13;
    layers.push_back({"Sparks", sparks, 4});
    return layers;
}

// Follows the layer plan of DeathFire in cold colours. Flash and ring have the same sizes and
// lives, so the two deaths read as a pair; the debris differs, with shards that fall where the
// embers rise.
std::vector<Layer> DeathIce() {
    std::vector<Layer> layers;
    // What stays longest: a deep blue mist that reads on the light worlds, and the white
    // shards that read on the dark ones.
    auto mist = Spray(ParticleShape::Glow, 7, 0.2f, 0.7f, 0.5f, 0.8f, 1.0f, 1.5f, C("#2f5f94c8"),
                      C("#3a6aa0c0"), C("#5a8cc000"));
    mist.delay = 0.1f;
    mist.sizeEnd = 1.8f;
    mist.originRadius = 0.3f;
    mist.gravity = {0.0f, -0.2f};
    mist.seed = 21;
    layers.push_back({"Mist", mist, 0});

    auto flash = Still(ParticleShape::Glow, 1.9f, 1.3f, 0.35f, C("#ffffff"), C("#7fd4ff00"));
    layers.push_back({"Flash", flash, 1});

    auto ring = Still(ParticleShape::Ring, 0.35f, 6.0f, 0.5f, C("#d6f4ff"), C("#4aa8ff00"));
    ring.ringWidth = 0.18f;
    layers.push_back({"Ring", ring, 2});
    layers.push_back({"Rim", InkRing(C("#06203e")), 5});

    auto shards = Spray(ParticleShape::Square, 18, 2.4f, 5.2f, 0.12f, 0.24f, 0.8f, 1.3f,
                        C("#f2fdff"), C("#8fd8ff"), C("#3b8fe800"));
    shards.drag = 1.2f;
    shards.gravity = {0.0f, -6.5f};
    // The range is symmetric about zero, so shards turn in both directions.
    shards.spinMin = -420.0f;
    shards.spinMax = 420.0f;
    shards.sizeEnd = 0.6f;
    shards.fadeIn = 0.0f;
    shards.seed = 22;
    layers.push_back({"Shards", shards, 3});

    auto stars = Spray(ParticleShape::Star, 10, 1.0f, 2.6f, 0.14f, 0.24f, 0.6f, 1.1f, C("#ffffff"),
                       C("#dff6ff"), C("#9fe6ff00"));
    stars.drag = 3.0f;
    stars.spinMin = -180.0f;
    stars.spinMax = 180.0f;
    stars.originRadius = 0.3f;
    stars.seed = 23;
    layers.push_back({"Stars", stars, 4});
    return layers;
}

// One builder serves both characters. The flag chooses only colours and seeds; sizes, speeds and
// timing are shared, so a change to those alters both revives.
std::vector<Layer> Revive(bool fire) {
    std::vector<Layer> layers;
    auto glow = Still(ParticleShape::Glow, 1.3f, 1.9f, 0.7f, fire ? C("#fff0a0b0") : C("#e6f8ffb0"),
                      fire ? C("#ff8c0000") : C("#4aa8ff00"));
    glow.fadeIn = 0.15f;
    layers.push_back({"Glow", glow, 0});

    // Unlike the rings of the deaths and swaps, this one starts large and closes in on the
    // character.
    auto ring = Still(ParticleShape::Ring, 1.8f, 0.15f, 0.45f, fire ? C("#ffe08a") : C("#e8fbff"),
                      fire ? C("#ff9f1c00") : C("#7fd4ff00"));
    ring.ringWidth = 0.12f;
    ring.fadeIn = 0.2f;
    layers.push_back({"Ring", ring, 1});

    auto stars = Spray(ParticleShape::Star, 18, 2.8f, 4.6f, 0.2f, 0.34f, 0.9f, 1.4f,
                       fire ? C("#ffe066") : C("#ffffff"), fire ? C("#ff9f1c") : C("#9fe6ff"),
                       fire ? C("#ff4d0000") : C("#3b8fe800"));
    // Emitting over 0.4 s makes a fountain instead of a single burst. Together with the longest
    // life of 1.4 s that is 1.8 s, which leaves little room below the 2 s a revive burst is kept
    // out.
    stars.emitDuration = 0.4f;
    stars.direction = 90.0f;
    stars.spread = 70.0f;
    stars.drag = 1.1f;
    // The stars start upwards (direction 90) and this pull bends them back down.
    stars.gravity = {0.0f, -2.6f};
    stars.spinMin = 90.0f;
    stars.spinMax = 300.0f;
    stars.sizeEnd = 0.35f;
    stars.origin = {0.0f, -0.2f};
    stars.seed = fire ? 31 : 41;
    layers.push_back({"Stars", stars, 2});

    auto sparkles = Spray(ParticleShape::Glow, 26, 0.6f, 1.6f, 0.1f, 0.18f, 0.5f, 1.0f,
                          fire ? C("#fffbe6") : C("#ffffff"), fire ? C("#ffd23f") : C("#bdefff"),
                          fire ? C("#ff7a1a00") : C("#7fd4ff00"));
    sparkles.emitDuration = 0.6f;
    sparkles.originRadius = 0.65f;
    sparkles.direction = 90.0f;
    sparkles.spread = 60.0f;
    sparkles.seed = fire ? 32 : 42;
    layers.push_back({"Sparkles", sparkles, 3});
    return layers;
}

// Shared by both swap flashes: the flag sets a strong tone and a lighter one, and most layers
// below are coloured from these two.
std::vector<Layer> Swap(bool red) {
    std::vector<Layer> layers;
    Color tone = red ? C("#ff3420") : C("#1e90ff");
    Color light = red ? C("#ff8a5c") : C("#7cc8ff");
    auto flash = Still(ParticleShape::Glow, 2.2f, 0.5f, 0.3f, red ? C("#ffb08ae0") : C("#a8dcffe0"),
                       tone.WithAlpha(0.0f));
    layers.push_back({"Flash", flash, 0});

    auto ring = Still(ParticleShape::Ring, 0.25f, 9.0f, 0.45f, tone, tone.WithAlpha(0.0f));
    ring.ringWidth = 0.22f;
    layers.push_back({"Ring", ring, 1});

    auto ring2 = Still(ParticleShape::Ring, 0.25f, 6.5f, 0.45f, light, tone.WithAlpha(0.0f));
    ring2.ringWidth = 0.1f;
    // The second ring trails the first by 0.1 s and, with 0.45 s of life, is over at 0.55 s.
    ring2.delay = 0.1f;
    layers.push_back({"Ring2", ring2, 2});

    auto sparks = Spray(ParticleShape::Spark, 16, 3.0f, 5.5f, 0.07f, 0.1f, 0.3f, 0.5f, C("#fff2ea"),
                        light, tone.WithAlpha(0.0f));
    sparks.drag = 4.0f;
    sparks.fadeIn = 0.0f;
    sparks.seed = red ? 51 : 61;
    layers.push_back({"Sparks", sparks, 3});

    auto motes = Spray(ParticleShape::Glow, 12, 0.6f, 1.5f, 0.12f, 0.22f, 0.5f, 0.8f, light, tone,
                       tone.WithAlpha(0.0f));
    motes.direction = 90.0f;
    motes.spread = 90.0f;
    motes.originRadius = 0.45f;
    // Emission of 0.15 s and a life of up to 0.8 s make 0.95 s. GameManager::Swap takes the flash
    // back after 1 s, so a longer life here would be cut off.
    motes.emitDuration = 0.15f;
    motes.sizeEnd = 0.3f;
    motes.seed = red ? 52 : 62;
    layers.push_back({"Motes", motes, 4});
    return layers;
}

// A local size of 1.5 shows as 0.375 world units. The longest puff lives 0.38 s, just inside the
// 0.4 s the dust is kept out.
std::vector<Layer> Dust() {
    // Shown at scale 0.25: local sizes are four times the world sizes.
    auto puffs = Spray(ParticleShape::Glow, 7, 2.5f, 5.5f, 0.9f, 1.5f, 0.3f, 0.38f, C("#eadfc8f0"),
                       C("#cdbd9ee0"), C("#b3a58800"));
    puffs.direction = 150.0f;  // backwards (-x) and up; a mirrored character mirrors it
    puffs.spread = 70.0f;
    puffs.drag = 4.0f;
    puffs.gravity = {0.0f, 1.5f};
    puffs.sizeEnd = 2.0f;
    puffs.originRadius = 0.2f;
    puffs.origin = {0.0f, 0.3f};
    puffs.fadeIn = 0.15f;
    puffs.seed = 71;
    return {{"Puffs", puffs, 0}};
}

// Chunks and pebbles get a strong downward pull so that they drop like debris, while the dust is
// given no gravity here and hangs behind them at the lowest drawing order.
std::vector<Layer> RockBreak() {
    std::vector<Layer> layers;
    auto dust = Spray(ParticleShape::Glow, 8, 0.4f, 1.2f, 0.6f, 1.0f, 0.8f, 1.2f, C("#b5a89390"),
                      C("#9c907d80"), C("#8a7f7300"));
    dust.sizeEnd = 1.7f;
    dust.originRadius = 0.3f;
    dust.direction = 90.0f;
    dust.spread = 180.0f;
    dust.seed = 81;
    layers.push_back({"Dust", dust, 0});

    auto chunks = Spray(ParticleShape::Square, 12, 2.0f, 4.6f, 0.16f, 0.3f, 0.8f, 1.2f,
                        C("#b3a593"), C("#857a6c"), C("#6a615580"));
    // The chunks' end colour keeps alpha 80 hex, about half, so they do not fade to nothing as the
    // dust does.
    chunks.direction = 90.0f;
    chunks.spread = 150.0f;
    chunks.gravity = {0.0f, -9.81f};
    chunks.spinMin = -400.0f;
    chunks.spinMax = 400.0f;
    chunks.sizeEnd = 0.4f;
    chunks.fadeIn = 0.0f;
    chunks.seed = 82;
    layers.push_back({"Chunks", chunks, 1});

    auto pebbles = Spray(ParticleShape::Circle, 14, 2.5f, 5.5f, 0.05f, 0.09f, 0.5f, 0.9f,
                         C("#c2b6a5"), C("#8f8576"), C("#7a706380"));
    pebbles.direction = 90.0f;
    pebbles.spread = 170.0f;
    pebbles.gravity = {0.0f, -9.81f};
    pebbles.fadeIn = 0.0f;
    pebbles.seed = 83;
    layers.push_back({"Pebbles", pebbles, 2});
    return layers;
}

}  // namespace

// Equal minimum and maximum values leave no randomness in speed, size, life or start colour, so
// the single particle looks the same on every replay.
ParticleSettings EffectLibrary::Still(ParticleShape shape, float size, float sizeEnd, float life,
                                      Color from, Color to) {
    ParticleSettings s;
    s.shape = shape;
    s.count = 1;
    s.speedMin = s.speedMax = 0.0f;
    s.sizeMin = s.sizeMax = size;
    s.sizeEnd = sizeEnd;
    s.lifetimeMin = s.lifetimeMax = life;
    s.colorA = s.colorB = from;
    s.colorEnd = to;
    // Shows at full strength at once. Revive sets its own fade-in on the returned settings for its
    // glow and ring.
    s.fadeIn = 0.0f;
    return s;
}

// Sets only what every spray needs. Delay, drag, gravity, direction, spin and seed keep the
// ParticleSettings defaults until the caller changes them on the returned copy.
ParticleSettings EffectLibrary::Spray(ParticleShape shape, int count, float speedMin,
                                      float speedMax, float sizeMin, float sizeMax, float lifeMin,
                                      float lifeMax, Color a, Color b, Color end) {
    ParticleSettings s;
    s.shape = shape;
    s.count = count;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.sizeMin = sizeMin;
    s.sizeMax = sizeMax;
    s.lifetimeMin = lifeMin;
    s.lifetimeMax = lifeMax;
    s.colorA = a;
    s.colorB = b;
    s.colorEnd = end;
    return s;
}

std::vector<Layer> EffectLibrary::Layers(EffectKind kind) {
    switch (kind) {
        case EffectKind::DeadFireVFX:
            return DeathFire();
        case EffectKind::DeadIceVFX:
            return DeathIce();
        case EffectKind::StarReviveFireVFX:
            return Revive(true);
        case EffectKind::StarReviveIceVFX:
            return Revive(false);
        case EffectKind::ChangeCharacterVFXRed:
            return Swap(true);
        case EffectKind::ChangeCharacterVFXBlue:
            return Swap(false);
        case EffectKind::SmokeRuns:
            return Dust();
        case EffectKind::RockFallBreak:
            return RockBreak();
    }
    // Reached only by a number outside the enum, such as 8: the prefab then builds no children and
    // Duration gives 0.
    return {};
}

engine::Prefab EffectLibrary::MakeEffectPrefab(EffectKind kind) {
    engine::Prefab prefab;
    prefab.name = std::string(EffectKindName(kind));
    std::vector<Layer> layers = Layers(kind);
    // The layers are captured by value because the build function outlives this call; a reference
    // to the local list would dangle. The layer names are string literals, so their pointers stay
    // valid.
    prefab.build = [layers](engine::GameObject& root) {
        for (const Layer& layer : layers) {
            engine::GameObject& child = root.world().CreateObject(layer.name, &root.transform());
            // Centred on the root, so that placing the root places the whole effect.
            child.transform().SetLocalPosition({0.0f, 0.0f});
            auto& emitter = child.AddComponent<engine::ParticleEmitter>();
            emitter.settings = layer.settings;
            emitter.SetSortingLayer("Effects");
            emitter.SetOrderInLayer(layer.orderInLayer);
        }
    };
    return prefab;
}

float EffectLibrary::Duration(EffectKind kind) {
    float longest = 0.0f;
    for (const Layer& layer : Layers(kind)) {
        const auto& s = layer.settings;
        // Layers run side by side, so the longest one counts and not their sum. Each is measured
        // to the end of its last possible particle: start delay, then emission, then the longest
        // life.
        longest = std::max(longest, s.delay + s.emitDuration + s.lifetimeMax);
    }
    return longest;
}

}  // namespace game
