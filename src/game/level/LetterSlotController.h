#pragma once
// One slot of the bar of word letters: a grey letter as background and a green one in front,
// shown once the letter is collected.
//
// SetData(info) keeps the letter and dresses the slot: the alphabet pictures of that letter
// (the level's PoolingManager, grey behind, green in front) when the sprite library defines
// them, and in any case the letter itself as text, grey and green. The front stays hidden.
// CheckCollected() shows the front when the level run reports the letter's position as
// collected (GameManager::letterCurrentCollected). PlayCompleteAim() restarts the slot's pop
// (a scale up and back), after the delay set with SetDelay.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/LetterInGameInfo.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class LetterSlotController : public engine::Component {
public:
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopSeconds = 0.15f;

    engine::Ref<engine::Image> backImage, frontImage;
    engine::Ref<engine::Text> backLetter, frontLetter;
    engine::Ref<engine::GameObject> front;  // the green letter's object

    void SetData(const LetterInGameInfo& info);
    void CheckCollected();
    // Shows or hides the front letter directly.
    void SetCollected(bool collected);
    bool collected() const;
    int GetID() const { return info_.position; }
    const LetterInGameInfo& info() const { return info_; }
    void SetDelay(float seconds) { delay_ = seconds; }
    float delay() const { return delay_; }
    void PlayCompleteAim();
    // How many times the pop was started.
    int popCount() const { return pops_; }

private:
    LetterInGameInfo info_;
    float delay_ = 0.0f;
    int pops_ = 0;
};

}  // namespace game
