#pragma once
// The blade. With `pos1` set it shuttles: it starts towards `pos1`, slides towards `pos` at
// `speed` every frame and on arriving at an end heads for the other. Without `pos1` it spins
// about its own centre by `z` degrees every frame (per frame, not per second), so a blade on an
// arm from the object's centre orbits it. On EventID::RevivePlayer it jumps back to `pos2`
// (when set). The markers are detached at Awake; the looping whirr is a PanAudio beside
// `audioSource`.
#include <any>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class aroundMe : public engine::Component {
public:
    bool visible = false;  // kept for the scenes; nothing reads it
    engine::Ref<engine::AudioSource> audioSource;
    int z = 3;  // degrees per frame
    engine::Ref<engine::GameObject> pos1, pos2;
    engine::Ref<engine::GameObject> pos;
    float speed = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnRevive(engine::Component* sender, const std::any& param);
};

}  // namespace game
