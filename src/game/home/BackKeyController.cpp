/*
 * Decides what the back key does from the page on show, and builds the quit question that the home
 * scene hangs on it. Back works through early returns, from the cases that block the key, through
 * the current page's own button, to onDefault. Pages are matched by name, so the names in
 * heldPages and pageButtons must equal those in the manager's page list.
 */
#include "game/home/BackKeyController.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/EventPump.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/core/API.h"
#include "game/core/SceneMgr.h"
#include "game/home/Page.h"
#include "game/home/UIManager.h"
#include "game/home/UIPanel.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

void BackKeyController::Update() {
    if (engine::Input::GetButtonDown(kBackButton)) Back();
}

UIManager* BackKeyController::Navigation() {
    // Looked up on first use and then kept; while none is found, each call searches again, so a
    // manager created later is still picked up.
    if (!navigation) navigation = world().FindObjectOfType<UIManager>();
    return navigation.get();
}

void BackKeyController::Back() {
    if (SceneMgr::isLoading) return;
    // A rewarded video asked for or on screen holds the key: its answer must find the page (and
    // the level) it was asked from, and nothing may quit or leave under it.
    if (API::HasLiveInstance() && API::Instance().onRewardSuccess) return;
    UIManager* ui = Navigation();
    const Page* defaultPage = ui ? ui->GetDefaultPage() : nullptr;
    const std::string page = ui ? ui->GetCurrentPage() : std::string();
    // With no manager, no default page or no current page, this is skipped and the press goes to
    // onDefault.
    if (defaultPage && !page.empty() && page != defaultPage->name) {
        // Checked before the page buttons, so a page in both lists stays held.
        if (std::find(heldPages.begin(), heldPages.end(), page) != heldPages.end()) return;
        // If a page is listed twice, its first entry wins.
        auto own = std::find_if(pageButtons.begin(), pageButtons.end(),
                                [&](const PageButton& b) { return b.page == page; });
        if (own == pageButtons.end()) {
            ui->ShowDefaultPage();
        } else if (engine::Button* button = own->button.get()) {
            button->Press();
        } else {
            engine::Log::Warningf("back key: the back button of '{}' is gone; back to '{}'", page,
                                  defaultPage->name);
            ui->ShowDefaultPage();
        }
        return;
    }
    if (onDefault) onDefault();
}

void BackKeyController::RequestQuit() {
    engine::Log::Info("the player quits the game");
    engine::EventPump::Main().RequestQuit();
}

bool BackKeyController::quitRequested() {
    return engine::EventPump::Main().quitRequested();
}

void AddPopupPage(UIManager& ui, std::string name, UIPanel& panel) {
    Page page;
    page.name = std::move(name);
    page.panels = {&panel};
    // The default page's panels are taken at this call, so that page must already be in the list,
    // and panels added to it later are not included.
    if (const Page* home = ui.GetDefaultPage()) page.ignoring_panels = home->panels;
    ui.pages.push_back(std::move(page));
}

// Builds the hidden popup, registers it as a page and connects it to the back key. While the
// question is open the current page is QuitPage, so a second press of Back presses No and returns
// to the default page instead of asking again.
void AddQuitQuestion(engine::Transform& root, UIManager& ui, BackKeyController& back) {
    using ui::kTheme;
    engine::RectTransform& rect =
        engine::UiFactory::CreateRect(root, "QuitPanel", ui::kCentre, {}, {1920.0f, 1080.0f});
    rect.Stretch();
    UIPanel& panel = ui::PagePanel(rect.gameObject(), true);
    ui::Panel popup =
        ui::MakePanel(rect.transform(), "QuitPopup", {760.0f, 400.0f}, ui::Tr("Quit the game?"));
    engine::Transform& card = popup.card.transform();
    engine::Button& yes = ui::MakeButton(card, "QuitYesButton", ui::kBottom, {-170.0f, 90.0f},
                                         {280.0f, 120.0f}, ui::Tr("Yes"), kTheme.red);
    engine::Button& no = ui::MakeButton(card, "QuitNoButton", ui::kBottom, {170.0f, 90.0f},
                                        {280.0f, 120.0f}, ui::Tr("No"), kTheme.green);
    yes.onClick.AddListener([] { BackKeyController::RequestQuit(); });
    no.onClick.AddListener([nav = engine::Ref<UIManager>(&ui)] {
        if (UIManager* m = nav.get()) m->ShowDefaultPage();
    });
    rect.gameObject().SetActive(false);

    AddPopupPage(ui, std::string(BackKeyController::kQuitPage), panel);
    back.navigation = &ui;
    back.pageButtons.push_back({std::string(BackKeyController::kQuitPage), &no});
    // Replaces any onDefault set before. The home scene wraps this function in its own check
    // afterwards, so that wrapping must come after this call.
    back.onDefault = [nav = engine::Ref<UIManager>(&ui)] {
        if (UIManager* m = nav.get()) m->ShowPage(BackKeyController::kQuitPage);
    };
}

}  // namespace game
