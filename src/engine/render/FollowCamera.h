#pragma once
// Moves its object (the camera's) after a list of targets.
//
// Each update the camera aims at the centre of the targets' bounds (the box around the
// renderers of each target and its children, or its position when it has none), plus
// `offset`. Then:
//   - camera window: the aim may move inside a box of cameraWindow (width, height) world units
//     centred on the camera without moving it; leaving the box drags the camera along
//     (0 x 0: no window);
//   - smoothing per axis: horizontalSmoothness / verticalSmoothness are time constants in
//     seconds (the camera covers 63 % of the remaining gap in that time; 0 = at once);
//   - boundaries (useBoundaries): the camera's view (from its Camera's size and aspect) stays
//     within minX..maxX, minY..maxY; a view wider or taller than the bounds is centred on them.
// updateMode picks when: in LateUpdate (every frame, deltaTime) or in FixedUpdate (every
// physics step, fixedDeltaTime; for targets moved by physics). On Start it jumps to the aim.
//
// Shake: Shake("SmallExplosion") etc. plays a named preset (see presets below) on the Camera's
// shakeOffset, so following and boundaries are not disturbed. The amplitude is multiplied by
// the global shake scale (SetShakeScale: 0 turns shaking off, values in between reduce it; the
// player's setting is stored in the profile by the input layer). Shakes run in game time and
// are deterministic (no random draws), so replays agree.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Camera;

struct ShakePreset {
    float amplitude = 0.2f;   // world units at the start, fading to 0
    float duration = 0.3f;    // seconds
    float frequency = 25.0f;  // oscillations per second
};

class FollowCamera : public Component {
public:
    enum class UpdateMode { LateUpdate, FixedUpdate };

    std::vector<Ref<GameObject>> targets;
    float horizontalSmoothness = 0.12f;
    float verticalSmoothness = 0.2f;
    UpdateMode updateMode = UpdateMode::LateUpdate;
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 cameraWindow{0.0f, 0.0f};
    bool useBoundaries = false;
    float minX = -1e6f, maxX = 1e6f, minY = -1e6f, maxY = 1e6f;

    void AddTarget(GameObject& target);
    void RemoveTarget(GameObject& target);
    void SetBoundaries(float minX, float maxX, float minY, float maxY);

    // Centre of the live targets' bounds; false when there is none.
    bool TargetCenter(glm::vec2& center) const;
    // Moves the camera to where it aims at once (window and boundaries apply, no smoothing).
    void SnapToTargets();
    // One follow step of dt seconds (what the chosen update calls).
    void Step(float dt);

    // Plays a preset by name; false (with a warning) when there is no such preset.
    bool Shake(std::string_view preset);
    void Shake(const ShakePreset& preset);
    void StopShake();
    bool shaking() const { return shakeLeft_ > 0; }

    // Global shake scale, 0..1 (clamped). 1 by default.
    static void SetShakeScale(float scale);
    static float shakeScale() { return shakeScale_; }
    // Named presets: "SmallExplosion", "Explosion", "BigExplosion", "Hit", "Land" by default.
    static const ShakePreset* FindPreset(std::string_view name);
    static void DefinePreset(std::string name, ShakePreset preset);

protected:
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    glm::vec2 Aim(glm::vec2 from, bool& have) const;
    glm::vec2 Clamp(glm::vec2 p) const;
    void UpdateShake(float dt);

    ShakePreset shake_;
    float shakeLeft_ = 0.0f;
    float shakeTime_ = 0.0f;
    static inline float shakeScale_ = 1.0f;
    static std::map<std::string, ShakePreset, std::less<>>& Presets();
};

}  // namespace engine
