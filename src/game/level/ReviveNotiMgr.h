#pragma once
// The revive notice (a per-level singleton): ShowReviveNoti(isRed) shows revivePanel with the
// red pet when isRed and the blue one otherwise (the other is hidden).
#include "engine/scene/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ReviveNotiMgr : public Singleton<ReviveNotiMgr> {
public:
    engine::Ref<engine::GameObject> revivePanel, petRed, petBlue;
    engine::Ref<engine::Text> textRevive;

    void ShowReviveNoti(bool isRed);
};

}  // namespace game
