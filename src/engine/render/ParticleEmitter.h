#pragma once
// A small particle system drawn as one renderer: a burst (or a short stream) of particles that
// fly, slow down, fall, spin, change colour and size, and fade over their life.
//
//   auto& sparks = go.AddComponent<ParticleEmitter>();
//   sparks.settings.count = 16;
//   sparks.settings.shape = ParticleShape::Spark;
//   sparks.settings.colorA = Color::Hex("#ffd23f");
//   sparks.settings.colorEnd = Color::Hex("#c0392b00");
//   sparks.SetSortingLayer("Effects");
//
// Playing: with playOnEnable (the default) the emitter starts over every time it is enabled or
// its object activated, so a pooled effect replays whenever it is handed out; Play() starts it
// over at any time. It runs on game time in Update (it stands still at time scale 0) and stops
// by itself when its last particle has died (unless it loops).
//
// Particles live in the object's local space (positions, velocities and gravity are local
// units), so the object's transform moves, turns, scales and mirrors the whole effect.
//
// Draws are reproducible: each play draws its random values from its own generator, seeded by
// `seed` and the play count; the game's random source is never touched.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleShape {
    Circle,  // a filled disc
    Glow,    // a disc that fades from its colour at the centre to clear at the rim
    Square,  // a square turned by the particle's spin
    Star,    // a five-pointed star
    Spark,   // a thin streak stretched along the particle's velocity
    Ring,    // a circle outline (a shock ring when it grows)
};

struct ParticleSettings {
    ParticleShape shape = ParticleShape::Glow;
    int count = 12;             // particles per play
    float emitDuration = 0.0f;  // 0: all at once; else spread evenly over this many seconds
    float delay = 0.0f;         // seconds from Play to the first particle
    bool loop = false;          // emit `count` particles every emitDuration seconds, for ever
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;  // seconds
    float speedMin = 1.0f, speedMax = 2.0f;        // local units per second
    float direction = 90.0f;                       // degrees counter-clockwise from +x
    float spread = 360.0f;                         // full angle of the cone around direction
    glm::vec2 origin{0.0f, 0.0f};
    float originRadius = 0.0f;      // particles start anywhere inside this circle around origin
    glm::vec2 gravity{0.0f, 0.0f};  // local units per second squared
    float drag = 0.0f;              // velocity decay rate per second (v *= exp(-drag * dt))
    float sizeMin = 0.1f, sizeMax = 0.2f;  // diameter at birth, local units
    float sizeEnd = 0.0f;                  // size at death as a factor of the size at birth
    float spinMin = 0.0f, spinMax = 0.0f;  // degrees per second
    float stretch = 0.08f;                 // Spark: extra length per unit of speed
    float ringWidth = 0.25f;               // Ring: line width as a fraction of the radius
    float fadeIn = 0.08f;                  // fraction of the life over which alpha rises from 0
    Color colorA = Color::White();  // each particle starts at a random blend of colorA..colorB
    Color colorB = Color::White();
    Color colorEnd = Color::White().WithAlpha(0.0f);  // colour and alpha at death
    std::uint32_t seed = 1;
};

struct Particle {
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 velocity{0.0f, 0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    float rotation = 0.0f;
    float spin = 0.0f;
    Color color{};  // colour at birth
};

class ParticleEmitter : public Renderer {
public:
    ParticleSettings settings;
    bool playOnEnable = true;

    // Starts over: every live particle goes, the delay and emission begin again.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Ends at once: no particles left.
    void Clear();

    // Emitting or with particles alive.
    bool playing() const { return playing_; }
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    // Particles emitted since the last Play.
    int emittedCount() const { return emitted_; }
    int playCount() const { return plays_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the simulation by dt seconds (what Update does with the frame time).
    void Advance(float dt);

    // The colour and size of a particle at its age (for drawing and tests).
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    Bounds worldBounds() const override;
    void Draw(RenderContext& ctx) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Emit();
    float Random01();
    void AppendParticle(std::vector<Vertex>& out, const glm::mat3& m, RenderContext& ctx,
                        const Particle& p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float clock_ = 0.0f;  // seconds since Play
    int emitted_ = 0;     // since Play (this cycle when looping)
    int plays_ = 0;
    std::uint64_t rng_ = 0;
};

}  // namespace engine
