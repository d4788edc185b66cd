/*
 * Remembers the one pointer that holds a widget and derives the tint from that and IsInteractable.
 * The tint is rewritten on press, release and each Update, so a change in a CanvasGroup shows
 * without a call.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectiveInteractable(gameObject());
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!IsInteractable())
        g->tint = disabledColor;
    else if (isPressed())
        g->tint = pressedColor;
    else
        g->tint = normalColor;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnPointerDown(const UiPointerData& data) {
    // The first pointer keeps the widget until it lets go.
    if (!IsInteractable() || isPressed()) return;
    pressedBy_ = data.pointerId;
    RefreshTint();
}

void Selectable::OnPointerUp(const UiPointerData& data) {
    if (pressedBy_ != data.pointerId) return;
    ClearPressed();
}

void Selectable::ClearPressed() {
    pressedBy_ = -1;
    RefreshTint();
}

void Selectable::OnDisable() {
    // Otherwise a widget disabled while held would come back pressed.
    ClearPressed();
}

}  // namespace engine
