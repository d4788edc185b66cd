#include "game/ads/MoregameFullPopup.h"

#include "engine/content/Translator.h"
#include "engine/render/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/MoregameManager.h"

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
    if (engine::Button* b = closeButton.get()) b->gameObject().SetActive(true);
}

void MoregameFullPopup::SetUp(const MoregameInfor& featured, const std::string& sprite) {
    game = featured;
    if (engine::Image* picture = pictureView.get()) {
        picture->sprite = sprite;
        picture->SetEnabled(true);
    }
}

void MoregameFullPopup::Close() {
    world().Destroy(gameObject());
}

void MoregameFullPopup::Download() {
    MoregameManager::OpenStorePage(game);
}

engine::Prefab MoregameFullPopup::DefaultTemplate() {
    return {"MoregameFullPopup", [](engine::GameObject& root) {
                auto& canvas = root.AddComponent<engine::Canvas>();
                canvas.sortingOrder = 100;
                root.AddComponent<engine::RectTransform>().Stretch();
                auto& shade = engine::UiFactory::CreateImage(root.transform(), "Shade",
                                                             {0.5f, 0.5f}, {0, 0}, {1920, 1080},
                                                             engine::Color::Bytes(0, 0, 0, 180));
                shade.gameObject().GetComponent<engine::RectTransform>()->Stretch();
                auto& picture =
                    engine::UiFactory::CreateImage(root.transform(), "Picture", {0.5f, 0.5f},
                                                   {0, 60}, {1280, 720}, engine::Color::White());
                auto& download = engine::UiFactory::CreateButton(
                    root.transform(), "Download", {0.5f, 0.0f}, {0, 90}, {420, 120},
                    engine::Translator::Translate("Download"));
                auto& close = engine::UiFactory::CreateButton(
                    root.transform(), "Close", {1.0f, 1.0f}, {-90, -90}, {120, 120}, "X",
                    engine::Color::Bytes(220, 80, 80));
                auto& popup = root.AddComponent<MoregameFullPopup>();
                popup.pictureView = &picture;
                popup.downloadButton = &download;
                popup.closeButton = &close;
            }};
}

}  // namespace game
