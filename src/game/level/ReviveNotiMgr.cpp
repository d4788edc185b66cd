#include "game/level/ReviveNotiMgr.h"

#include "engine/scene/GameObject.h"

namespace game {

void ReviveNotiMgr::ShowReviveNoti(bool isRed) {
    if (engine::GameObject* p = revivePanel.get()) p->SetActive(true);
    if (engine::GameObject* p = petRed.get()) p->SetActive(isRed);
    if (engine::GameObject* p = petBlue.get()) p->SetActive(!isRed);
}

}  // namespace game
