/*
 * Moves its object so that the targets stay inside a window around the view centre, and shakes the
 * camera on the same object. A step finds the centre of the targets' combined box, derives a goal
 * from it, eases towards that goal and clamps the result to the boundaries. Start jumps there
 * without easing. Shake writes only the camera's shakeOffset, never the transform, so the next
 * step does not start from a shaken position.
 */
#include "engine/render/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

// The transparent comparator std::less<> lets FindPreset look up a string_view without building a
// string.
std::map<std::string, ShakePreset, std::less<>>& FollowCamera::Presets() {
    static std::map<std::string, ShakePreset, std::less<>> presets = {
        {"SmallExplosion", {0.15f, 0.25f, 25.0f}}, {"Explosion", {0.35f, 0.45f, 22.0f}},
        {"BigExplosion", {0.6f, 0.7f, 18.0f}},     {"Hit", {0.1f, 0.15f, 30.0f}},
        {"Land", {0.06f, 0.12f, 20.0f}},
    };
    return presets;
}

const ShakePreset* FollowCamera::FindPreset(std::string_view name) {
    auto& p = Presets();
    auto it = p.find(name);
    return it == p.end() ? nullptr : &it->second;
}

void FollowCamera::DefinePreset(std::string name, ShakePreset preset) {
    Presets()[std::move(name)] = preset;
}

void FollowCamera::SetShakeScale(float scale) {
    shakeScale_ = std::isfinite(scale) ? std::clamp(scale, 0.0f, 1.0f) : 1.0f;
}

void FollowCamera::AddTarget(GameObject& target) {
    for (const auto& t : targets)
        if (t.get() == &target) return;
    targets.emplace_back(&target);
}

void FollowCamera::RemoveTarget(GameObject& target) {
    std::erase_if(targets, [&](const Ref<GameObject>& t) { return t.get() == &target; });
}

void FollowCamera::SetBoundaries(float x0, float x1, float y0, float y1) {
    useBoundaries = true;
    minX = std::min(x0, x1);
    maxX = std::max(x0, x1);
    minY = std::min(y0, y1);
    maxY = std::max(y0, y1);
}

bool FollowCamera::TargetCenter(glm::vec2& center) const {
    bool any = false;
    Bounds all{};
    for (const auto& ref : targets) {
        GameObject* t = ref.get();
        if (!t || !t->activeInHierarchy()) continue;
        Bounds b = Bounds::Around(t->transform().position());
        // The first enabled renderer replaces the position box instead of joining it, so a pivot
        // outside the drawn area does not pull the centre. The position counts only when no
        // renderer is enabled.
        bool first = true;
        for (Renderer* r : t->GetComponentsInChildren<Renderer>()) {
            if (!r->enabled()) continue;
            Bounds rb = r->worldBounds();
            if (first)
                b = rb;
            else
                b.Encapsulate(rb);
            first = false;
        }
        if (!any)
            all = b;
        else
            all.Encapsulate(b);
        any = true;
    }
    // This is the middle of the combined box, not an average: point targets at x = 0, 2 and 10
    // give 5, not 4. With no active target, center is left unset and the caller must check the
    // result.
    if (any) center = all.center();
    return any;
}

glm::vec2 FollowCamera::Aim(glm::vec2 from, bool& have) const {
    glm::vec2 c;
    have = TargetCenter(c);
    if (!have) return from;
    c += offset;
    glm::vec2 goal = from;
    // Each axis moves just far enough to put the target on the window's edge. With from.x = 0 and
    // a window 4 wide, a target at 5 gives goal 3, while one at 1.5 leaves the goal at 0.
    glm::vec2 half = cameraWindow * 0.5f;
    if (c.x > from.x + half.x) goal.x = c.x - half.x;
    if (c.x < from.x - half.x) goal.x = c.x + half.x;
    if (c.y > from.y + half.y) goal.y = c.y - half.y;
    if (c.y < from.y - half.y) goal.y = c.y + half.y;
    return goal;
}

glm::vec2 FollowCamera::Clamp(glm::vec2 p) const {
    if (!useBoundaries) return p;
    glm::vec2 half{0.0f, 0.0f};
    if (const Camera* cam = gameObject().GetComponent<Camera>())
        half = {cam->halfWidth(), cam->size};
    auto axis = [](float v, float lo, float hi, float h) {
        // A range no larger than the view is centred, which also keeps std::clamp's low bound from
        // passing its high one. For 0 to 10, a half width of 8 gives 5, and a half width of 3
        // allows 3 to 7.
        if (hi - lo <= 2 * h) return (lo + hi) * 0.5f;
        return std::clamp(v, lo + h, hi - h);
    };
    return {axis(p.x, minX, maxX, half.x), axis(p.y, minY, maxY, half.y)};
}

void FollowCamera::SnapToTargets() {
    bool have = false;
    glm::vec2 from = transform().position();
    glm::vec2 goal = Aim(from, have);
    // Without targets the goal is the current position, which is still brought inside the
    // boundaries.
    transform().SetPosition(Clamp(goal));
}

void FollowCamera::Step(float dt) {
    bool have = false;
    glm::vec2 from = transform().position();
    glm::vec2 goal = Aim(from, have);
    auto k = [dt](float smooth) {
        // A smoothness of zero or less jumps straight to the goal, even when dt is 0. Otherwise
        // exponential decay makes the pace independent of frame rate for a fixed goal: dt 0.1 with
        // smoothness 0.2 covers about 39% of the gap, as do two steps of 0.05.
        if (smooth <= 0 || dt <= 0) return smooth <= 0 ? 1.0f : 0.0f;
        return 1.0f - std::exp(-dt / smooth);
    };
    glm::vec2 next{from.x + (goal.x - from.x) * k(horizontalSmoothness),
                   from.y + (goal.y - from.y) * k(verticalSmoothness)};
    next = Clamp(next);
    if (next != from) transform().SetPosition(next);
}

void FollowCamera::Start() {
    SnapToTargets();
}

void FollowCamera::FixedUpdate() {
    if (updateMode == UpdateMode::FixedUpdate) Step(world().time().fixedDeltaTime);
}

void FollowCamera::LateUpdate() {
    if (updateMode == UpdateMode::LateUpdate) Step(world().time().deltaTime);
    // Shake advances here in either update mode, after any LateUpdate step.
    UpdateShake(world().time().deltaTime);
}

void FollowCamera::OnDisable() {
    StopShake();
}

bool FollowCamera::Shake(std::string_view preset) {
    const ShakePreset* p = FindPreset(preset);
    if (!p) {
        Log::Warningf("camera shake preset '{}' does not exist", preset);
        return false;
    }
    Shake(*p);
    return true;
}

void FollowCamera::Shake(const ShakePreset& preset) {
    // Keeps shake_.duration above zero whenever a shake is running, as the divisions by it need.
    if (preset.duration <= 0) return;
    // A weaker shake does not cut a stronger one short.
    float current = shakeLeft_ > 0 ? shake_.amplitude * (shakeLeft_ / shake_.duration) : 0.0f;
    // The running strength falls linearly for this test: "Explosion" (0.35 for 0.45 s) with 0.225
    // s left counts as 0.175, so "Hit" at 0.1 is ignored and "BigExplosion" at 0.6 takes over.
    if (preset.amplitude < current) return;
    shake_ = preset;
    shakeLeft_ = preset.duration;
    shakeTime_ = 0.0f;
}

void FollowCamera::StopShake() {
    shakeLeft_ = 0.0f;
    if (Camera* cam = gameObject().GetComponent<Camera>()) cam->shakeOffset = {0.0f, 0.0f};
}

void FollowCamera::UpdateShake(float dt) {
    Camera* cam = gameObject().GetComponent<Camera>();
    if (shakeLeft_ <= 0) return;
    shakeTime_ += dt;
    shakeLeft_ -= dt;
    if (shakeLeft_ <= 0 || !cam) {
        // Ending through StopShake zeroes the offset; otherwise the view would stay at its last
        // shaken position.
        StopShake();
        return;
    }
    float fade = shakeLeft_ / shake_.duration;
    // Squaring the fade makes the tail die away softly: halfway through, a quarter of the
    // amplitude is left.
    float amp = shake_.amplitude * shakeScale_ * fade * fade;
    constexpr float kTau = 6.2831853f;
    float ph = kTau * shake_.frequency * shakeTime_;
    // The different rate and phase on y keep the two axes out of step, so the view does not just
    // slide along one diagonal.
    cam->shakeOffset = {amp * std::sin(ph), amp * std::sin(ph * 1.31f + 1.7f)};
}

}  // namespace engine
