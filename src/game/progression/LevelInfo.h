#pragma once
// The ready page of a level chosen on the map or the list, and two small pieces shown on it.
//
// LevelInfo: each time the page shows, its texts read "Level " + CurrentLevel and "Cost :" +
// GameConfig::StaminaCost (through its stamina gate, which also owns the page's Play button:
// the lives pay for the start, too few lives open "RefillPage"). Closed without a level
// starting, it puts the current level back as it was (levelBefore).
//
// starControl (the level's rating on the ready page): every star hidden at start; choosing star
// i shows stars 0 ... i and hides the rest, hides the hint hand and shows the previous page.
//
// RotateImg: turns its image about `axis` by speed degrees a second. The interface draws no
// rotation within its plane, so the turn shows as the turn about the axis's in-plane part: about
// the up axis the image narrows and widens (a coin turning), about the right axis it flattens.
// The default axis is the up axis.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/StaminaGate.h"

namespace game {

class LevelInfo : public engine::Component {
public:
    engine::Ref<StaminaGate> lives;
    int coinCost = 0;
    bool clicked = false;

    // The current level before a level was chosen (game::OpenReadyPage): the page closing
    // without a level starting (closed, or out of lives) gives it back, so the home's play
    // button goes on offering the level it names.
    static inline int levelBefore = 1;
    static inline bool showing = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class starControl : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> starObj;
    engine::Ref<engine::GameObject> hand;

    void Choose(int star);

protected:
    void Start() override;
};

class RotateImg : public engine::Component {
public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float speed = 1.0f;
    engine::Ref<engine::RectTransform> img;  // empty: the object's own

    float angle() const { return angle_; }
    // The image's scale after turning `degrees` about `axis`.
    static glm::vec2 TurnedScale(glm::vec3 axis, float degrees);

protected:
    void Update() override;

private:
    float angle_ = 0.0f;
};

}  // namespace game
