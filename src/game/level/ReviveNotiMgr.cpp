/*
 * Decides which fallen character the revive notice speaks for. OnEnable takes the live run, tests
 * its characters with one lambda and hands the result to ShowReviveNoti; with no run or nobody
 * dead, the panel, pets and text stay as they were.
 */
#include "game/level/ReviveNotiMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterController.h"
#include "game/level/GameManager.h"
#include "game/ui/Widgets.h"

namespace game {

void ReviveNotiMgr::ShowReviveNoti(bool isRed) {
    if (engine::GameObject* p = revivePanel.get()) p->SetActive(true);
    if (engine::GameObject* p = petRed.get()) p->SetActive(isRed);
    if (engine::GameObject* p = petBlue.get()) p->SetActive(!isRed);
}

void ReviveNotiMgr::OnEnable() {
    GameManager* run = GameManager::LiveInstance();
    if (!run) return;
    auto dead = [](const engine::Ref<engine::GameObject>& object) {
        engine::GameObject* o = object.get();
        CharacterController* c = o ? CharacterController::Of(*o) : nullptr;
        return c && c->isDead;
    };
    // When both are dead, the notice is the fire character's.
    const bool fireDead = dead(run->Pfire);
    if (!fireDead && !dead(run->Pwater)) return;
    ShowReviveNoti(fireDead);
    if (engine::Text* text = textRevive.get()) text->text = ui::Tr(fireDead ? kFireFell : kIceFell);
}

}  // namespace game
