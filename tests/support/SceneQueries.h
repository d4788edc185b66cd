#pragma once
// What a scene test asks of the objects on screen, by name: press a button as a pointer would,
// read a label.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace testing_support {

// Presses the button on the active object `name`; fails the test when it is not shown, is no
// button, or takes no press.
inline void PressButton(engine::World& world, const std::string& name) {
    engine::GameObject* o = world.Find(name);
    ASSERT_TRUE(o) << name << " is not shown";
    auto* button = o->GetComponent<engine::Button>();
    ASSERT_TRUE(button) << name << " is no button";
    EXPECT_TRUE(button->Press()) << name;
}

// The text of the label on the active object `name`, "" when there is none.
inline std::string TextOf(const engine::World& world, const std::string& name) {
    engine::GameObject* o = world.Find(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
}

}  // namespace testing_support
