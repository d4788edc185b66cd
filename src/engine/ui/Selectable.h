#pragma once
// Base of the widgets a pointer presses: Button, Toggle, Slider, Dropdown, the on-screen
// controls. It keeps the pressed state and tints its target graphic (by default the first
// Graphic on its object): normalColor, pressedColor while a pointer holds it, disabledColor
// while it is not interactable. A widget is interactable when `interactable` is set and no
// CanvasGroup above says otherwise; a non-interactable widget still takes pointers (they do not
// pass through to what is below) but does nothing with them.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

class Selectable : public Component, public UiPointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);

    bool IsInteractable() const;
    // Whether the keyboard and gamepads may focus it (UiSystem::Navigate); the on-screen
    // controls say no, they stand for the pad itself.
    virtual bool navigable() const { return true; }
    // A keyboard or pad move while focused, as a unit vector in window pixels (y down); true
    // when the widget used it itself (a slider along its axis), so the focus stays.
    virtual bool OnNavigate(glm::vec2 /*direction*/) { return false; }
    bool isPressed() const { return pressedBy_ >= 0; }
    // The pointer holding it (-1: none).
    int pressedBy() const { return pressedBy_; }
    // Writes the tint of the current state into the target graphic.
    void RefreshTint();

    void OnPointerDown(const UiPointerData& data) override;
    void OnPointerUp(const UiPointerData& data) override;

protected:
    void Awake() override;
    void Update() override { RefreshTint(); }
    void OnDisable() override;
    // Lets go of the pressed state (as if released), without any click.
    void ClearPressed();

private:
    int pressedBy_ = -1;
};

}  // namespace engine
