#pragma once
// The game's own effect templates, one per EffectKind, for the level's effect pool.
//
// Every effect is a root object (named after its kind) with one child per particle layer
// ("Flash", "Ring", "Embers", ...), each a ParticleEmitter on the "Effects" sorting layer that
// replays whenever the effect is activated. Sizes are world units for an effect shown at
// scale 1, placed at a character's middle (its feet raised by 0.5); the running dust is made
// for the scale of 0.25 its caller gives it. Each effect has finished well within the time
// its caller keeps it out (death and revive bursts 2 s, swap flashes 1 s, running dust 0.4 s,
// rock breaks 5 s).
//
//   fire death     white-yellow flash, orange shock ring and a dark rim, rising embers, sparks,
//                  dark soot
//   ice death      white flash, pale blue ring and a deep blue rim, falling ice shards,
//                  twinkling stars, deep blue mist
//   fire revive    warm glow, stars fountaining up, golden sparkles
//   ice revive     cool glow, white-blue stars fountaining up, pale sparkles
//   swap flashes   a flash shrinking into two rings and sparks, red (fire) or blue (ice)
//   running dust   a few sandy puffs kicked backwards and up
//   rock break     grey chunks thrown up and falling, pebbles and a dust cloud
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Prefab.h"
#include "game/level/EffectKind.h"

namespace game {

class EffectLibrary {
public:
    struct Layer {
        const char* name;
        engine::ParticleSettings settings;
        int orderInLayer = 0;
    };

    // The particle layers of that kind's effect, in drawing order (empty for a number outside
    // the kinds).
    static std::vector<Layer> Layers(EffectKind kind);
    // The effect template of that kind (a prefab named after the kind).
    static engine::Prefab MakeEffectPrefab(EffectKind kind);
    // The longest an effect of that kind draws anything after it starts, in seconds.
    static float Duration(EffectKind kind);

    // The two makings of a layer (the level's other particles use them too): a single particle
    // that stays where it is (flashes, glows, rings), and a spray of particles.
    static engine::ParticleSettings Still(engine::ParticleShape shape, float size, float sizeEnd,
                                          float life, engine::Color from, engine::Color to);
    static engine::ParticleSettings Spray(engine::ParticleShape shape, int count, float speedMin,
                                          float speedMax, float sizeMin, float sizeMax,
                                          float lifeMin, float lifeMax, engine::Color a,
                                          engine::Color b, engine::Color end);
};

}  // namespace game
