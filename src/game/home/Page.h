#pragma once
// A page of a scene's menus: a named set of panels shown together (scene data of the
// UIManager). Only name, panels, ignoring_panels and default_page take part in navigation; the
// other fields are read by the screens that care.
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/home/UIPanel.h"

namespace game {

struct Page {
    std::string name;
    std::vector<engine::Ref<UIPanel>> panels;           // shown on this page
    std::vector<engine::Ref<UIPanel>> ignoring_panels;  // left as they are by this page
    bool show_ads = false;
    bool default_page = false;
    bool setTimeScale = false;
    float timeScale = 1.0f;
    std::string soundtrack;
};

}  // namespace game
