/*
 * Builds the interface for promoted games in code: the template of the featured popup, and the
 * card that a screen places under one of its own transforms. Both make their widgets with empty
 * texts and a disabled picture, and hand pointers to them to the component that works with them
 * later.
 */
#include "game/ads/MoregameScreens.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/MoregameFullPopup.h"
#include "game/ads/MoregameItem.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

using ui::kTheme;

// The widgets are made by the function held in the prefab, which captures nothing and works on the
// root it receives, so calling this creates no popup by itself.
engine::Prefab MoregameFullPopupTemplate() {
    return {"MoregameFullPopup", [](engine::GameObject& root) {
                // Above the scene's own canvases: the popup may come up on any screen.
                root.AddComponent<engine::Canvas>().sortingOrder = 100;
                root.AddComponent<engine::RectTransform>().Stretch();
                engine::Transform& r = root.transform();
                engine::Image& card = ui::PopupFrame(r, "MoregameFullCard", {1100.0f, 840.0f});
                engine::Transform& c = card.transform();
                // ShowMoregameFull looks for this component in the new object and destroys the
                // object when it finds none, so it has to stay on the root or below it.
                auto& popup = root.AddComponent<MoregameFullPopup>();
                popup.nameText = &ui::Label(c, "MoregameFullName", ui::kTop, {0.0f, -20.0f},
                                            {900.0f, 80.0f}, "", kTheme.titleSize);
                // 880 x 495 is a 16:9 area, with 55 units to each part.
                engine::Image& picture = engine::UiFactory::CreateImage(
                    c, "MoregameFullPicture", ui::kCentre, {0.0f, 50.0f}, {880.0f, 495.0f},
                    engine::Color::White(), 0.0f);
                picture.raycastTarget = false;
                picture.SetEnabled(false);
                popup.pictureView = &picture;
                popup.descriptionText =
                    &ui::Label(c, "MoregameFullText", ui::kCentre, {0.0f, -240.0f},
                               {1000.0f, 56.0f}, "", kTheme.bodySize, kTheme.inkDim, false);
                popup.downloadButton =
                    &ui::MakeButton(c, "MoregameDownloadButton", ui::kBottom, {0.0f, 26.0f},
                                    {420.0f, 110.0f}, ui::Tr("Download"), kTheme.green);
                popup.closeButton = &ui::IconButton(c, "MoregameFullClose", ui::kTopRight,
                                                    {-28.0f, -28.0f}, 84.0f, "\u2715", kTheme.red);
            }};
}

MoregameItem& PlaceMoregameItem(engine::Transform& parent) {
    // The holder asks for the game; the button shows once it has one.
    engine::RectTransform& holder = engine::UiFactory::CreateRect(
        parent, "MoregameItem", ui::kLeft, {40.0f, -250.0f}, {580.0f, 150.0f});
    engine::Button& button = ui::MakeButton(holder.transform(), "MoregameButton", ui::kCentre, {},
                                            {580.0f, 150.0f}, "", kTheme.slate);
    engine::Transform& b = button.transform();
    engine::Image& tag = ui::Box(b, "MoregameTag", ui::kTopLeft, {24.0f, 22.0f}, {200.0f, 44.0f},
                                 kTheme.gold, 22.0f);
    ui::Label(tag.transform(), "MoregameTagText", ui::kCentre, {}, {196.0f, 44.0f},
              ui::Tr("More games"), kTheme.smallSize - 2.0f, kTheme.inkOnGold);
    engine::Image& icon = engine::UiFactory::CreateImage(
        b, "MoregameIcon", ui::kLeft, {20.0f, -12.0f}, {112.0f, 112.0f}, engine::Color::White());
    // The icon lies on top of the button; taking no pointer hits, it lets a press there reach the
    // button.
    icon.raycastTarget = false;
    // ApplyPicture enables it together with its first sprite.
    icon.SetEnabled(false);
    // Has the icon's parent, anchor, position and size, so the mark stands exactly where the
    // picture will appear.
    engine::Text& loading = ui::Label(b, "MoregameLoading", ui::kLeft, {20.0f, -12.0f},
                                      {112.0f, 112.0f}, "\u2026", kTheme.titleSize, kTheme.inkDim);
    engine::Text& name =
        ui::Label(b, "MoregameName", ui::kLeft, {152.0f, 12.0f}, {410.0f, 56.0f}, "",
                  kTheme.buttonSize - 6.0f, kTheme.ink, true, engine::TextAlign::Left);
    engine::Text& text =
        ui::Label(b, "MoregameText", ui::kLeft, {152.0f, -36.0f}, {410.0f, 44.0f}, "",
                  kTheme.smallSize - 8.0f, kTheme.inkDim, false, engine::TextAlign::Left);

    // The item sits on the holder, which stays active. On the button it would be switched off
    // together with the content hidden below, and could not ask for its game.
    auto& item = holder.gameObject().AddComponent<MoregameItem>();
    // Has to be given, because the item's own lookup searches only its object, the holder, and
    // this button is a child of it.
    item.button = &button;
    item.iconView = &icon;
    item.loadingMark = &loading.gameObject();
    item.nameText = &name;
    item.descriptionText = &text;
    item.content = &button.gameObject();
    // Both start hidden: SetGame shows the content when a game arrives, and SetLoading shows the
    // mark while an icon is fetched. With no game the card stays invisible.
    loading.gameObject().SetActive(false);
    button.gameObject().SetActive(false);
    return item;
}

}  // namespace game
