/*
 * Releases or hides a level's on-screen controls as a group, skipping references that no longer
 * lead to an object.
 */
#include "game/level/Controlinking.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/OnScreenControl.h"

namespace game {

void Controlinking::ResetAll() {
    if (engine::OnScreenControl* jump = jumpButton.get()) jump->Release();
    for (const auto& pad : directionPads)
        if (engine::OnScreenControl* p = pad.get()) p->Release();
}

// Makes no release call itself; letting go of held controls is ResetAll's part.
void Controlinking::DisableMove(bool visible) {
    if (engine::GameObject* buttons = moveButtons.get()) buttons->SetActive(visible);
}

}  // namespace game
