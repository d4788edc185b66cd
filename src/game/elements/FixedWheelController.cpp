/*
 * Passes elevator movement on to a looping rope. Platforms call Invoke, the subscribed wheel's
 * Moved shifts the links by a fixed step and wraps them, and UpdateLinks then hides those outside
 * the wheel. Enabling and disabling must stay paired, because subscription_ holds a single id.
 */
#include "game/elements/FixedWheelController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

int MovementEvent::Add(Handler handler) {
    // Ids count up from 1 and are not reused, so 0 can mean no subscription and removing it erases
    // nothing.
    handlers_[next_] = std::move(handler);
    return next_++;
}

void MovementEvent::Remove(int id) {
    handlers_.erase(id);
}

void MovementEvent::Invoke(glm::vec2 direction) const {
    // A copy, so a handler may subscribe or leave while the list runs.
    const std::map<int, Handler> handlers = handlers_;
    for (const auto& [id, handler] : handlers)
        handler(direction);
}

void FixedWheelController::OnEnable() {
    subscription_ = OnElevatorMovement.Add([this](glm::vec2 d) { Moved(d); });
    UpdateLinks();
}

void FixedWheelController::OnDisable() {
    OnElevatorMovement.Remove(subscription_);
    subscription_ = 0;
}

void FixedWheelController::Moved(glm::vec2 direction) {
    if (!isLeft) return;
    // Only the sign of direction.y matters, not its size; zero counts as a move down.
    const float step = direction.y > 0.0f ? movingSpeed : -movingSpeed;
    const float left = transform().position().x;
    const float right = fixedWheelRight ? fixedWheelRight->transform().position().x : left;
    // The loop's length: the links are evenly spaced, one spacing between the last and the first.
    const float period = chains.size() > 1 ? (right - left) * static_cast<float>(chains.size()) /
                                                 static_cast<float>(chains.size() - 1)
                                           : right - left;
    for (const auto& link : chains) {
        if (!link) continue;
        glm::vec2 at = link->transform().position();
        at.x += step;
        // With links at 0, 1, 2 and 3 the period is 3 * 4 / 3 = 4, so a link pushed to 4.03
        // returns at 0.03. A period of zero would make these loops endless.
        if (period > 0.0f) {
            while (at.x > left + period)
                at.x -= period;
            while (at.x < left)
                at.x += period;
        }
        link->transform().SetPosition(at);
    }
    UpdateLinks();
}

void FixedWheelController::UpdateLinks() {
    const float left = transform().position().x;
    const float right = fixedWheelRight ? fixedWheelRight->transform().position().x : left;
    for (const auto& link : chains) {
        if (!link) continue;
        const float x = link->transform().position().x;
        link->SetActive(x >= left && x <= right);
    }
}

}  // namespace game
