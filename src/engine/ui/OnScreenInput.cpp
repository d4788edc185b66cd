#include "engine/ui/OnScreenInput.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/OnScreenControl.h"

namespace engine {

void OnScreenInput::Poll(InputFrame& frame) {
    std::map<std::string, float> axes;
    std::set<std::string> buttons;
    for (OnScreenControl* c : world_->FindObjectsOfType<OnScreenControl>())
        if (c->isActiveAndEnabled()) c->Contribute(axes, buttons);
    for (const auto& [name, v] : axes)
        frame.Axis(name, std::clamp(v, -1.0f, 1.0f));
    for (const auto& name : buttons)
        frame.Press(name);
}

void OnScreenInput::ReleaseAll() {
    for (const auto& o : world_->objects())
        for (OnScreenControl* c : o->GetComponents<OnScreenControl>())
            c->Release();
}

}  // namespace engine
