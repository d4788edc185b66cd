/*
 * Builds the popup that announces a new version, registers it as a page and creates the component
 * that does the version check. The Update button forwards to that component, and the Later button
 * goes back through the page manager.
 */
#include "game/home/UpdatePage.h"

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/API.h"
#include "game/home/PopupPage.h"
#include "game/home/UIManager.h"
#include "game/home/UIPanel.h"
#include "game/localisation/checkVersionGame.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

using ui::kCentre;
using ui::kTheme;

void BuildUpdatePage(engine::Transform& root, UIManager& ui, UIPanel& homePanel) {
    engine::GameObject& panelObject = AddPopupPage(root, ui, homePanel, "UpdatePanel", kUpdatePage);
    // On an object of its own, which stays active: it checks when the home starts, after the
    // page navigation has shown the home page.
    auto& check = panelObject.world().CreateObject("VersionCheck").AddComponent<checkVersionGame>();
    check.version = checkVersionGame::kBuildVersion;
    // The same name the page was registered under, so the check can ask for it.
    check.updatePage = std::string(kUpdatePage);

    ui::Panel popup = ui::MakePanel(panelObject.transform(), "UpdatePopup", {820.0f, 460.0f},
                                    ui::Tr("New version"));
    engine::Transform& p = popup.card.transform();
    std::string note;
    // The note is read once, while the page is built, so text that reaches the API later does not
    // appear here. Without a live API, or with an empty note, the translated default is used; a
    // note from the API is shown as it comes.
    if (API::HasLiveInstance()) note = API::Instance().ApiInfor_.whatNewVersion;
    if (note.empty()) note = ui::Tr("New levels and fixes are waiting in the store");
    ui::Label(p, "UpdateText", kCentre, {0.0f, 45.0f}, {760.0f, 60.0f},
              ui::Tr("A new version is available"), kTheme.bodySize);
    ui::Label(p, "UpdateNote", kCentre, {0.0f, -15.0f}, {760.0f, 50.0f}, std::move(note),
              kTheme.smallSize, kTheme.inkDim, false);

    // The listener may outlive the check object; the Ref then turns the press into nothing.
    engine::Ref<checkVersionGame> checkRef(&check);
    engine::Button& update = ui::MakeButton(p, "UpdateButton", kCentre, {170.0f, -140.0f},
                                            {300.0f, 120.0f}, ui::Tr("Update"), kTheme.green);
    update.onClick.AddListener([checkRef] {
        if (checkRef) checkRef->updateVerSion();
    });
    // Mirrors the Update button: centres at -170 and 170 with a width of 300 leave a gap of 40
    // between them.
    engine::Button& later = ui::MakeButton(p, "LaterButton", kCentre, {-170.0f, -140.0f},
                                           {300.0f, 120.0f}, ui::Tr("Later"), kTheme.grey);
    engine::Ref<UIManager> uiRef(&ui);
    // Asks for the default page, not the previous one, so the target does not depend on which page
    // was open before.
    later.onClick.AddListener([uiRef] {
        if (uiRef) uiRef->ShowDefaultPage();
    });
}

}  // namespace game
