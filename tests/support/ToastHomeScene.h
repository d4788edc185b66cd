#pragma once
// The home scene as far as the level tests need it: the screen transition and a toast panel
// whose text can be read.
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/TransitionFX.h"
#include "game/home/ToastMgr.h"

namespace testing_support {

inline void ToastHomeScene(engine::World& w) {
    w.CreateObject("Transition").AddComponent<game::TransitionFX>();
    auto& panel = w.CreateObject("Toast");
    auto& label = w.CreateObject("ToastText", &panel.transform());
    auto& text = label.AddComponent<engine::Text>();
    panel.SetActive(false);
    auto& toast = w.CreateObject("ToastMgr").AddComponent<game::ToastMgr>();
    toast.toastPanel = &panel;
    toast.text = &text;
}

}  // namespace testing_support
