/*
 * Shows one skin's ownership, wear and preview on a tile. The tile keeps no copy of that state:
 * Redraw reads it afresh from GameConfig and the shop. A click ends in CheckSkin, whose
 * UpdateShopSkin post brings the enabled tiles back to Redraw.
 */
#include "game/skins/SkinShopItem.h"

#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameConfig.h"
#include "game/skins/MixSkinManager.h"

namespace game {

SkinShopMgr* SkinShopItem::Shop() {
    return shop ? shop.get() : SkinShopMgr::InScene();
}

void SkinShopItem::Start() {
    if (playerFire) MixSkinManager::Dress(*playerFire, skinIndex, 0, "boy");
    if (playerIce) MixSkinManager::Dress(*playerIce, skinIndex, 0, "girl");
}

void SkinShopItem::OnEnable() {
    RegisterListener(EventID::UpdateShopSkin, &SkinShopItem::OnShopSkin);
    // Posts sent while the tile was off did not reach it, so it catches up here.
    Redraw();
}

void SkinShopItem::OnDisable() {
    RemoveListener(EventID::UpdateShopSkin, &SkinShopItem::OnShopSkin);
}

void SkinShopItem::OnShopSkin(engine::Component*, const std::any&) {
    Redraw();
}

void SkinShopItem::Redraw() {
    if (checkObj) checkObj->SetActive(false);
    if (lockObject) lockObject->SetActive(!GameConfig::IsUnlockedSkin(skinIndex));
    const SkinShopMgr* s = Shop();
    if (checkObj && GameConfig::SelectedSkin() == skinIndex) checkObj->SetActive(true);
    const bool previewed = s && s->skinIndex == skinIndex;
    if (frameImage) (previewed ? clickSprite : lockSprite).ApplyTo(*frameImage);
    if (previewMark) previewMark->SetActive(previewed);
}

void SkinShopItem::Click() {
    SkinShopMgr* s = Shop();
    // A draw moves the shop's skinIndex from flash to flash, so a tap must not change the preview
    // meanwhile.
    if (!s || s->randoming) return;
    if (AudioManager* audio = AudioManager::InScene()) audio->Shot("Click");
    if (frameImage) clickSprite.ApplyTo(*frameImage);
    if (previewMark) previewMark->SetActive(true);
    s->CheckSkin(skinIndex, skinShopType);
}

}  // namespace game
