/*
 * Simulates short-lived particles in the object's local space and draws them as one batch of
 * triangles. Play resets the clock, the emitted count and the random state; Update then calls
 * Advance, which moves the living particles, removes the expired ones and emits those that are
 * due. emitting_ says that more particles may come, while playing_ lasts until the final one is
 * gone. Draw applies the object's transform afresh, so living particles move along with it.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kDiscSegments = 14;
constexpr int kRingSegments = 20;

glm::vec2 Rotated(glm::vec2 v, float degrees) {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void ParticleEmitter::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Play();
}

void ParticleEmitter::Update() {
    Advance(Time::deltaTime());
}

void ParticleEmitter::Play() {
    particles_.clear();
    clock_ = 0.0f;
    emitted_ = 0;
    plays_++;
    // splitmix64 seeding: a different, reproducible sequence for every play.
    rng_ = (static_cast<std::uint64_t>(settings.seed) << 32) ^ static_cast<std::uint64_t>(plays_);
    // Both flags must be set before the Advance below, which returns at once when playing_ is
    // false.
    playing_ = true;
    emitting_ = true;
    Advance(0.0f);  // a burst without delay is there at once
}

// Ends emission but lets living particles run out; Advance clears playing_ after the last one.
// Clear removes them immediately.
void ParticleEmitter::Stop() {
    emitting_ = false;
    if (particles_.empty()) playing_ = false;
}

void ParticleEmitter::Clear() {
    particles_.clear();
    emitting_ = false;
    playing_ = false;
}

float ParticleEmitter::Random01() {
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits times 2^-24 give 0 up to just below 1. A float holds 24 bits exactly, so the
    // result never rounds up to 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

// Takes nine random numbers per particle in a fixed order. Adding, removing or reordering a draw
// changes how every existing seed looks.
void ParticleEmitter::Emit() {
    const ParticleSettings& s = settings;
    Particle p;
    // The spread is centred on the direction: direction 90 with spread 40 gives angles from 70 to
    // 110 degrees.
    float angle = s.direction + (Random01() - 0.5f) * s.spread;
    float speed = Lerp(s.speedMin, s.speedMax, Random01());
    p.velocity = Rotated({speed, 0.0f}, angle);
    // The square root spreads the origins evenly over the disc's area; a plain factor would crowd
    // them at the centre. A draw of 0.25 lands at half the radius.
    float r = s.originRadius * std::sqrt(Random01());
    p.position = s.origin + Rotated({r, 0.0f}, Random01() * 360.0f);
    // The lower limit keeps age / lifetime from dividing by 0.
    p.lifetime = std::max(0.01f, Lerp(s.lifetimeMin, s.lifetimeMax, Random01()));
    p.size = Lerp(s.sizeMin, s.sizeMax, Random01());
    p.spin = Lerp(s.spinMin, s.spinMax, Random01());
    p.rotation = Random01() * 360.0f;
    p.color = Color::Lerp(s.colorA, s.colorB, Random01());
    particles_.push_back(p);
}

void ParticleEmitter::Advance(float dt) {
    if (!playing_) return;
    dt = std::max(dt, 0.0f);
    clock_ += dt;
    const ParticleSettings& s = settings;
    // Exponential damping does not depend on the frame rate: two steps of 0.1 s slow a particle as
    // much as one of 0.2 s.
    float damping = s.drag > 0.0f ? std::exp(-s.drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated first, and the position then moves with the new velocity.
        p.velocity = (p.velocity + s.gravity * dt) * damping;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Expired particles go before new ones are emitted, so a new particle is still at age 0 when
    // this call ends. The order of the others is kept.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_ && clock_ >= s.delay) {
        int count = std::max(s.count, 0);
        float t = clock_ - s.delay;
        bool stream = s.emitDuration > 0.0f;
        long long target = count;
        if (stream) {
            // The total due by now, not the number for this frame, so a long frame catches up. The
            // + 1 puts the first particle at t = 0: count 10 over 2 s at t = 0.5 gives floor(2.5)
            // + 1 = 3.
            target = static_cast<long long>(std::floor(t / s.emitDuration * count)) + 1;
            // Without a loop the total stops at count; a looping stream goes on growing at the
            // same rate.
            if (!s.loop) target = std::min<long long>(target, count);
        }
        while (emitted_ < target) {
            Emit();
            emitted_++;
        }
        // A looping stream does not finish here; it runs until Stop or Clear.
        if (!(stream && s.loop) && emitted_ >= count) emitting_ = false;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleEmitter::ColorAt(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = Color::Lerp(p.color, settings.colorEnd, t);
    // fadeIn is a share of the lifetime, not seconds: with 0.2, a particle at t = 0.05 has a
    // quarter of its alpha.
    if (settings.fadeIn > 0.0f && t < settings.fadeIn) c.a *= t / settings.fadeIn;
    return c;
}

float ParticleEmitter::SizeAt(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // sizeEnd is a factor on the particle's own size: size 2 with sizeEnd 0.5 is 1.5 at half its
    // life.
    return p.size * Lerp(1.0f, settings.sizeEnd, t);
}

Bounds ParticleEmitter::worldBounds() const {
    if (particles_.empty()) return Bounds::Around(LocalToWorld(settings.origin));
    Bounds local = Bounds::Around(particles_.front().position);
    for (const Particle& p : particles_) {
        // The stretch term makes room for sparks, which grow longer with speed.
        float reach = SizeAt(p) * 0.5f + settings.stretch * glm::length(p.velocity);
        local.Encapsulate(p.position - glm::vec2(reach));
        local.Encapsulate(p.position + glm::vec2(reach));
    }
    return LocalToWorld(local);
}

// Appends whole triangles, three vertices each, because Draw passes no indices. Particles with no
// alpha or no size add nothing.
void ParticleEmitter::AppendParticle(std::vector<Vertex>& out, const glm::mat3& m,
                                     RenderContext& ctx, const Particle& p) const {
    Color c = ColorAt(p) * color();
    if (c.a <= 0.0f) return;
    float half = SizeAt(p) * 0.5f;
    if (half <= 0.0f) return;
    auto put = [&](glm::vec2 local, Color col) {
        // The third component of 1 makes the matrix apply its translation as well.
        glm::vec3 w = m * glm::vec3(p.position + local, 1.0f);
        Vertex v;
        v.position = ctx.ToScreen({w.x, w.y});
        v.color = col;
        out.push_back(v);
    };
    // Point i of n around the particle. i = n is a full turn, so the last slice closes against the
    // first.
    auto rim = [&](int i, int n, float radius) {
        return Rotated({radius, 0.0f}, p.rotation + 360.0f * static_cast<float>(i) / n);
    };
    switch (settings.shape) {
        case ParticleShape::Circle:
        case ParticleShape::Glow: {
            // A glow keeps its colour at the centre and has alpha 0 at the rim; blending across
            // each triangle makes the soft edge.
            Color edge = settings.shape == ParticleShape::Glow ? c.WithAlpha(0.0f) : c;
            for (int i = 0; i < kDiscSegments; i++) {
                put({0.0f, 0.0f}, c);
                put(rim(i, kDiscSegments, half), edge);
                put(rim(i + 1, kDiscSegments, half), edge);
            }
            break;
        }
        case ParticleShape::Square: {
            glm::vec2 a = Rotated({-half, -half}, p.rotation),
                      b = Rotated({half, -half}, p.rotation);
            glm::vec2 d = Rotated({-half, half}, p.rotation), e = Rotated({half, half}, p.rotation);
            put(a, c), put(b, c), put(e, c);
            put(a, c), put(e, c), put(d, c);
            break;
        }
        case ParticleShape::Star: {
            float inner = half * 0.45f;
            // Ten rim points alternate between the outer and inner radius, which makes five tips.
            for (int i = 0; i < 10; i++) {
                float r0 = i % 2 == 0 ? half : inner, r1 = i % 2 == 0 ? inner : half;
                put({0.0f, 0.0f}, c);
                put(rim(i, 10, r0), c);
                put(rim(i + 1, 10, r1), c);
            }
            break;
        }
        case ParticleShape::Spark: {
            float speed = glm::length(p.velocity);
            // A particle almost at rest has no usable direction, so its rotation supplies one and
            // the division by speed is avoided.
            glm::vec2 dir = speed > 1e-4f ? p.velocity / speed : Rotated({1.0f, 0.0f}, p.rotation);
            glm::vec2 side{-dir.y, dir.x};
            // Size 0.2 with stretch 0.05 at speed 10 gives a length of 0.2 + 0.5 = 0.7.
            float length = half * 2.0f + settings.stretch * speed;
            glm::vec2 head = dir * (length * 0.5f), tail = -dir * (length * 0.5f);
            glm::vec2 w = side * (half * 0.35f);
            Color faded = c.WithAlpha(c.a * 0.15f);
            // Two triangles share the line from head to tail and form a thin kite that fades to 15
            // % alpha at the tail.
            put(head, c), put(w, c), put(tail, faded);
            put(head, c), put(tail, faded), put(-w, c);
            break;
        }
        case ParticleShape::Ring: {
            // ringWidth is a share of the radius: 0.25 puts the inner edge at 0.75 * half, and 1
            // fills the disc. The lower limit keeps a thin ring visible.
            float inner = half * (1.0f - std::clamp(settings.ringWidth, 0.01f, 1.0f));
            for (int i = 0; i < kRingSegments; i++) {
                glm::vec2 o0 = rim(i, kRingSegments, half), o1 = rim(i + 1, kRingSegments, half);
                glm::vec2 i0 = rim(i, kRingSegments, inner), i1 = rim(i + 1, kRingSegments, inner);
                put(o0, c), put(o1, c), put(i1, c);
                put(o0, c), put(i1, c), put(i0, c);
            }
            break;
        }
    }
}

void ParticleEmitter::Draw(RenderContext& ctx) {
    // A headless backend gets no geometry from here, so its triangle count leaves particles out.
    if (particles_.empty() || ctx.backend->headless()) return;
    thread_local std::vector<Vertex> verts;
    verts.clear();
    const glm::mat3& m = transform().localToWorld();
    for (const Particle& p : particles_)
        AppendParticle(verts, m, ctx, p);
    if (verts.empty()) return;
    ctx.backend->DrawGeometry(kNoTexture, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

}  // namespace engine
