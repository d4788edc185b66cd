#pragma once
// The wheel at the top of a counterweight elevator. The platforms hung from it invoke
// `OnElevatorMovement` with the direction they moved; while enabled, the wheel listens, and when
// it is the left wheel (`isLeft`) it runs its rope links (`chains`, along its top) by
// `movingSpeed` to the right for a move up, to the left otherwise. A link that runs past one end
// comes round at the other (the rope is a loop over the wheel), and a link shows only while its
// x lies between the wheel's own x and `fixedWheelRight`'s, inclusive.
#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class RopeElevator;

// A list of callbacks taking a 2D direction.
class MovementEvent {
public:
    using Handler = std::function<void(glm::vec2)>;
    int Add(Handler handler);
    void Remove(int id);
    void Invoke(glm::vec2 direction) const;
    bool empty() const { return handlers_.empty(); }

private:
    std::map<int, Handler> handlers_;
    int next_ = 1;
};

class FixedWheelController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> chains;
    engine::Ref<engine::GameObject> fixedWheelRight;
    engine::Ref<RopeElevator> ropeLeft;
    bool isLeft = false;
    MovementEvent OnElevatorMovement;
    float movingSpeed = 0.03f;

    void UpdateLinks();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Moved(glm::vec2 direction);

    int subscription_ = 0;
};

}  // namespace game
