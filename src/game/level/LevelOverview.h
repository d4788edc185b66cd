#pragma once
// The HUD side of the level camera's overview: the view button (ViewButton) switches the
// level's game::CameraController between the overview and the normal view. The first press
// zooms out (ButtonZoomSetCameraSize(true)), the next one comes back (false).
//
// While the overview is on:
//   - the camera joystick (CameraJoystick) shows in place of the move pads and pans the free
//     camera point, as do the keys (see CameraController) and a drag on the level: a pointer
//     pressed anywhere off the HUD's controls (a transparent "OverviewDragArea" behind them,
//     made at Start) drags the level with it, so the spot under it stays under it (as far as
//     the level's bounds let the view go); the move pads are hidden
//     (Controlinking::DisableMove) and so is the jump
//     button (through its CanvasGroup, so that its own active flag stays the first level
//     tutorial's); held pads and jump are let go when the overview starts;
//   - no character takes the player's input: every character that can move gets canMove =
//     false and stops running (its vertical motion goes on). This is checked every frame, so a
//     revive's delayed "move again" cannot hand the controls back meanwhile. When the overview
//     ends, the characters it stopped get canMove back, unless they died or won since;
//   - a swap (the button or the keyboard) still changes the active character, but the camera
//     keeps following the free point; coming back goes to the character active by then.
// A death or the win ends the overview at once, so the player sees it happen.
// With no CameraController in the world at Start the view button hides itself.
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class OnScreenJoystick;
}  // namespace engine

namespace game {
class CameraController;
class Controlinking;
}  // namespace game

namespace game {

class LevelOverview : public engine::Component {
public:
    engine::Ref<game::CameraController> camera;  // empty: the world's, found at Start
    engine::Ref<engine::Button> viewButton;
    engine::Ref<engine::Graphic> viewButtonFace;  // recoloured while the overview is on
    engine::Ref<engine::OnScreenJoystick> joystick;
    engine::Ref<game::Controlinking> controls;   // the move pads and the jump button
    engine::Ref<engine::CanvasGroup> jumpGroup;  // on the jump button
    engine::Color faceNormal = engine::Color::Bytes(70, 96, 160);
    engine::Color faceOn = engine::Color::Bytes(250, 196, 40);

    bool on() const { return on_; }
    // The view button's action: the overview on when it is off, off when it is on.
    void Toggle();
    // Turns the overview on or off (nothing when it already is so, or without a camera).
    void SetOverview(bool value);

protected:
    void Start() override;
    void Update() override;

private:
    void MakeDragArea();
    std::vector<engine::GameObject*> Characters() const;
    void StopCharacters();
    void ReleaseCharacters();
    void ShowControls(bool overview);
    bool RunEnding() const;

    bool on_ = false;
    engine::Ref<engine::GameObject> dragArea_;
    std::vector<engine::Ref<engine::GameObject>> stopped_;
};

}  // namespace game
