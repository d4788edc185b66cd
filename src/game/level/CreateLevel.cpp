/*
 * Fills a level-select grid by copying one template per level number and handing each copy its
 * number.
 */
#include "game/level/CreateLevel.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game {

// Each call adds a full new set; buttons from an earlier call are not removed.
std::vector<engine::Ref<engine::GameObject>> CreateLevel::Create() {
    std::vector<engine::Ref<engine::GameObject>> made;
    if (!levelTemplate.valid()) {
        engine::Log::Error("CreateLevel on " + gameObject().name() + ": no level button template");
        return made;
    }
    // With start 5 and end 7 this makes lv5, lv6 and lv7.
    for (int n = start; n <= end; n++) {
        engine::GameObject& button =
            world().Instantiate(levelTemplate, transform().position(), 0.0f, &transform());
        button.transform().SetLocalScale({1.0f, 1.0f});
        const std::string name = "lv" + std::to_string(n);
        if (auto* init = button.GetComponentInChildren<LevelButton>(true))
            init->Init(n);
        else
            engine::Log::Warning("CreateLevel: " + name + " has no level button to initialise");
        button.SetName(name);
        // Collected even without a LevelButton, so the list position stays n - start for the
        // caller.
        made.emplace_back(&button);
    }
    return made;
}

}  // namespace game
