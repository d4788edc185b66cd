#pragma once
// The turning wheel: centerPointObject turns about its centre by speedRotate x direction
// degrees per second (direction -1 clockwise, 1 counter-clockwise), the turning points
// `point` go round with it, and each platform ground[i] (entries may be empty) is placed every
// frame 0.14 above its point, level, so the platforms hang from the wheel instead of turning
// with it. Without centerPointObject the wheel does nothing (nor places its platforms).
//
// Its looping turning sound is its object's AudioSource, switched by a PanAudio beside it
// (on screen and effects on; EventID::SetSound).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class Rotate4ItemController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> point;
    std::vector<engine::Ref<engine::GameObject>> ground;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> centerPointObject;
    float speedRotate = 10.0f;
    int direction = -1;

    // How far above its turning point a platform's centre sits.
    static constexpr float kHang = 0.14f;

protected:
    void Update() override;
};

}  // namespace game
