#pragma once
// The first level's tutorial: six hints shown one after the other while the profile key
// "tutorial" is 1 (2 = over; the key is only read here).
//
// Start: every endstep flag false. With "tutorial" 1: step[0] shown; the swap button, the jump
// button and every object of hideObjs hidden. With 2: step[0] hidden, the buttons and
// hideObjs shown.
// Every frame while "tutorial" is 1, each step at most once and only after the one before:
//   1. the "Horizontal" axis is not 0            -> step[0] off, step[1] on
//   2. either character holds its key            -> step[1] off, step[2] on, swap button on
//   3. the swap button is pressed (or "Swap")    -> step[2] off, step[3] on, jump button on
//   4. the "Jump" axis reaches 1                 -> step[3] off, step[4] on
//   5. both characters hold their keys           -> step[4] off, step[5] on
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class PressHandler;

class Tutorial01 : public engine::Component {
public:
    static constexpr int kRunning = 1;
    static constexpr int kOver = 2;

    std::vector<engine::Ref<engine::GameObject>> step;  // at least six hints
    engine::Ref<engine::GameObject> buttonSwap;         // with a PressHandler
    engine::Ref<engine::GameObject> buttonW;            // the jump button
    std::vector<engine::Ref<engine::GameObject>> hideObjs;
    bool endstep1 = false, endstep2 = false, endstep3 = false, endstep4 = false, endstep5 = false;

    // The profile key "tutorial" (default 1).
    static int TutorialState();
    // The last step shown (0 .. 5).
    int currentStep() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int index, bool shown);
    bool SwapPressed();

    int seenPresses_ = 0;
};

}  // namespace game
