#pragma once
// The page navigation of a scene (home, levels): one per scene, a scene singleton.
//
// A page shows its panels and hides every other panel of the manager, except the panels it
// ignores and the frozen ones. Showing page P (ShowPage(P, immediate)):
//   1. nothing happens when P's name is currentPage;
//   2. previousPage = currentPage; currentPage = P's name;
//   3. each panel of `panels`, in list order: shown when P lists it; otherwise hidden unless P
//      ignores it or it is frozen (UIPanel::freez); both with `immediate`;
//   4. onShowPage(P's name).
// Going back is one step deep: ShowPreviousPage shows previousPage, so calling it twice
// alternates between two pages. A page name that no page has changes nothing.
//
// Start: `panels` is every UIPanel under the manager's object (inactive ones included), then
// under each UImodules root; then the default page is shown immediately.
//
// isRate reads the profile key "RateUs" (1 once the store page was opened). OpenStore opens
// `url` in the system browser (through openUrl, which the application binds; without it, or
// when the browser cannot be started, a warning); with an empty url it logs
// "Unable to open URL, invalid OS".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/GameConfig.h"
#include "game/core/Singleton.h"
#include "game/home/Page.h"
#include "game/home/UIPanel.h"

namespace game {

class UIManager : public Singleton<UIManager> {
public:
    static constexpr std::string_view kRateUsKey = GameConfig::OtherKey::RateUs;

    std::vector<engine::Ref<engine::GameObject>> UImodules;
    // Called after every page change with the new page's name (by default nothing).
    static inline std::function<void(const std::string&)> onShowPage;
    std::vector<engine::Ref<UIPanel>> panels;
    std::vector<Page> pages;
    std::string currentPage;
    std::string previousPage;
    std::string url;

    // How the manager reaches the rest of the game: the click sound of ShowPreviousPage and
    // the system browser. The application binds them (sound: AudioManager::Shot; browser: the
    // desktop link opener); unbound they do nothing (the browser with a warning).
    static inline std::function<void(std::string_view)> playSound;
    static inline std::function<bool(const std::string&)> openUrl;

    void ShowPage(std::string_view pageName) { ShowPage(pageName, false); }
    void ShowPage(std::string_view pageName, bool immediate);
    void ShowPage(const Page& page, bool immediate);
    void ShowPreviousPage();
    void ShowDefaultPage();
    void FreezPanel(std::string_view panelName, bool value);
    void SetPanelVisible(std::string_view panelName, bool visible, bool immediate);
    void HideAll();
    const std::string& GetCurrentPage() const { return currentPage; }
    // The first page marked default_page (nullptr: none).
    const Page* GetDefaultPage() const;
    const Page* FindPage(std::string_view pageName) const;
    UIPanel* FindPanel(std::string_view panelName) const;

    static bool isRate();
    static void SetIsRate(bool rated);
    void OpenStore();

    // Collects `panels` (what Start does first); safe to call again.
    void BuildPanels();

protected:
    void Start() override;
};

}  // namespace game
