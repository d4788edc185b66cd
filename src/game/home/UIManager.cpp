/*
 * Finds pages and panels by name and switches between pages by showing or hiding each collected
 * panel. The overloads that take a name resolve it and pass a copy of the page on to the one that
 * does the switch. That one records the names first, then walks the panels and calls onShowPage
 * last. Lookups take the first match in list order.
 */
#include "game/home/UIManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/store/Prefs.h"

namespace game {

void UIManager::Start() {
    BuildPanels();
    if (const Page* page = GetDefaultPage()) ShowPage(*page, true);
}

void UIManager::BuildPanels() {
    panels.clear();
    auto add = [this](const engine::GameObject& root) {
        // A module that sits under the manager's own object, or under another module, is reached
        // twice; the search keeps its panels from being listed twice.
        for (UIPanel* p : root.GetComponentsInChildren<UIPanel>(true))
            if (std::find(panels.begin(), panels.end(), p) == panels.end()) panels.push_back(p);
    };
    add(gameObject());
    for (const auto& module : UImodules)
        if (module) add(*module);
}

const Page* UIManager::FindPage(std::string_view pageName) const {
    for (const Page& p : pages)
        if (p.name == pageName) return &p;
    return nullptr;
}

const Page* UIManager::GetDefaultPage() const {
    for (const Page& p : pages)
        if (p.default_page) return &p;
    return nullptr;
}

UIPanel* UIManager::FindPanel(std::string_view panelName) const {
    for (const auto& p : panels)
        if (p && p->gameObject().name() == panelName) return p.get();
    return nullptr;
}

void UIManager::ShowPage(std::string_view pageName, bool immediate) {
    if (const Page* page = FindPage(pageName)) {
        Page copy = *page;  // a listener may change `pages`
        ShowPage(copy, immediate);
    }
}

void UIManager::ShowPage(const Page& page, bool immediate) {
    if (page.name == currentPage) return;
    // Going from "A" to "B" leaves previousPage = "A"; going back then makes "A" current and "B"
    // previous.
    previousPage = currentPage;
    currentPage = page.name;
    auto listed = [](const std::vector<engine::Ref<UIPanel>>& list, const UIPanel* p) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == p; });
    };
    // Walks a copy, because switching panels runs other code that may change `panels`. A Ref in
    // the copy can still go null on the way, hence the check.
    auto snapshot = panels;
    for (const auto& ref : snapshot) {
        UIPanel* panel = ref.get();
        if (!panel) continue;
        // Being listed wins over the other two rules: a frozen panel that the page lists is still
        // shown, as freez only prevents hiding.
        if (listed(page.panels, panel))
            panel->SetVisible(true, immediate);
        else if (!listed(page.ignoring_panels, panel) && !panel->freez)
            panel->SetVisible(false, immediate);
    }
    if (onShowPage) onShowPage(page.name);
}

void UIManager::ShowPreviousPage() {
    if (playSound) playSound("button");
    // Before the first page change previousPage is empty, so the lookup finds nothing unless a
    // page has an empty name.
    ShowPage(previousPage, false);
}

void UIManager::ShowDefaultPage() {
    if (const Page* page = GetDefaultPage()) {
        Page copy = *page;
        ShowPage(copy, false);
    }
}

void UIManager::FreezPanel(std::string_view panelName, bool value) {
    if (UIPanel* p = FindPanel(panelName)) p->freez = value;
}

void UIManager::SetPanelVisible(std::string_view panelName, bool visible, bool immediate) {
    if (UIPanel* p = FindPanel(panelName)) p->SetVisible(visible, immediate);
}

void UIManager::HideAll() {
    auto snapshot = panels;
    // Goes past pages and freez: frozen panels are hidden too, and currentPage keeps its name.
    for (const auto& p : snapshot)
        if (p) p->SetVisible(false, false);
}

bool UIManager::isRate() {
    // A missing key reads as 0, which means not rated.
    return engine::Prefs::Store().GetInt(kRateUsKey, 0) == 1;
}

void UIManager::SetIsRate(bool rated) {
    engine::Prefs::Store().SetInt(kRateUsKey, rated ? 1 : 0);
}

void UIManager::OpenStore() {
    if (url.empty()) {
        engine::Log::Warning("Unable to open URL, invalid OS");
        return;
    }
    SetIsRate(true);
    if (!openUrl)
        engine::Log::Warningf("UIManager: no browser to open {}", url);
    else if (!openUrl(url))
        engine::Log::Warningf("UIManager: the browser did not open {}", url);
}

}  // namespace game
