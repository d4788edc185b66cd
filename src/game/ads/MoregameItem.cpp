/*
 * Connects a card on screen with the game the manager hands it. Enabling the item starts a wait
 * for the loaded flag, after which it asks once; the manager answers through SetGame, then through
 * SetLoading and ApplyPicture when there is an icon. A press before a game has arrived does
 * nothing.
 */
#include "game/ads/MoregameItem.h"

#include "engine/content/Translator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/MoregameManager.h"
#include "game/core/AnalyticsEvent.h"
#include "game/core/AnalyticsService.h"

namespace game {

engine::Button* MoregameItem::Pressable() const {
    if (engine::Button* b = button.get()) return b;
    return gameObject().GetComponent<engine::Button>();
}

void MoregameItem::Awake() {
    if (engine::Button* b = Pressable())
        pressListener_ = b->onClick.AddListener([this] { OnPress(); });
}

void MoregameItem::OnEnable() {
    if (askWhenLoaded && !asked_) StartRoutine(AskWhenLoaded());
}

void MoregameItem::OnDestroy() {
    if (engine::Button* b = Pressable(); b && pressListener_)
        b->onClick.RemoveListener(pressListener_);
    pressListener_ = 0;
}

engine::Routine MoregameItem::AskWhenLoaded() {
    co_await engine::Wait::Until([] { return MoregameManager::IsMoregameLoaded; });
    // Checked again after the wait, since a routine started by another enabling may have asked in
    // the meantime.
    if (asked_) co_return;
    if (MoregameManager* manager = MoregameManager::instance()) {
        // Set only when a manager exists and whatever it answers, so an item that gets nothing
        // from an empty list does not ask again.
        asked_ = true;
        manager->GetGame(*this);
    }
}

void MoregameItem::SetGame(const MoregameInfor& given) {
    game = given;
    if (engine::Text* t = nameText.get()) t->text = given.GameName;
    if (engine::Text* t = descriptionText.get())
        t->text = given.Description.empty() ? std::string()
                                            : engine::Translator::Translate(given.Description);
    if (engine::GameObject* c = content.get()) c->SetActive(true);
}

void MoregameItem::SetLoading(bool loading) {
    isLoading = loading;
    if (engine::GameObject* mark = loadingMark.get()) mark->SetActive(loading);
}

void MoregameItem::ApplyPicture(const std::string& sprite, int width, int height) {
    // Cleared before the icon view is looked up, so the mark goes even when there is no view to
    // fill.
    SetLoading(false);
    engine::Image* icon = iconView.get();
    if (!icon) return;
    icon->sprite = sprite;
    icon->SetEnabled(true);
    if (useNaturalSize) {
        if (auto* rect = icon->gameObject().GetComponent<engine::RectTransform>())
            rect->sizeDelta = {static_cast<float>(width), static_cast<float>(height)};
    }
}

void MoregameItem::OnPress() {
    if (!game) return;
    MoregameManager::OpenStorePage(*game);
    AnalyticsService::LogParamEvent(AnalyticsEvent::MorgameAPI, AnalyticsEvent::MorgameAPIParam,
                                    game->GameName);
}

}  // namespace game
