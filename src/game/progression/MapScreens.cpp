/*
 * Builds the map page, the level list and the ready page of the home scene, and holds the click,
 * navigation and level opening helpers they share. BuildMapScreens runs the three builders in a
 * fixed order, because the list needs the map's panel and the ready page needs both others. Each
 * builder makes its panel, fills the components that drive it, and registers its close button with
 * the back key. Choosing a level on the map leads to OpenReadyPage, which stores the level before
 * the page shows, and Play then reads that stored level when it starts.
 */
#include "game/progression/MapScreens.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/Attachment.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/anim/Skin.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/CanvasDetechBanner.h"
#include "game/audio/AudioManager.h"
#include "game/core/API.h"
#include "game/core/GameConfig.h"
#include "game/home/BackKeyController.h"
#include "game/home/MainMenuManager.h"
#include "game/home/Page.h"
#include "game/home/PopupPage.h"
#include "game/home/UIManager.h"
#include "game/home/UIPanel.h"
#include "game/level/WorldTheme.h"
#include "game/progression/LevelInfo.h"
#include "game/progression/LevelPage.h"
#include "game/progression/MapController.h"
#include "game/progression/RotateAvatar.h"
#include "game/progression/buttonStartGame.h"
#include "game/rewards/StaminaGate.h"
#include "game/skins/MixSkinManager.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

void PlayClick() {
    // Without an audio manager in the scene the click is silent.
    if (AudioManager* audio = AudioManager::InScene()) audio->Shot("Click");
}

// Can be null when the scene has no UIManager, so callers test the result before they show a page.
UIManager* Navigation() {
    return UIManager::InScene();
}

void OpenReadyPage(int level) {
    // Must run before SetCurrentLevel below, which overwrites the value saved here. While the
    // ready page is already showing, the first saved level is kept, so opening another level over
    // it does not replace the level from before the page opened.
    if (!LevelInfo::showing) LevelInfo::levelBefore = GameConfig::CurrentLevel();
    GameConfig::SetCurrentScene(GetSceneIndex(level));
    GameConfig::SetCurrentLevel(level);
    GameConfig::SetCurrentLevelID(level);
    if (UIManager* nav = Navigation()) nav->ShowPage(MapController::kReadyPage);
}

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using ui::kCentre;
using ui::kTheme;
using ui::Label;
using ui::Tr;

constexpr glm::vec2 kScreen{1920.0f, 1080.0f};
constexpr float kSectionWidth = 1920.0f, kMapHeight = 880.0f;
constexpr float kButtonSize = 118.0f;
constexpr float kTopBar = 136.0f;
constexpr Color kLockCover = Color::Bytes(
    34, 30, 48);  // a locked button's face  // the map page's title, list and close buttons

// The look of a world's section of the map: its sky, its ground and the ink of its path.
struct SectionLook {
    const char* name;  // a text of the language table
    int first, count;  // its levels
    Color skyTop, skyBottom, ground, groundLight;
};
// Built on the first call and shared afterwards. The order of the entries is the left to right
// order on the map, and the level ranges must follow on without gaps and agree with GetSceneIndex:
// the map numbers its buttons by position, and the list takes its level total from the last entry
// (51 + 20 - 1 = 70).
const std::array<SectionLook, 3>& Sections() {
    static const std::array<SectionLook, 3> looks = {{
        {"Forest", 1, 30, WorldOf(1).skyTop, WorldOf(1).skyBottom, WorldOf(1).edgeFill,
         WorldOf(1).edgeLight},
        {"Frozen", 31, 20, Color::Bytes(92, 150, 214), Color::Bytes(214, 236, 250),
         LiquidOf(LiquidKind::Snow).surface, LiquidOf(LiquidKind::Snow).deep},
        {"Desert", 51, 20, WorldOf(3).skyTop, WorldOf(3).skyBottom, WorldOf(3).edgeFill,
         WorldOf(3).edgeLight},
    }};
    return looks;
}

engine::RectTransform& Stretched(engine::Component& c) {
    engine::RectTransform& r = ui::RectOf(c);
    r.Stretch();
    return r;
}

// Buttons of the map and the list play "Click" through their own action (not the kit's
// "button" as well).
void ClickOnly(engine::Button& button) {
    // Removes whatever listeners the button has, not just the kit's sound, so it must be called
    // before the button's own action is added.
    button.onClick.RemoveAllListeners();
}

// A star glyph over its shadow.
GameObject& Star(Transform& parent, std::string name, glm::vec2 position, float size) {
    engine::Text& t = Label(parent, std::move(name), kCentre, position, {size, size}, "\u2605",
                            size, kTheme.gold);
    return t.gameObject();
}

// A padlock drawn from boxes, on a dark cover over a button's face.
GameObject& Lock(Transform& parent, std::string name, float size) {
    // Only the cover follows the size argument. The padlock keeps the same size on the map's 118
    // buttons and on the list's 200 buttons.
    constexpr float kPadlock = 118.0f;  // the padlock is drawn for this size of button
    engine::Image& cover = ui::Box(parent, std::move(name), kCentre, {}, {size, size}, kLockCover,
                                   kTheme.buttonRadius);
    Transform& d = cover.transform();
    // A corner radius of half the side makes this square a disc. The smaller box in the cover's
    // colour turns it into a ring, and the body, made after them, hides the ring's lower part, so
    // the order of these boxes matters.
    ui::Box(d, "Shackle", kCentre, {0.0f, 14.0f}, {kPadlock * 0.34f, kPadlock * 0.34f},
            kTheme.silver, kPadlock * 0.17f);
    ui::Box(d, "ShackleHole", kCentre, {0.0f, 12.0f}, {kPadlock * 0.2f, kPadlock * 0.22f},
            kLockCover, kPadlock * 0.1f);
    ui::Box(d, "LockBody", kCentre, {0.0f, -12.0f}, {kPadlock * 0.46f, kPadlock * 0.34f},
            kTheme.gold, 6.0f);
    ui::Box(d, "Keyhole", kCentre, {0.0f, -12.0f}, {8.0f, 16.0f}, kTheme.inkOnGold, 4.0f);
    return cover.gameObject();
}

// Where level k (0-based) of a section sits on its path: rows of ten that turn at the ends,
// each row a wave; the first row on top.
glm::vec2 PathPlace(int k, int rows) {
    // With three rows the gap is 230 and the top 210, so k = 0 sits at (-810, 210). k = 9 is at x
    // = 810, and k = 10 turns back: row 1, col 0, x index 9, again at 810 but 230 lower. The wave
    // depends on the x index and not on k, so buttons above each other share the same offset and
    // the rows never drift together.
    const int row = k / 10, col = k % 10;
    const int x = row % 2 == 0 ? col : 9 - col;
    const float rowGap = rows > 2 ? 230.0f : 300.0f;
    // Centres the rows around 20 below the middle: 210, -20 and -250 for three rows, 130 and -170
    // for two, before the wave is added.
    const float top = rowGap * static_cast<float>(rows - 1) * 0.5f - 20.0f;
    return {
        -810.0f + 180.0f * static_cast<float>(x),
        top - rowGap * static_cast<float>(row) + 34.0f * std::sin(static_cast<float>(x) * 1.1f)};
}

// The worn skin's colours of one hero: body, head and crest fills.
struct HeroColours {
    // These defaults are what the marker shows for any part whose colour cannot be read from the
    // worn skin.
    Color body = kTheme.fire, head = Color::Bytes(255, 222, 189), crest = kTheme.gold;
};
// Starts from the default colours, with an ice body for a hero other than "boy", and replaces them
// one by one from the skeleton's data. A skeleton that does not load, or a skin that is not found,
// returns the defaults, so the marker can be drawn either way.
HeroColours WornColours(std::string_view hero) {
    HeroColours c;
    if (hero != "boy") c.body = kTheme.ice;
    auto data = engine::SkeletonJson::Load(std::string("skeletons/") + std::string(hero));
    if (!data) return c;
    const engine::Skin* skin =
        data->FindSkin(MixSkinManager::BodySkinName(GameConfig::SelectedSkin(), hero));
    if (!skin) return c;
    // The slot's name serves as the attachment's name too. A missing slot, a missing attachment or
    // one that is not a plain shape leaves the colour unchanged, since only a shape's fill is read
    // here.
    auto fill = [&](const char* slot, Color& out) {
        const int index = data->FindSlot(slot);
        if (index < 0) return;
        if (const engine::Attachment* a = skin->GetAttachment(index, slot);
            a && a->kind == engine::Attachment::Kind::Shape)
            out = a->shape.fill;
    };
    fill("body", c.body);
    fill("head", c.head);
    fill("crest", c.crest);
    return c;
}

// The marker: a round pin with both heroes in their worn skins, over the active button.
RotateAvatar& BuildMarker(Transform& parent) {
    // The root has the size of a level button, and the visible pin is a group 110 above its
    // middle, so placing the root on a button leaves the pin standing over it. The colours are
    // read once, while the marker is built.
    engine::RectTransform& root =
        engine::UiFactory::CreateRect(parent, "MapMarker", kCentre, {}, {kButtonSize, kButtonSize});
    auto& marker = root.gameObject().AddComponent<RotateAvatar>();
    engine::RectTransform& group = engine::UiFactory::CreateRect(
        root.transform(), "MarkerGroup", kCentre, {0.0f, 110.0f}, {120.0f, 120.0f});
    ui::Box(group.transform(), "MarkerRing", kCentre, {}, {120.0f, 120.0f}, kTheme.gold, 60.0f);
    engine::Image& mask = ui::Box(group.transform(), "MarkerPicture", kCentre, {}, {104.0f, 104.0f},
                                  kTheme.panelFill, 52.0f);
    Transform& m = mask.transform();
    const std::pair<const char*, float> heroes[] = {{"boy", -22.0f}, {"girl", 22.0f}};
    for (auto [hero, x] : heroes) {
        const HeroColours c = WornColours(hero);
        const std::string n = std::string("Marker_") + hero;
        // Crest, body, head is the drawing order: the head covers the middle of the crest and
        // leaves its top 14 units showing, from 22 to 36.
        ui::Box(m, n + "Crest", kCentre, {x, 16.0f}, {40.0f, 40.0f}, c.crest, 20.0f);
        ui::Box(m, n + "Body", kCentre, {x, -26.0f}, {34.0f, 34.0f}, c.body, 10.0f);
        ui::Box(m, n + "Head", kCentre, {x, 6.0f}, {32.0f, 32.0f}, c.head, 16.0f);
    }
    marker.Group = &group;
    marker.maskRect = &ui::RectOf(mask);
    // The mask and the picture are the same rect here, because the heroes are drawn as children of
    // the mask and not as a separate image.
    marker.playerImage = &ui::RectOf(mask);
    return marker;
}

// --- the map -------------------------------------------------------------------------------------

void BuildMap(Transform& root, UIManager& ui, BackKeyController& back) {
    engine::RectTransform& rect =
        engine::UiFactory::CreateRect(root, "MapPanel", kCentre, {}, kScreen);
    rect.Stretch();
    if (Transform* toast = root.Find("ToastPanel"))  // the toast speaks over the map
        rect.transform().SetSiblingIndex(toast->GetSiblingIndex());
    GameObject& panelObject = rect.gameObject();
    UIPanel& panel = ui::PagePanel(panelObject, false);
    KeepClearOfBanner(panelObject);
    Transform& p = panelObject.transform();
    Stretched(ui::Box(p, "MapBack", kCentre, {}, kScreen, kTheme.sky, 0.0f, true));

    // The map: a horizontal scroll view over the screen's width, from under the top bar to the
    // bottom (above a banner ad), its sections as tall as the view.
    const float width = kSectionWidth * static_cast<float>(Sections().size());
    engine::ScrollView& scroll = engine::UiFactory::CreateScrollView(
        p, "MapScroll", kCentre, {}, {kScreen.x, kMapHeight}, {width, kMapHeight});
    scroll.vertical = false;
    engine::RectTransform& scrollRect = ui::RectOf(scroll);
    // The anchors span the whole panel, the height is cut by 136 and the centre moved down by 68.
    // The top edge therefore ends 136 below the panel's top and the bottom edge stays on the
    // panel's bottom, whatever the panel's height.
    scrollRect.anchorMin = {0.0f, 0.0f};
    scrollRect.anchorMax = {1.0f, 1.0f};
    scrollRect.sizeDelta = {0.0f, -kTopBar};
    scrollRect.anchoredPosition = {0.0f, -kTopBar * 0.5f};
    // Ties the content's height to the view, replacing the fixed kMapHeight it was created with.
    // Only its width, 3 * 1920 = 5760, stays fixed and gives the map its scrolling range.
    scroll.content->anchorMin.y = 0.0f;
    scroll.content->anchorMax.y = 1.0f;
    scroll.content->sizeDelta.y = 0.0f;
    Transform& content = scroll.content->transform();

    GameObject& mapObject = panelObject;
    // The controller sits on the page's own panel, so showing the page again triggers its OnEnable
    // and refreshes the buttons. Its Start gives up without content or sections, so both have to
    // be filled in by this builder.
    auto& map = mapObject.AddComponent<MapController>();
    map.sRect = &scroll;
    map.content = scroll.content;

    for (std::size_t s = 0; s < Sections().size(); s++) {
        const SectionLook& look = Sections()[s];
        // Sections stand edge to edge from the content's left: 0, 1920 and 3840.
        // MapController::ScrollPosition counts on equal widths, as it works from the number of
        // sections and the total width alone.
        const float left = kSectionWidth * static_cast<float>(s);
        const std::string name = look.name;
        engine::Image& sky = ui::Box(content, name + "Section", ui::kBottomLeft, {left, 0.0f},
                                     {kSectionWidth, kMapHeight}, look.skyBottom);
        engine::RectTransform& skyRect = ui::RectOf(sky);
        skyRect.anchorMax.y = 1.0f;  // as tall as the map
        skyRect.sizeDelta.y = 0.0f;
        Transform& sec = sky.transform();
        ui::Box(sec, name + "SkyTop", ui::kTop, {}, {kSectionWidth, kMapHeight * 0.45f},
                look.skyTop);
        ui::Box(sec, name + "Ground", ui::kBottom, {}, {kSectionWidth, 110.0f}, look.ground);
        ui::Box(sec, name + "GroundLine", ui::kBottom, {0.0f, 104.0f}, {kSectionWidth, 10.0f},
                look.groundLight);
        engine::Image& plate = ui::Box(sec, name + "TitlePlate", ui::kTop, {0.0f, -24.0f},
                                       {360.0f, 76.0f}, kTheme.chip, 38.0f);
        Label(plate.transform(), name + "Title", kCentre, {0.0f, 2.0f}, {340.0f, 70.0f},
              Tr(look.name), kTheme.bodySize + 4.0f);

        MapSection section{name, {}};
        // Rounds up to whole rows of ten: 30 levels give 3 rows, 20 give 2, and 21 would give 3.
        const int rows = (look.count + 9) / 10;
        // The path: dots from each button to the next (to the next section's first at the end).
        for (int k = 0; k < look.count; k++) {
            const glm::vec2 a = PathPlace(k, rows);
            glm::vec2 b;
            if (k + 1 < look.count)
                b = PathPlace(k + 1, rows);
            else if (s + 1 < Sections().size()) {
                // The next section can have another number of rows, and so another top row height,
                // so its first button is placed with its own row count and then moved one section
                // width to the right into this section's coordinates.
                const int nextRows = (Sections()[s + 1].count + 9) / 10;
                b = PathPlace(0, nextRows) + glm::vec2{kSectionWidth, 0.0f};
            } else
                break;
            // Three dots at a quarter, a half and three quarters of the way, so none lies on the
            // button centres. They are made before the buttons, which therefore cover any dot they
            // overlap.
            for (int d = 1; d <= 3; d++) {
                const glm::vec2 at = a + (b - a) * (static_cast<float>(d) / 4.0f);
                ui::Box(sec, name + "PathDot", kCentre, {at.x, at.y - 10.0f}, {16.0f, 16.0f},
                        kTheme.ink.WithAlpha(0.8f), 8.0f);
            }
        }
        for (int k = 0; k < look.count; k++) {
            const int level = look.first + k;
            const std::string id = "MapLevel" + std::to_string(level);
            engine::Button& b =
                ui::MakeButton(sec, id, kCentre, PathPlace(k, rows), {kButtonSize, kButtonSize}, "",
                               kTheme.fire, kTheme.titleSize * 0.75f);
            // The tap itself is bound later by MapController::Refresh, which plays the click
            // through OnLevelClicked. Keeping the kit's listener would add a second sound.
            ClickOnly(b);
            Transform& t = b.transform();
            auto& lb = b.gameObject().AddComponent<MapLevelButton>();
            lb.button = &b;
            lb.numberText =
                &Label(t, id + "Text", kCentre, {0.0f, 4.0f}, {kButtonSize, kButtonSize * 0.7f},
                       std::to_string(level), kTheme.buttonSize);
            lb.LeftStar = &Star(t, id + "LeftStar", {-40.0f, -62.0f}, 40.0f);
            lb.MiddleStar = &Star(t, id + "MiddleStar", {0.0f, -72.0f}, 44.0f);
            lb.RightStar = &Star(t, id + "RightStar", {40.0f, -62.0f}, 40.0f);
            lb.Lock = &Lock(t, id + "Lock", kButtonSize);
            // The order of this list matters more than the label above: Refresh numbers buttons by
            // their place over the joined sections and rewrites the text, so a button added out of
            // order would open another level.
            section.buttons.push_back(&lb);
        }
        map.sections.push_back(std::move(section));
    }
    // The marker's parent is the scroll view and not its content, so it does not move along with
    // the sections by itself when the map scrolls.
    BuildMarker(scroll.transform());

    // The top bar: the list, the title, the close cross.
    Label(p, "MapTitle", ui::kTop, {0.0f, -66.0f}, {600.0f, 100.0f}, Tr("Map"), kTheme.titleSize);
    engine::Button& list = ui::MakeButton(p, "MapListButton", ui::kTopLeft, {150.0f, -66.0f},
                                          {240.0f, 100.0f}, Tr("List"), kTheme.ice);
    // The listener holds a Ref and tests it, so a tap after the UIManager is gone does nothing.
    list.onClick.AddListener([nav = engine::Ref<UIManager>(&ui)] {
        if (nav) nav->ShowPage(kLevelListPage);
    });
    engine::Button& close = ui::IconButton(p, "MapCloseButton", ui::kTopRight, {-80.0f, -66.0f},
                                           104.0f, "\u2715", kTheme.red);
    close.onClick.AddListener([] { buttonStartGame::Instance().BackToHome(); });

    // The test level dropdown, shown to testers only (the remote configuration's debug switch).
    engine::Dropdown& dd = engine::UiFactory::CreateDropdown(p, "TestLevelDropdown", ui::kTopLeft,
                                                             {440.0f, -66.0f}, {280.0f, 80.0f}, {});
    dd.gameObject().AddComponent<DropdownHandlerSelectLevel>().dropdown = &dd;
    // HasLiveInstance is asked first, so Instance is not called without a live API object. The
    // switch is read once, while the page is built; a value that changes later does not show or
    // hide the dropdown here.
    dd.gameObject().SetActive(API::HasLiveInstance() && API::Instance().ApiInfor_.IsEnableDebug);

    Page page;
    // ShowPage is given this same name, and the back key entry below uses it to pair the page with
    // its close button, so the strings must stay equal.
    page.name = std::string(MapController::kMapPage);
    page.panels = {&panel};
    ui.pages.push_back(std::move(page));
    back.pageButtons.push_back({std::string(MapController::kMapPage), &close});
    // The page starts hidden, after its components are complete.
    panelObject.SetActive(false);
}

// --- the list ------------------------------------------------------------------------------------

void BuildList(Transform& root, UIManager& ui, UIPanel& mapPanel, BackKeyController& back) {
    constexpr int kPerPage = 10;
    // Counts on the sections being in level order, as it takes the end of the last one: 51 + 20 -
    // 1 = 70 levels, which makes (70 + 9) / 10 = 7 pages. LevelPage gets the last page's index, 6,
    // not the count.
    const int levels = Sections().back().first + Sections().back().count - 1;
    const int pages = (levels + kPerPage - 1) / kPerPage;
    GameObject& panelObject = AddPopupPage(root, ui, mapPanel, "LevelListPanel", kLevelListPage);
    // Closing the list goes back to the map and not to the home screen.
    ui::Panel popup =
        ui::MakePanel(panelObject.transform(), "LevelListPopup", {1400.0f, 860.0f}, Tr("Levels"),
                      "LevelListCloseButton", [nav = engine::Ref<UIManager>(&ui)] {
                          if (nav) nav->ShowPage(MapController::kMapPage);
                      });
    Transform& card = popup.card.transform();
    auto& levelPage = panelObject.AddComponent<LevelPage>();
    levelPage.max = pages - 1;

    for (int page = 0; page < pages; page++) {
        engine::RectTransform& pr =
            engine::UiFactory::CreateRect(card, "LevelListPage" + std::to_string(page), kCentre,
                                          {0.0f, -10.0f}, {1200.0f, 520.0f});
        for (int i = 0; i < kPerPage; i++) {
            const int level = page * kPerPage + i + 1;
            // Leaves the last page short when the total is no multiple of ten; with 75 levels the
            // eighth page would stop after five entries. With 70 each page is full.
            if (level > levels) break;
            const std::string id = "ListLevel" + std::to_string(level);
            // Two rows of five: x runs from -480 to 480 in steps of 240, and entries 5 to 9 form
            // the lower row.
            const glm::vec2 at{-480.0f + 240.0f * static_cast<float>(i % 5),
                               i < 5 ? 125.0f : -125.0f};
            engine::Button& b =
                ui::MakeButton(pr.transform(), id, kCentre, at, {200.0f, 200.0f}, "", kTheme.slate);
            ClickOnly(b);
            Transform& t = b.transform();
            // Set up before Awake, so the entry binds its tap.
            auto& entry = b.gameObject().AddComponent<selectLevel>();
            entry.button = &b;
            entry.lvText = &Label(t, id + "Text", kCentre, {0.0f, 24.0f}, {180.0f, 90.0f}, "",
                                  kTheme.titleSize);
            engine::RectTransform& stars = engine::UiFactory::CreateRect(
                t, id + "Stars", kCentre, {0.0f, -52.0f}, {180.0f, 60.0f});
            entry.star1 = &Star(stars.transform(), id + "Star1", {-50.0f, 0.0f}, 48.0f);
            entry.star2 = &Star(stars.transform(), id + "Star2", {0.0f, 6.0f}, 52.0f);
            entry.star3 = &Star(stars.transform(), id + "Star3", {50.0f, 0.0f}, 48.0f);
            // The three stars share one parent, so the entry can show or hide them together
            // through starObj as well as one by one.
            entry.starObj = &stars.gameObject();
            entry.lockObj = &Lock(t, id + "Lock", 200.0f);
            entry.Init(level);
        }
        levelPage.levelPages.push_back(&pr.gameObject());
        // Centres the row of bullets, 44 apart: with 7 pages the first is at -132, the fourth at 0
        // and the last at 132.
        const float bx =
            (static_cast<float>(page) - (static_cast<float>(pages) - 1.0f) * 0.5f) * 44.0f;
        ui::Box(card, "LevelListBulletSlot" + std::to_string(page), ui::kBottom, {bx, 60.0f},
                {24.0f, 24.0f}, kTheme.socket, 12.0f);
        // Lies exactly over the slot made just before it. Only the gold bullet is handed to
        // LevelPage, so the dark slot stays visible when the bullet is off. Bullets and pages are
        // added in the same loop, so one index fits both lists.
        levelPage.bullets.push_back(&ui::Box(card, "LevelListBullet" + std::to_string(page),
                                             ui::kBottom, {bx, 60.0f}, {24.0f, 24.0f}, kTheme.gold,
                                             12.0f)
                                         .gameObject());
    }
    engine::Button& prev = ui::IconButton(card, "LevelListPrevious", ui::kLeft, {-10.0f, -10.0f},
                                          110.0f, "\u2039", kTheme.steel);
    engine::Button& next = ui::IconButton(card, "LevelListNext", ui::kRight, {10.0f, -10.0f},
                                          110.0f, "\u203A", kTheme.steel);
    // Has to come before the listeners below, or it would remove them as well.
    ClickOnly(prev);
    ClickOnly(next);
    engine::Ref<LevelPage> pageRef(&levelPage);
    prev.onClick.AddListener([pageRef] {
        if (pageRef) pageRef->Previous();
    });
    next.onClick.AddListener([pageRef] {
        if (pageRef) pageRef->Next();
    });
    levelPage.buttonP = &prev;
    levelPage.buttonN = &next;
    back.pageButtons.push_back({std::string(kLevelListPage), popup.close});
}

// --- the ready page ------------------------------------------------------------------------------

void BuildReady(Transform& root, UIManager& ui, UIPanel& homePanel, UIPanel& mapPanel,
                UIPanel& listPanel, BackKeyController& back) {
    GameObject& panelObject =
        AddPopupPage(root, ui, homePanel, "ReadyPanel", MapController::kReadyPage);
    // The ready page shows over the screen it was opened from.
    ui.pages.back().ignoring_panels = {&homePanel, &mapPanel, &listPanel};
    ui::Panel popup =
        ui::MakePanel(panelObject.transform(), "ReadyPopup", {760.0f, 640.0f}, "",
                      "ReadyCloseButton", [] { buttonStartGame::Instance().ClosePopup(); });
    Transform& p = popup.card.transform();
    // The popup's own title is empty and hidden, and the level text below takes its place at the
    // top of the card.
    popup.title.gameObject().SetActive(false);
    engine::Text& levelText = Label(p, "ReadyLevelText", ui::kTop, {0.0f, -70.0f}, {560.0f, 90.0f},
                                    "", kTheme.titleSize, kTheme.gold);

    // The cost: a turning heart and "Cost :1".
    engine::RectTransform& heart =
        ui::IconRect(p, "ReadyCostHeart", ui::Icon::Heart, kCentre, {-110.0f, 120.0f}, 72.0f);
    auto& spin = heart.gameObject().AddComponent<RotateImg>();
    spin.speed = 90.0f;
    engine::Text& costText = Label(p, "ReadyCostText", kCentre, {40.0f, 120.0f}, {240.0f, 70.0f},
                                   "", kTheme.bodySize, kTheme.heartInk);

    // The level's rating.
    Label(p, "ReadyRateText", kCentre, {0.0f, 40.0f}, {600.0f, 50.0f}, Tr("Rate this level"),
          kTheme.smallSize, kTheme.inkDim, false);
    auto& rating = panelObject.AddComponent<starControl>();
    for (int i = 0; i < 3; i++) {
        const std::string id = "ReadyStar" + std::to_string(i + 1);
        const glm::vec2 at{-110.0f + 110.0f * static_cast<float>(i), -30.0f};
        // The button itself is transparent. It carries an outline star that stays in place and a
        // filled star over it, which is the one given to starControl, so switching the filled star
        // off uncovers the outline.
        engine::Button& b = engine::UiFactory::CreateButton(p, id, kCentre, at, {96.0f, 96.0f}, "",
                                                            Color::Clear(), 0.0f);
        ui::ClickSound(b);
        Label(b.transform(), id + "Slot", kCentre, {}, {96.0f, 96.0f}, "\u2606", 80.0f,
              kTheme.inkDim);
        // The filled stars are added in the order of i, so the index passed to Choose below
        // matches the star's place in starObj.
        rating.starObj.push_back(&Star(b.transform(), id + "On", {}, 80.0f));
        b.onClick.AddListener([r = engine::Ref<starControl>(&rating), i] {
            if (r) r->Choose(i);
        });
    }
    engine::Image& hand =
        ui::Box(p, "ReadyRateHand", kCentre, {170.0f, -66.0f}, {64.0f, 64.0f}, kTheme.gold, 32.0f);
    Label(hand.transform(), "ReadyRateHandGlyph", kCentre, {0.0f, 3.0f}, {64.0f, 64.0f}, "\u261D",
          42.0f, kTheme.inkOnGold);
    rating.hand = &hand.gameObject();

    engine::Button& play = ui::MakeButton(p, "ReadyPlayButton", kCentre, {0.0f, -190.0f},
                                          {360.0f, 130.0f}, Tr("Play"), kTheme.green, 56.0f);

    auto& info = panelObject.AddComponent<LevelInfo>();
    // The gate is looked up once, so it has to be in the world before these screens are built. It
    // receives the Play button and the two texts, and no start action is added to the button here.
    StaminaGate* gate = root.gameObject().world().FindObjectOfType<StaminaGate>();
    if (gate) {
        gate->playButton = &play;
        gate->costText = &costText;
        gate->levelText = &levelText;
        // A finished level started here is a replay: the home takes its win back as one.
        gate->startLevel = [start = std::move(gate->startLevel)] {
            // Evaluated when the action runs, so it sees the level chosen by then. With 12 as the
            // highest finished level, starting 12 is a replay and starting 13 is not.
            const bool replay = GameConfig::CurrentLevel() <= GameConfig::LevelUnlocked();
            const bool was = MainMenuManager::isChooseLevelSelected;
            // Set before the start action, so that it is already in place while the action runs. A
            // start that fails, or an empty action, puts the old value back, so a refused start
            // leaves no trace in the flag.
            MainMenuManager::isChooseLevelSelected = replay;
            const bool started = start ? start() : false;
            if (!started) MainMenuManager::isChooseLevelSelected = was;
            return started;
        };
        info.lives = gate;
    } else {
        engine::Log::Error("ready page: the home has no stamina gate; its Play starts nothing");
    }
    back.pageButtons.push_back({std::string(MapController::kReadyPage), popup.close});
}

}  // namespace

// The ready page must come last, as it takes the panels of the other two.
void BuildMapScreens(Transform& root, UIManager& ui, UIPanel& homePanel, BackKeyController& back) {
    root.gameObject().world().CreateObject("MapScreens").AddComponent<buttonStartGame>();
    BuildMap(root, ui, back);
    // Finds the panel by the name BuildMap gave it and uses the result without a test, so the two
    // strings must change together. The same holds for "LevelListPanel" and BuildList.
    UIPanel* mapPanel = root.Find("MapPanel")->gameObject().GetComponent<UIPanel>();
    BuildList(root, ui, *mapPanel, back);
    UIPanel* listPanel = root.Find("LevelListPanel")->gameObject().GetComponent<UIPanel>();
    BuildReady(root, ui, homePanel, *mapPanel, *listPanel, back);
}

}  // namespace game
