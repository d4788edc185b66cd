#pragma once
// The loading tip: when it wakes it becomes the static Instance (a handle: it reads empty once
// the tip has gone); at start its text shows "Tip : " followed by one entry of `tip` drawn at
// random.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace game {

class randomTip : public engine::Component {
public:
    static inline engine::Ref<randomTip> Instance;

    std::vector<std::string> tip;
    engine::Ref<engine::Text> textTip;

protected:
    void Awake() override { Instance = this; }
    void Start() override;
};

}  // namespace game
