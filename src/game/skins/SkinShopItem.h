#pragma once
// A skin tile of the skin shop: its skin number and tab (scene values), two small previews
// dressed in its skin, its frame and its lock and worn marks.
//
// Redraw (when the tile is enabled and on every UpdateShopSkin while it is): the worn mark
// shows on the worn skin (SelectedSkin); the lock overlay shows while the skin is not owned;
// the frame takes clickSprite while the tile's skin is the shop's preview (worn or not, so
// exactly one tile is highlighted, with its previewMark), lockSprite otherwise. The two previews
// are dressed in the tile's skin when the tile starts.
//
// A tap (Click) does nothing while the shop draws; otherwise "Click", the frame takes
// clickSprite and the shop checks the tile's skin with the tile's type.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/skins/SkinShopMgr.h"

namespace game {

class SkinShopItem : public engine::Component, public EventDispatcherExtension<SkinShopItem> {
public:
    engine::Ref<engine::SkeletonAnimation> playerFire, playerIce;
    engine::Ref<engine::Image> frameImage;
    ImageLook lockSprite;   // the tile's normal frame
    ImageLook clickSprite;  // the frame of the tile shown in the preview
    ImageLook selectedSprite;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> checkObj;
    // Shown with clickSprite: the marker under the tile in the preview.
    engine::Ref<engine::GameObject> previewMark;
    SkinShopType skinShopType = SkinShopType::Premium;
    int skinIndex = 0;
    // The shop the tile belongs to (default: the scene's SkinShopMgr).
    engine::Ref<SkinShopMgr> shop;

    void Click();
    void Redraw();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SkinShopMgr* Shop();
    void OnShopSkin(engine::Component* sender, const std::any& param);
};

}  // namespace game
