#pragma once
// The home pages that later work fills, present by name from now on: "SkinPage", "ShopPage",
// "NewSkinPage", "RatePage" and "TimeRewardPage". Until a page
// is filled it is a popup over the home page ("<Page>Panel", card "<Page>Popup") with the
// page's title and "Coming Soon" in the player's language, and a close button
// ("<Page>CloseButton") that shows the home page again; the back key presses that button. So a
// button or a rule that opens one of them never lands on an empty screen.
//
// Closing the new-skin page also runs the home setup (MainMenuManager::HomeSetup): the entry
// decision opened it, and going through the decision again would open it once more, the new
// skin still waiting to be shown.
//
// A page that `ui` already has (a filled page) is left alone: AddPlaceholderPages adds only the
// missing ones. Call it once the default page is in `ui.pages`.
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BackKeyController;
class UIManager;

struct PlaceholderPage {
    std::string_view page;
    std::string_view title;  // a text of the language table
};

// The pages above with their titles.
const std::vector<PlaceholderPage>& PlaceholderPageList();

void AddPlaceholderPages(engine::Transform& root, UIManager& ui, BackKeyController& back);

}  // namespace game
