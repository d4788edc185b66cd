/*
 * Drives a coin counter that chases the live run's total: Update moves shown_ towards the target
 * and lets pop_ decay, then Show writes them out as text and scale. With no live run the target is
 * 0.
 */
#include "game/level/RunCoins.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"

namespace game {

void RunCoins::Start() {
    Show();
}

void RunCoins::Update() {
    const GameManager* run = GameManager::LiveInstance();
    const float target = run ? static_cast<float>(run->coinCollectOfLevel) : 0.0f;
    const float dt = engine::Time::unscaledDeltaTime();
    const float before = std::floor(shown_);
    if (shown_ < target) {
        // A gap of 300 coins gives 300 / 0.4 = 750 a second; below a gap of 120 the kMinRate floor
        // takes over.
        const float rate = std::max(kMinRate, (target - shown_) / kCatchUpSeconds);
        shown_ = std::min(target, shown_ + rate * dt);
    } else {
        shown_ = target;  // a new run, or fewer coins: show it as it is
    }
    // Whole coins are compared, so fractional progress does not restart the pop.
    if (std::floor(shown_) != before) pop_ = 1.0f;
    pop_ = std::max(0.0f, pop_ - dt / 0.2f);
    Show();
}

void RunCoins::Show() {
    if (engine::Text* t = number.get()) t->text = "+" + std::to_string(shown());
    if (engine::GameObject* c = chip.get()) {
        const float k = 1.0f + (kPopScale - 1.0f) * pop_;
        c->transform().SetLocalScale({k, k});
    }
}

}  // namespace game
