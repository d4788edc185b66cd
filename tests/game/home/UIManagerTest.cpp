// Page navigation: pages, panels and their clips, the back key, toasts, the store link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/home/AndroidBackButton.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;
using game::UIManager;
using game::UIPanel;

// The tests build a small canvas with five panels on three pages, change pages through the
// UIManager and check which panels are switched on after a number of frames. Home and Shop have
// clips, so hiding them takes 0.25 s or 15 frames; the other three switch at once. Page names and
// sounds reach the tests through static hooks that append to lists in the fixture.
// UIPanel::uiAnimation counts the clips that are playing and has to come back to zero after any
// mix of page changes.
constexpr float kClip = 0.25f;  // every clip's length, seconds

class UIManagerTest : public ::testing::Test {
protected:
    // The hooks, the preference store and the animation counter are static, so they are set before
    // the manager exists. The pages are filled in before EndBuild and the first frame, because the
    // manager shows its default page when it starts and would find none otherwise.
    UIManagerTest() {
        store = engine::PrefStore::Open(dir / "profile.db");
        engine::Prefs::Use(store.get());
        UIPanel::uiAnimation = 0;
        UIManager::onShowPage = [this](const std::string& p) { shown.push_back(p); };
        UIManager::playSound = [this](std::string_view s) { sounds.push_back(std::string(s)); };

        world.BeginBuild();
        engine::Canvas& canvas = engine::UiFactory::CreateCanvas(world, "Canvas");
        GameObject& ui = world.CreateObject("UI", &canvas.transform());
        manager = &ui.AddComponent<UIManager>();
        home = &Panel(ui, "Home", true, true);
        shop = &Panel(ui, "Shop", true, false);
        settings = &Panel(ui, "Settings", false, false);
        orphan = &Panel(ui, "Orphan", false, true);
        GameObject& module = world.CreateObject("Module", &canvas.transform());
        hud = &Panel(module, "Hud", false, false);
        // The Hud lies under Module, outside the manager's own object, so the manager finds it by
        // way of this list.
        manager->UImodules = {&module};
        manager->pages = {MakePage("HomePage", {home, hud}, {}, true),
                          MakePage("ShopPage", {shop}, {hud}, false),
                          MakePage("SettingPage", {settings}, {}, false)};
        world.EndBuild();
        Frames(1);
    }
    // The hooks hold this fixture's address and Prefs holds a plain pointer to the store, so both
    // are cleared here, before the members they lead to are destroyed.
    ~UIManagerTest() override {
        UIManager::onShowPage = nullptr;
        UIManager::playSound = nullptr;
        UIManager::openUrl = nullptr;
        engine::Prefs::Use(nullptr);
    }

    // The first list names the panels the page switches on, the second those it leaves as they
    // are. A panel in neither list is hidden when the page opens, unless it is frozen.
    static game::Page MakePage(std::string name, std::vector<engine::Ref<UIPanel>> panels,
                               std::vector<engine::Ref<UIPanel>> ignoring, bool isDefault) {
        game::Page p;
        p.name = std::move(name);
        p.panels = std::move(panels);
        p.ignoring_panels = std::move(ignoring);
        p.default_page = isDefault;
        return p;
    }
    // A panel object under parent, with a pop-in show clip and a fade-out hide clip when asked.
    UIPanel& Panel(GameObject& parent, const std::string& name, bool clips, bool active) {
        GameObject& o = world.CreateObject(name, &parent.transform());
        o.AddComponent<engine::RectTransform>().Stretch();
        UIPanel& p = o.AddComponent<UIPanel>();
        // Without clips the show and hide names stay unset and the panel switches on or off in the
        // same call, with no frames to wait for.
        if (clips) {
            auto& player = o.AddComponent<engine::UiClipPlayer>();
            player.AddClip(engine::UiClip::Pop("PanelShow", kClip, true));
            player.AddClip(engine::UiClip::Fade("PanelHide", kClip, 1.0f, 0.0f));
            p.show = "PanelShow";
            p.hide = "PanelHide";
        }
        o.SetActive(active);
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++)
            world.Frame(1.0 / 60.0);
    }
    static bool On(const UIPanel* p) { return p->gameObject().activeSelf(); }
    // The order is home, shop, settings, orphan, hud, and the expected lists in the tests follow
    // it. Each value is the object's own flag, whatever state its parents are in.
    std::vector<bool> Visible() const {
        return {On(home), On(shop), On(settings), On(orphan), On(hud)};
    }

    // Members are destroyed from the bottom up: the UiSystem goes before the world it refers to,
    // and the store closes before its directory is removed.
    testing_support::TempDir dir;
    std::unique_ptr<engine::PrefStore> store;
    engine::World world;
    engine::UiSystem uiSystem{world};
    UIManager* manager = nullptr;
    UIPanel *home, *shop, *settings, *orphan, *hud;
    std::vector<std::string> shown;
    std::vector<std::string> sounds;
};

TEST_F(UIManagerTest, StartCollectsEveryPanelAndShowsTheDefaultPageAtOnce) {
    ASSERT_EQ(manager->panels.size(), 5u);  // inactive ones and the module's included
    // The module's panel comes last, after the four under the manager's own object.
    EXPECT_EQ(manager->panels[4].get(), hud);
    EXPECT_EQ(manager->GetCurrentPage(), "HomePage");
    // The first page has nothing behind it, so the previous page is an empty name, not the default
    // page itself.
    EXPECT_EQ(manager->previousPage, "");
    EXPECT_EQ(shown, std::vector<std::string>{"HomePage"});
    // Shown immediately: the home panel is in its end pose, nothing is animating, and the
    // orphan panel (on no page) is switched off.
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(UIPanel::uiAnimation, 0);
    EXPECT_FLOAT_EQ(home->gameObject().transform().localScale().x, 1.0f);
}

TEST_F(UIManagerTest, APageShowsItsPanelsAndHidesTheRestButTheIgnoredOnes) {
    struct Step {
        const char* page;
        std::vector<bool> visible;  // home, shop, settings, orphan, hud once clips are over
    };
    // The order of the steps matters for the hud. ShopPage does not switch it on but leaves it on,
    // since HomePage came before it both times; SettingPage names it in neither list and so
    // switches it off.
    const Step steps[] = {
        {"ShopPage", {false, true, false, false, true}},      // the hud is ignored
        {"SettingPage", {false, false, true, false, false}},  // the hud is hidden
        {"HomePage", {true, false, false, false, true}},
        {"ShopPage", {false, true, false, false, true}},
    };
    for (const Step& s : steps) {
        manager->ShowPage(s.page);
        // 30 frames are 0.5 s, twice the clip length, so show and hide clips have both ended.
        Frames(30);
        EXPECT_EQ(Visible(), s.visible) << s.page;
        EXPECT_EQ(manager->GetCurrentPage(), s.page);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"HomePage", "ShopPage", "SettingPage", "HomePage",
                                               "ShopPage"}));
    EXPECT_EQ(UIPanel::uiAnimation, 0);
}

TEST_F(UIManagerTest, TheSamePageOrAnUnknownNameChangesNothing) {
    manager->ShowPage("ShopPage");
    Frames(30);
    shown.clear();
    for (const char* name : {"ShopPage", "NoSuchPage", ""}) {
        manager->ShowPage(name);
        EXPECT_EQ(manager->GetCurrentPage(), "ShopPage") << name;
        // Showing the current page again must not store it as the previous one. Otherwise
        // previousPage would become ShopPage and going back would lead nowhere.
        EXPECT_EQ(manager->previousPage, "HomePage") << name;
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false, false, true}));
}

TEST_F(UIManagerTest, GoingBackIsOneStepDeepAndAlternates) {
    manager->ShowPage("ShopPage");
    manager->ShowPage("SettingPage");
    // Going back swaps the current and the previous page instead of walking down a history. From
    // Home, Shop, Settings the three calls give Shop, Settings, Shop, and Home is not reached this
    // way.
    manager->ShowPreviousPage();
    EXPECT_EQ(manager->GetCurrentPage(), "ShopPage");
    manager->ShowPreviousPage();
    EXPECT_EQ(manager->GetCurrentPage(), "SettingPage");
    manager->ShowPreviousPage();
    EXPECT_EQ(manager->GetCurrentPage(), "ShopPage");
    // Three sounds for three steps back: the two ShowPage calls before them were silent.
    EXPECT_EQ(sounds, (std::vector<std::string>{"button", "button", "button"}));
    manager->ShowDefaultPage();
    EXPECT_EQ(manager->GetCurrentPage(), "HomePage");
}

TEST_F(UIManagerTest, AFrozenPanelStaysUntilItIsEnabledAgain) {
    orphan->gameObject().SetActive(true);
    manager->FreezPanel("Orphan", true);
    // An unknown name is passed over, so callers need not check that the panel exists.
    manager->FreezPanel("NoSuchPanel", true);  // nothing
    // Neither page lists the orphan panel, so without the freeze the first of these calls would
    // already switch it off.
    manager->ShowPage("ShopPage");
    manager->ShowPage("SettingPage");
    Frames(30);
    EXPECT_TRUE(On(orphan));
    EXPECT_TRUE(orphan->freez);
    // Hidden on purpose, then shown: enabling clears the freeze, the next page hides it.
    manager->SetPanelVisible("Orphan", false, false);
    EXPECT_FALSE(On(orphan));
    manager->SetPanelVisible("Orphan", true, false);
    EXPECT_FALSE(orphan->freez);
    manager->ShowPage("HomePage");
    // No frames are needed before this check, as the orphan panel has no hide clip.
    EXPECT_FALSE(On(orphan));
}

TEST_F(UIManagerTest, AHideClipRunsToItsEndInRealTimeBeforeThePanelGoes) {
    world.time().timeScale = 0.0f;  // a frozen level
    manager->ShowPage("ShopPage");
    EXPECT_TRUE(home->isPlaying());
    EXPECT_TRUE(shop->isPlaying());
    // One hide clip on Home and one show clip on Shop run side by side, and each counts once.
    EXPECT_EQ(UIPanel::uiAnimation, 2);
    EXPECT_EQ(home->currentClip, "PanelHide");
    Frames(10);  // 1/6 s of 1/4 s
    EXPECT_TRUE(On(home));
    // The fixture adds no CanvasGroup of its own; this one comes with the fade clip. Its alpha
    // lies strictly between 0 and 1 because 10 of the clip's 15 frames have passed.
    auto* fade = home->gameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(fade->alpha, 0.0f);
    EXPECT_LT(fade->alpha, 1.0f);
    // 20 frames are 0.33 s, past the end at 0.25 s. The panel is switched off at that end, not
    // when the page changes.
    Frames(10);
    EXPECT_FALSE(On(home));
    EXPECT_FALSE(home->isPlaying());
    EXPECT_EQ(UIPanel::uiAnimation, 0);
    EXPECT_FLOAT_EQ(shop->gameObject().transform().localScale().x, 1.0f);  // show clip's end
}

TEST_F(UIManagerTest, APanelShownAgainDuringItsHideStaysShown) {
    manager->ShowPage("ShopPage");
    // 3 frames are 0.05 s, so the hide clip still has 0.2 s to go. Its end must be dropped when
    // the show clip takes over, or it would switch off a panel that belongs to the current page.
    Frames(3);
    manager->ShowPage("HomePage");  // the home panel's hide clip is still playing
    EXPECT_EQ(home->currentClip, "PanelShow");
    Frames(30);
    EXPECT_TRUE(On(home));
    EXPECT_FALSE(On(shop));
    EXPECT_EQ(UIPanel::uiAnimation, 0);
}

TEST_F(UIManagerTest, ImmediateAndInterruptedClipsLeaveNoAnimationCounted) {
    // An immediate hide with a hide clip puts its end pose on and switches the panel off.
    manager->SetPanelVisible("Home", false, true);
    EXPECT_FALSE(On(home));
    EXPECT_EQ(UIPanel::uiAnimation, 0);
    // A panel switched off in the middle of its clip no longer counts as playing.
    manager->SetPanelVisible("Home", true, false);
    EXPECT_EQ(UIPanel::uiAnimation, 1);
    // This goes past the manager and switches the object off directly. The panel has to take
    // itself out of the count, as its clip will not reach an end that could do so.
    home->gameObject().SetActive(false);
    EXPECT_EQ(UIPanel::uiAnimation, 0);
    EXPECT_FALSE(home->isPlaying());
    // Home is already off, so the hud is what HideAll still has to switch off here.
    manager->HideAll();
    Frames(30);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(UIManagerTest, TheBackKeyClicksTheBackButtonOfThePanelOnScreen) {
    // The shop's back button goes back; Escape / gamepad B arrive as the button "Back".
    auto& back = engine::UiFactory::CreateButton(shop->transform(), "Back", {0, 1}, {60, -60},
                                                 {80, 80}, "<");
    back.onClick.AddListener([this] { manager->ShowPreviousPage(); });
    back.gameObject().AddComponent<game::AndroidBackButton>();
    engine::ScriptedInput keys;
    world.input().AddSource(&keys);
    // f is the next frame to run. The first four frames are f to f+3 and hold the press at f+2;
    // the twelve after ShowPage are f+4 to f+15 and hold the long press from f+10 to f+14.
    std::int64_t f = world.time().frameCount + 1;
    keys.Press("Back", f + 2);           // on the home page: the shop's button is off
    keys.Press("Back", f + 10, f + 14);  // held for five frames: one click
    Frames(4);
    EXPECT_EQ(manager->GetCurrentPage(), "HomePage");
    EXPECT_TRUE(sounds.empty());
    manager->ShowPage("ShopPage");
    // At f+10 the shop's show clip is still running, and the click counts all the same. A second
    // click from the held key would find the shop still fading out and lead back to ShopPage, so
    // HomePage and a single sound prove that one press clicks once.
    Frames(12);
    EXPECT_EQ(manager->GetCurrentPage(), "HomePage");
    EXPECT_EQ(sounds, std::vector<std::string>{"button"});
    // The input system keeps a pointer to this local object, so it is removed before the object
    // goes out of scope.
    world.input().RemoveSource(&keys);
}

TEST_F(UIManagerTest, ToastShowsItsTextAndGoesByItself) {
    GameObject& panel = world.CreateObject("Toast", &manager->transform());
    panel.AddComponent<engine::RectTransform>();
    auto& text = panel.AddComponent<engine::Text>();
    auto& player = panel.AddComponent<engine::UiClipPlayer>();
    // The clip is 0.5 s or 30 frames long and decides how long the toast stays while ToastMgr
    // finds it by name.
    player.AddClip(engine::UiClip::Fade("Toast", 0.5f, 0.0f, 1.0f));
    panel.SetActive(false);
    auto& toast = world.CreateObject("ToastMgr").AddComponent<game::ToastMgr>();
    toast.toastPanel = &panel;
    toast.text = &text;
    int done = 0;
    world.time().timeScale = 0.0f;
    toast.Show("Comming Soon", [&] { done++; });
    EXPECT_FALSE(panel.activeSelf());  // on the main thread's next frame
    Frames(1);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(text.text, "Comming Soon");
    // 21 frames are 0.35 s, inside the clip; the next 15 make 36 frames or 0.6 s, past its end.
    // The callback runs once, when the panel goes.
    Frames(20);
    EXPECT_TRUE(panel.activeSelf());
    Frames(15);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(done, 1);
    // Without the clip the toast stays for its duration of real time.
    player.Stop();
    // No clip has this name, so the duration takes over: still on after 0.33 s, gone after 0.67 s.
    toast.clip = "Missing";
    toast.duration = 0.5f;
    toast.Show("Skip Level", [&] { done++; });
    Frames(20);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(text.text, "Skip Level");
    Frames(20);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(done, 2);
}

TEST_F(UIManagerTest, OpenStoreRemembersTheRatingAndOpensTheLink) {
    engine::LogCapture log;
    EXPECT_FALSE(UIManager::isRate());
    // No openUrl hook is set yet, so nothing can be opened and the rating must stay unset.
    manager->OpenStore();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Unable to open URL, invalid OS"));
    EXPECT_FALSE(UIManager::isRate());
    std::vector<std::string> opened;
    // The hook returns true to report that the link was opened. It refers to the local list; the
    // fixture's destructor clears it before another test runs.
    UIManager::openUrl = [&](const std::string& u) {
        opened.push_back(u);
        return true;
    };
    manager->url = "https://example.com/frostfire";
    manager->OpenStore();
    EXPECT_TRUE(UIManager::isRate());
    EXPECT_EQ(store->GetInt("RateUs"), 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/frostfire"});
    UIManager::SetIsRate(false);
    EXPECT_EQ(store->GetInt("RateUs"), 0);
}

}  // namespace
