/*
 * Builds an empty full-screen panel, places it under the toast and registers it as a page that
 * leaves the panel behind it alone. The caller gets the hidden object back to fill with content.
 */
#include "game/home/PopupPage.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/home/Page.h"
#include "game/home/UIManager.h"
#include "game/home/UIPanel.h"
#include "game/ui/Widgets.h"

namespace game {

engine::GameObject& AddPopupPage(engine::Transform& root, UIManager& ui, UIPanel& behind,
                                 std::string panelName, std::string_view pageName) {
    engine::RectTransform& rect = engine::UiFactory::CreateRect(
        root, std::move(panelName), ui::kCentre, {}, {1920.0f, 1080.0f});
    rect.Stretch();
    // Taking the toast's own index puts the panel just before it: with the toast at 4, the panel
    // gets 4 and the toast moves to 5, so it is still drawn on top.
    if (engine::Transform* toast = root.Find("ToastPanel"))
        rect.transform().SetSiblingIndex(toast->GetSiblingIndex());
    engine::GameObject& object = rect.gameObject();
    Page page;
    page.name = std::string(pageName);
    page.panels = {&ui::PagePanel(object, true)};
    page.ignoring_panels = {&behind};
    ui.pages.push_back(std::move(page));
    object.SetActive(false);
    return object;
}

}  // namespace game
