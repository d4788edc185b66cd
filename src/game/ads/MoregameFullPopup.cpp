/*
 * Fills the popup's optional views with the featured game and wires its two buttons, holding back
 * the close button for a while each time the popup is enabled.
 */
#include "game/ads/MoregameFullPopup.h"

#include "engine/content/Translator.h"
#include "engine/scene/World.h"
#include "game/ads/MoregameManager.h"
#include "game/ads/MoregameScreens.h"

namespace game {

void MoregameFullPopup::Awake() {
    if (engine::Button* b = closeButton.get()) b->onClick.AddListener([this] { Close(); });
    if (engine::Button* b = downloadButton.get()) b->onClick.AddListener([this] { Download(); });
}

void MoregameFullPopup::OnEnable() {
    if (engine::Button* b = closeButton.get()) b->gameObject().SetActive(false);
    StartRoutine(ShowCloseLater());
}

engine::Routine MoregameFullPopup::ShowCloseLater() {
    co_await engine::Wait::RealSeconds(kCloseDelaySeconds);
    // The button is looked up again after the wait, because it may have been destroyed in the
    // meantime.
    if (engine::Button* b = closeButton.get()) b->gameObject().SetActive(true);
}

void MoregameFullPopup::SetUp(const MoregameInfor& featured, const std::string& sprite) {
    // The game's data is kept because Download needs it later, when the button is clicked.
    game = featured;
    if (engine::Image* picture = pictureView.get()) {
        picture->sprite = sprite;
        picture->SetEnabled(true);
    }
    if (engine::Text* t = nameText.get()) t->text = featured.GameName;
    // An empty description clears the text without asking the translator, so the template's own
    // wording does not stay visible.
    if (engine::Text* t = descriptionText.get())
        t->text = featured.Description.empty()
                      ? std::string()
                      : engine::Translator::Translate(featured.Description);
}

void MoregameFullPopup::Close() {
    world().Destroy(gameObject());
}

void MoregameFullPopup::Download() {
    MoregameManager::OpenStorePage(game);
}

engine::Prefab MoregameFullPopup::DefaultTemplate() {
    return MoregameFullPopupTemplate();
}

}  // namespace game
