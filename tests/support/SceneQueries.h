#pragma once
// What a scene test asks of the objects on screen, by name: press a button as a pointer would,
// read a label; and whether a pointer can reach an object at all.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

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

// Whether a pointer at the object's centre reaches it (or a part of it), uncovered.
inline bool ReachableByPointer(const engine::UiSystem& ui, const engine::GameObject& o) {
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect || !o.activeInHierarchy() || o.destroyPending()) return false;
    for (engine::GameObject* hit = ui.Raycast(rect->screenRect().center()); hit;) {
        if (hit == &o) return true;
        engine::Transform* up = hit->transform().parent();
        hit = up ? &up->gameObject() : nullptr;
    }
    return false;
}

}  // namespace testing_support
