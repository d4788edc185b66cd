#pragma once
// The grid builder of level buttons: Create() makes, for each level n from `start` to `end`
// inclusive, a copy of the template as a child of this object at local scale 1, initialises
// it with n and names it "lv" + n.
//
// The level button itself belongs to the level-select screens; whatever component of the copy
// implements CreateLevel::LevelButton receives Init(n). A copy without one keeps its name and
// place, with a warning.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
}

namespace game {

class CreateLevel : public engine::Component {
public:
    // What a level button offers the grid builder.
    class LevelButton {
    public:
        virtual ~LevelButton() = default;
        virtual void Init(int level) = 0;
    };

    engine::Prefab levelTemplate;
    int start = 1;
    int end = 1;

    // Builds the buttons; returns them in level order. An invalid template or end < start
    // makes none (the first with an error line).
    std::vector<engine::Ref<engine::GameObject>> Create();
};

}  // namespace game
