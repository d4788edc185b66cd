#include "game/elements/dongBang.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/elements/ElementUse.h"

namespace game {

void dongBang::Freeze(bool on) {
    dongbang = on;
    engine::Log::Infof("{}", on);
    if (on && !noted_) {
        noted_ = true;
        ElementUse::Note(ElementUse::Kind::Frozen, name());
    }
}

void dongBang::Start() {
    dongbang = false;
}

void dongBang::Update() {
    if (!dongbang) return;
    engine::Log::Infof("{}", dongbang);
    if (!snow) {
        // Nothing to grow: the pool still freezes away.
        dongbang = false;
        gameObject().SetActive(false);
        return;
    }
    engine::Transform& t = snow->transform();
    glm::vec2 scale = t.localScale();
    scale.x += kGrowthPerFrame;
    if (scale.x >= snowScaleMax) {
        scale.x = snowScaleMax;
        dongbang = false;
        gameObject().SetActive(false);
    }
    // Scaled before it shows, so its collider never has a zero width.
    t.SetLocalScale(scale);
    snow->SetActive(true);
}

}  // namespace game
