/*
 * Gives the menu a simple popup for each listed page that the UIManager does not have yet, so that
 * opening such a page by name shows something. Each popup is built hidden, registered as a page,
 * and its close button is handed to the back key controller. Closing returns to the default page;
 * for the new-skin page it also clears the waiting skin and runs the home entry decision again.
 */
#include "game/home/PlaceholderPages.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameConfig.h"
#include "game/home/BackKeyController.h"
#include "game/home/MainMenuManager.h"
#include "game/home/UIManager.h"
#include "game/localisation/Languagemanager.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

const std::vector<PlaceholderPage>& PlaceholderPageList() {
    static const std::vector<PlaceholderPage> pages = {
        {"SkinPage", "Skins"},
        {"ShopPage", "Shop"},
        {MainMenuManager::kNewSkinPage, "New skin"},
        {"RatePage", "Rate us"},
        {"TimeRewardPage", "Time reward"},
    };
    return pages;
}

void AddPlaceholderPages(engine::Transform& root, UIManager& ui, BackKeyController& back) {
    using ui::kTheme;
    for (const PlaceholderPage& entry : PlaceholderPageList()) {
        if (ui.FindPage(entry.page)) continue;
        const std::string name(entry.page);
        // The page name is the stem of the object names: "ShopPage" gives "ShopPagePanel",
        // "ShopPagePopup" and "ShopPageCloseButton".
        engine::RectTransform& rect =
            engine::UiFactory::CreateRect(root, name + "Panel", ui::kCentre, {}, {1920, 1080});
        rect.Stretch();
        UIPanel& panel = ui::PagePanel(rect.gameObject(), true);
        const bool newSkin = entry.page == MainMenuManager::kNewSkinPage;
        // The close handler holds the manager through a Ref and does nothing once that is gone.
        ui::Panel popup =
            ui::MakePanel(rect.transform(), name + "Popup", {760.0f, 420.0f}, ui::Tr(entry.title),
                          name + "CloseButton", [nav = engine::Ref<UIManager>(&ui), newSkin] {
                              UIManager* m = nav.get();
                              if (!m) return;
                              m->ShowDefaultPage();
                              // The new-skin popup's close: the offer is declined, and the
                              // home entry decision goes on without it.
                              if (newSkin && MainMenuManager::HasLiveInstance()) {
                                  // The order matters: with NewSkinID still set, the decision
                                  // would choose this popup again. The default page is shown
                                  // first, so it cannot replace a popup that the decision opens.
                                  GameConfig::SetNewSkinID(0);
                                  MainMenuManager::Instance().RunEntryDecision();
                              }
                          });
        ui::Label(popup.card.transform(), name + "Text", ui::kCentre, {0.0f, -40.0f},
                  {680.0f, 120.0f}, ui::Tr(Languagemanager::Key::ComingSoon), kTheme.titleSize,
                  kTheme.gold);
        rect.gameObject().SetActive(false);
        AddPopupPage(ui, name, panel);
        back.pageButtons.push_back({name, popup.close});
    }
}

}  // namespace game
