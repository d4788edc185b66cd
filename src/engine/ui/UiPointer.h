#pragma once
// One pointer event as the UI receives it: the mouse (id kMouse) or one finger of a touch
// screen (ids from kFirstFinger on), in window pixels with y down.
#include <glm/vec2.hpp>

namespace engine {

struct UiPointer {
    enum class Phase { Down, Move, Up, Cancel };
    static constexpr int kMouse = 0;
    static constexpr int kFirstFinger = 1;
    // The keyboard or a gamepad pressing the focused widget (UiSystem::Submit).
    static constexpr int kNavigation = -2;

    int id = kMouse;
    Phase phase = Phase::Down;
    glm::vec2 position{0.0f, 0.0f};
};

// What a widget is told about a pointer that pressed or drags it.
struct UiPointerData {
    int pointerId = UiPointer::kMouse;
    glm::vec2 position{0.0f, 0.0f};       // now, window pixels
    glm::vec2 pressPosition{0.0f, 0.0f};  // where it went down
    glm::vec2 delta{0.0f, 0.0f};          // since the previous event of this pointer
};

}  // namespace engine
