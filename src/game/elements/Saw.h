#pragma once
// The ping-pong saw: a blade running back and forth on a straight track between two markers,
// rolling the way it travels. Each physics step, on a horizontal track: at or before the low
// end it heads for the high end (and turns clockwise, as a wheel rolling that way does), at or
// past the high end it heads back (counter-clockwise); then it moves by step time x `move` and
// turns by step time x `rotate` degrees. `moveY` runs the same on y. So a blade placed beyond
// an end heads back inside on the first step. It starts heading up the track (`move` =
// speedMove), already rolling that way (`rotate` = -speedRotate), so it never skids backwards
// before its first end.
//
// The low end is the marker with the smaller coordinate, whichever of pos1 and pos2 it is
// (markers given the other way round would otherwise trap the blade on pos2). The markers are
// detached from their parents at Awake, keeping their world positions. Without the blade or a
// marker it does nothing. The looping whirr is a PanAudio beside the blade's AudioSource.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class Saw : public engine::Component {
public:
    int speedRotate = 360;  // degrees per second
    int speedMove = 3;      // units per second
    engine::Ref<engine::GameObject> pos1, pos2;
    engine::Ref<engine::GameObject> saw;  // the moving blade
    int move = 0;                         // current signed speed
    int rotate = 0;                       // current signed turn rate
    bool moveY = false;
    engine::Ref<engine::AudioSource> audioSource;

protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace game
