#pragma once
// A link of a chain bridge (a Rigidbody2D hinged to its neighbours): every frame its rattling
// sound (its object's AudioSource, looping) is as loud as it moves fast, 0 at rest. The effect
// setting switches the source itself (a PanAudio beside it), not the volume.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace game {

class BridgeChain : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Rigidbody2D> rigidbody;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
