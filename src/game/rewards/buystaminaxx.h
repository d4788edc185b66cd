#pragma once
// The out-of-stamina popup: close hides it; the shop button loads the home scene (index 1),
// where lives are bought.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "game/core/SceneIndex.h"

namespace game {

class buystaminaxx : public engine::Component {
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> shopButton;

    void Close();
    void GoShop();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int closeListener_ = 0;
    int shopListener_ = 0;
};

}  // namespace game
