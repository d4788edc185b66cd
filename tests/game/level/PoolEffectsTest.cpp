// The game's effects: the particle emitter they are made of, the templates the pool hands out,
// and what they look like drawn offscreen mid-play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/OffscreenScene.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/level/EffectKind.h"
#include "game/level/EffectLibrary.h"
#include "game/level/PoolingManager.h"
#include "game/level/WorldTheme.h"

namespace {

using engine::GameObject;
using engine::ParticleEmitter;
using engine::ParticleShape;
using engine::World;
using game::EffectKind;
using game::EffectLibrary;

constexpr double kFrame = 1.0 / 60.0;

void RunFor(World& world, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame)
        world.Frame(kFrame);
}

ParticleEmitter& MakeEmitter(World& world, engine::ParticleSettings s) {
    auto& e = world.CreateObject("fx").AddComponent<ParticleEmitter>();
    e.settings = s;
    e.Play();  // settings were set after the enable: start over with them
    return e;
}

TEST(ParticleEmitter, BurstStreamAndEndOfLife) {
    World world;
    engine::ParticleSettings burst;
    burst.count = 10;
    burst.lifetimeMin = burst.lifetimeMax = 0.5f;
    ParticleEmitter& b = MakeEmitter(world, burst);
    EXPECT_EQ(b.aliveCount(), 10);  // all at once, before any frame

    engine::ParticleSettings stream = burst;
    stream.emitDuration = 0.5f;
    stream.delay = 0.2f;
    ParticleEmitter& s = MakeEmitter(world, stream);
    EXPECT_EQ(s.aliveCount(), 0);  // waits for its delay
    RunFor(world, 0.3);
    EXPECT_GT(s.emittedCount(), 0);
    EXPECT_LT(s.emittedCount(), 10);
    RunFor(world, 0.5);
    EXPECT_EQ(s.emittedCount(), 10);  // never more than count
    EXPECT_FALSE(b.playing());        // the burst's particles have died
    EXPECT_EQ(b.aliveCount(), 0);
    RunFor(world, 0.6);
    EXPECT_FALSE(s.playing());
}

TEST(ParticleEmitter, MovesByVelocityGravityAndDragAndFadesToItsEndColour) {
    World world;
    engine::ParticleSettings s;
    s.count = 1;
    s.speedMin = s.speedMax = 2.0f;
    s.direction = 0.0f;
    s.spread = 0.0f;
    s.gravity = {0.0f, -10.0f};
    s.lifetimeMin = s.lifetimeMax = 10.0f;
    s.sizeMin = s.sizeMax = 1.0f;
    s.sizeEnd = 0.0f;
    s.fadeIn = 0.0f;
    s.colorA = s.colorB = engine::Color{1, 0, 0, 1};
    s.colorEnd = engine::Color{0, 0, 1, 0};
    ParticleEmitter& e = MakeEmitter(world, s);
    e.Advance(0.5f);
    const engine::Particle& p = e.particles().at(0);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4);
    EXPECT_NEAR(p.velocity.y, -5.0f, 1e-4);
    EXPECT_LT(p.position.y, 0.0f);
    e.Advance(4.5f);  // half its life
    engine::Color c = e.ColorAt(e.particles().at(0));
    EXPECT_NEAR(c.r, 0.5f, 1e-4);
    EXPECT_NEAR(c.b, 0.5f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
    EXPECT_NEAR(e.SizeAt(e.particles().at(0)), 0.5f, 1e-4);

    engine::ParticleSettings d = s;
    d.gravity = {0.0f, 0.0f};
    d.drag = 2.0f;
    ParticleEmitter& slow = MakeEmitter(world, d);
    slow.Advance(1.0f);
    EXPECT_NEAR(slow.particles().at(0).velocity.x, 2.0f * std::exp(-2.0f), 1e-4);
}

TEST(ParticleEmitter, ReplaysOnActivationReproduciblyAndStandsStillWhenFrozen) {
    World world;
    engine::ParticleSettings s;
    s.count = 8;
    s.seed = 7;
    ParticleEmitter& a = MakeEmitter(world, s);
    ParticleEmitter& b = MakeEmitter(world, s);
    ASSERT_EQ(a.aliveCount(), 8);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    std::vector<engine::Particle> firstPlay = a.particles();

    engine::Time::SetTimeScale(0.0f);
    RunFor(world, 1.0);
    EXPECT_EQ(a.particles()[0].age, 0.0f);
    engine::Time::SetTimeScale(1.0f);

    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);  // handed out again: starts over
    EXPECT_EQ(a.playCount(), 3);     // AddComponent's enable, Play, this activation
    EXPECT_EQ(a.aliveCount(), 8);
    EXPECT_EQ(a.particles()[0].age, 0.0f);
    EXPECT_NE(a.particles()[0].velocity, firstPlay[0].velocity);  // a new draw each play
}

// Every kind from the game's own templates: playing when handed out, and finished within the
// time its caller keeps it out.
TEST(PoolEffects, EveryKindPlaysAndEndsWithinItsCallersTime) {
    const std::vector<std::pair<EffectKind, double>> kept = {
        {EffectKind::DeadFireVFX, 2.0},
        {EffectKind::DeadIceVFX, 2.0},
        {EffectKind::StarReviveFireVFX, 2.0},
        {EffectKind::StarReviveIceVFX, 2.0},
        {EffectKind::ChangeCharacterVFXRed, 1.0},
        {EffectKind::ChangeCharacterVFXBlue, 1.0},
        {EffectKind::SmokeRuns, 0.4},
        {EffectKind::RockFallBreak, 5.0},
    };
    World world;
    auto& pool = world.CreateObject("PoolingManager").AddComponent<game::PoolingManager>();
    pool.UseDefaultEffects(1);
    world.Frame(kFrame);
    for (auto [kind, seconds] : kept) {
        SCOPED_TRACE(std::string(game::EffectKindName(kind)));
        EXPECT_LE(EffectLibrary::Duration(kind), seconds);
        GameObject* fx = pool.GetVFX(kind);
        ASSERT_NE(fx, nullptr);
        std::vector<ParticleEmitter*> emitters = fx->GetComponentsInChildren<ParticleEmitter>();
        ASSERT_EQ(emitters.size(), EffectLibrary::Layers(kind).size());
        for (ParticleEmitter* e : emitters) {
            EXPECT_TRUE(e->playing());
            EXPECT_EQ(e->sortingLayerName(), "Effects");
        }
        pool.DisableObjectWithTime(*fx, seconds);
        RunFor(world, seconds - 0.02);
        for (ParticleEmitter* e : emitters)
            EXPECT_FALSE(e->playing()) << e->gameObject().name() << " still draws when returned";
        RunFor(world, 0.05);
        EXPECT_FALSE(fx->activeSelf());
    }
}

// Drawn offscreen: three copies of each effect side by side at different ages. The fire effects
// are warm, the ice ones cool. With FROSTFIRE_FX_SHOTS set to a folder, each picture is saved
// there as <kind>.png.
TEST(PoolEffects, OffscreenPicturesShowWarmFireAndCoolIceMidPlay) {
    const char* shots = std::getenv("FROSTFIRE_FX_SHOTS");
    if (shots) std::filesystem::create_directories(shots);
    // Ages of the three copies when the picture is taken, oldest first.
    const double ages[] = {0.7, 0.3, 0.08};
    for (int k = 0; k < game::kEffectKindCount; k++) {
        auto kind = static_cast<EffectKind>(k);
        SCOPED_TRACE(std::string(game::EffectKindName(kind)));
        render_test::OffscreenScene scene(960, 360, 2.5f);
        ASSERT_NE(scene.backend, nullptr) << scene.error;
        World& world = scene.world;
        // Ground and faint stand-ins for characters (1.5 tall, feet at y = -1.4) for scale.
        scene.Rect({0.0f, -1.9f}, {14.0f, 1.0f}, engine::Color::Hex("#2e3a4f"), "Ground");
        for (int i = 0; i < 3; i++)
            scene.Rect({-4.2f + 4.2f * i, -0.65f}, {0.7f, 1.5f}, engine::Color::Hex("#ffffff18"),
                       "Characters");
        scene.Draw();
        const std::vector<std::uint8_t> before = scene.pixels;
        engine::Prefab prefab = EffectLibrary::MakeEffectPrefab(kind);
        bool dust = kind == EffectKind::SmokeRuns;
        for (int i = 0; i < 3; i++) {
            float x = -4.2f + 4.2f * i;
            // Dust is shown at the runner's feet at a quarter scale; the rest at its middle.
            GameObject& fx = world.Instantiate(prefab, {x, dust ? -1.4f : -0.9f});
            if (dust) fx.transform().SetLocalScale({0.25f, 0.25f});
            RunFor(world, ages[i] - (i < 2 ? ages[i + 1] : 0.0));
        }
        scene.Draw();
        if (shots)
            scene.backend->SavePng(std::filesystem::path(shots) /
                                   (std::string(game::EffectKindName(kind)) + ".png"));
        // What the effects added to the picture, channel by channel.
        long red = 0, blue = 0, ink = 0;
        for (std::size_t i = 0; i + 3 < before.size(); i += 4) {
            int dr = scene.pixels[i] - before[i], dg = scene.pixels[i + 1] - before[i + 1];
            int db = scene.pixels[i + 2] - before[i + 2];
            if (std::abs(dr) + std::abs(dg) + std::abs(db) < 24) continue;
            ink++;
            red += std::max(dr, 0);
            blue += std::max(db, 0);
        }
        EXPECT_GT(ink, 400) << "hardly anything drawn";
        bool fire = kind == EffectKind::DeadFireVFX || kind == EffectKind::StarReviveFireVFX ||
                    kind == EffectKind::ChangeCharacterVFXRed;
        bool ice = kind == EffectKind::DeadIceVFX || kind == EffectKind::StarReviveIceVFX ||
                   kind == EffectKind::ChangeCharacterVFXBlue;
        if (fire) {
            EXPECT_GT(red, blue * 3 / 2);
        }
        if (ice) {
            EXPECT_GT(blue, red * 11 / 10);
        }
    }
}

// Contrast ratio (1 to 21) of two colours by their relative luminance.
double Contrast(engine::Color a, engine::Color b) {
    auto lum = [](engine::Color c) {
        auto lin = [](float v) {
            return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// What a layer's particles look like over a backdrop colour: their middle colour, blended by
// their alpha.
double LayerContrast(const engine::ParticleSettings& s, engine::Color backdrop) {
    const engine::Color mid = engine::Color::Lerp(s.colorA, s.colorB, 0.5f);
    return Contrast(engine::Color::Lerp(backdrop, mid.WithAlpha(1.0f), mid.a), backdrop);
}

// Every death burst reads on every world's backdrop: its strongest layer clearly, and what
// stays on screen longest (the layers living a second or more) still visibly.
TEST(PoolEffects, DeathBurstsReadOnEveryWorldsBackdrop) {
    for (EffectKind kind : {EffectKind::DeadFireVFX, EffectKind::DeadIceVFX}) {
        const auto layers = EffectLibrary::Layers(kind);
        for (const game::WorldPalette& world : game::kWorlds) {
            std::vector<engine::Color> backdrop = {world.skyTop, world.skyBottom};
            for (const game::BackdropLayer& layer : world.layers)
                backdrop.push_back(layer.color);
            for (engine::Color bg : backdrop) {
                SCOPED_TRACE(std::string(game::EffectKindName(kind)) + " on " + world.name);
                double best = 0.0, lasting = 0.0;
                for (const auto& layer : layers) {
                    const double c = LayerContrast(layer.settings, bg);
                    best = std::max(best, c);
                    if (layer.settings.delay + layer.settings.lifetimeMax >= 1.0f)
                        lasting = std::max(lasting, c);
                }
                EXPECT_GE(best, 3.0);
                EXPECT_GE(lasting, 1.6);
            }
        }
    }
}

}  // namespace
