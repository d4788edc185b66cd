#pragma once
// The coins of this run beside the balance on the HUD ("+300"): the number counts up towards
// the live run's GameManager::coinCollectOfLevel as coins are picked up, at least kMinRate coins
// a second and fast enough to catch up within kCatchUpSeconds, and gives a little pop each time
// it moves. The balance itself (TextData Gold) still shows the profile and changes only when
// the coins are paid. Real time, so it still counts over a frozen level.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RunCoins : public engine::Component {
public:
    static constexpr float kMinRate = 300.0f;  // coins a second
    static constexpr float kCatchUpSeconds = 0.4f;
    static constexpr float kPopScale = 1.25f;

    engine::Ref<engine::Text> number;      // "+<coins>"
    engine::Ref<engine::GameObject> chip;  // what pops

    // The coins shown right now.
    int shown() const { return static_cast<int>(shown_); }

protected:
    void Start() override;
    void Update() override;

private:
    void Show();
    float shown_ = 0.0f;
    float pop_ = 0.0f;  // 1 right after a step, back to 0 over 0.2 s
};

}  // namespace game
