#pragma once
// The revive notice (a per-level singleton): ShowReviveNoti(isRed) shows revivePanel with the
// red pet when isRed and the blue one otherwise (the other is hidden).
//
// On the revive offer's card it also speaks for itself: whenever its object is enabled (the
// offer opens) while a character of the level run is dead, it shows the notice for that
// character (red for the fire character) and puts kFireFell / kIceFell in textRevive.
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

    static constexpr const char* kFireFell = "The fire boy fell";
    static constexpr const char* kIceFell = "The ice girl fell";

    void ShowReviveNoti(bool isRed);

protected:
    void OnEnable() override;
};

}  // namespace game
