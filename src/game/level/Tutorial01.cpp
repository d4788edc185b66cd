/*
 * Walks the player through a chain of hints, each replaced by the next when its condition is met.
 * Start sets the opening visibility from the saved state; Update then checks only the first
 * unfinished step, and the endstep flags, which turn true in order, hold the progress. SwapPressed
 * remembers a press count between frames, so it has to run on every Update while the tutorial is
 * running.
 */
#include "game/level/Tutorial01.h"

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/characters/FireController.h"
#include "game/characters/IceController.h"
#include "game/core/GameConfig.h"
#include "game/level/PressHandler.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

int Tutorial01::TutorialState() {
    // With no preferences bound the tutorial counts as running, the same default as for a key that
    // was not saved.
    if (!engine::Prefs::Bound()) return kRunning;
    return engine::Prefs::Store().GetInt(GameConfig::OtherKey::Tutorial, kRunning);
}

int Tutorial01::currentStep() const {
    // Earlier flags stay true, so the search runs from the last one down.
    if (endstep5) return 5;
    if (endstep4) return 4;
    if (endstep3) return 3;
    if (endstep2) return 2;
    if (endstep1) return 1;
    return 0;
}

void Tutorial01::Show(int index, bool shown) {
    // A step list that is too short loses the hint but not the progress, since Update sets its
    // flags regardless.
    if (index < static_cast<int>(step.size()))
        SetShown(step[static_cast<std::size_t>(index)], shown);
}

void Tutorial01::Start() {
    endstep1 = endstep2 = endstep3 = endstep4 = endstep5 = false;
    if (step.size() < 6)
        engine::Log::Warning("Tutorial01 on " + gameObject().name() + ": " +
                             std::to_string(step.size()) + " hints, six expected");
    // Takes the present count as the baseline, so presses made before Start are not taken for new
    // ones.
    if (const PressHandler* press = buttonSwap ? buttonSwap->GetComponent<PressHandler>() : nullptr)
        seenPresses_ = press->pressCount();
    const int state = TutorialState();
    if (state == kRunning) {
        Show(0, true);
        SetShown(buttonSwap, false);
        SetShown(buttonW, false);
        for (const auto& o : hideObjs)
            SetShown(o, false);
    } else if (state == kOver) {
        Show(0, false);
        SetShown(buttonSwap, true);
        SetShown(buttonW, true);
        for (const auto& o : hideObjs)
            SetShown(o, true);
    }
}

bool Tutorial01::SwapPressed() {
    bool pressed = engine::Input::GetButton("Swap");
    if (engine::GameObject* button = buttonSwap.get())
        if (const PressHandler* press = button->GetComponent<PressHandler>()) {
            // The count catches a tap that began and ended between two frames, when isPressed is
            // already false again.
            if (press->isPressed() || press->pressCount() != seenPresses_) pressed = true;
            seenPresses_ = press->pressCount();
        }
    return pressed;
}

void Tutorial01::Update() {
    if (TutorialState() != kRunning) return;
    engine::World& w = world();
    const FireController* fire = w.FindObjectOfType<FireController>();
    const IceController* ice = w.FindObjectOfType<IceController>();
    const bool fireKey = fire && fire->hasKey;
    const bool iceKey = ice && ice->hasKey;
    // Presses are read every frame so that one made before step 3 is due does not count.
    const bool swapPressed = SwapPressed();

    if (!endstep1) {
        if (engine::Input::GetAxis("Horizontal") != 0.0f) {
            Show(0, false);
            Show(1, true);
            endstep1 = true;
        }
        // Leaving here allows at most one step per frame, even if the next condition already
        // holds.
        return;
    }
    if (!endstep2) {
        if (fireKey || iceKey) {
            Show(1, false);
            Show(2, true);
            SetShown(buttonSwap, true);
            endstep2 = true;
        }
        return;
    }
    if (!endstep3) {
        if (swapPressed) {
            Show(2, false);
            Show(3, true);
            SetShown(buttonW, true);
            endstep3 = true;
        }
        return;
    }
    if (!endstep4) {
        if (engine::Input::GetAxis("Jump") >= 1.0f) {
            Show(3, false);
            Show(4, true);
            endstep4 = true;
        }
        return;
    }
    // One key was enough for step 2; this last step needs both at the same time.
    if (!endstep5 && fireKey && iceKey) {
        Show(4, false);
        Show(5, true);
        endstep5 = true;
    }
}

}  // namespace game
