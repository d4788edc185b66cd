#pragma once
// The cross-promotion: the maker's other games, from the remote configuration.
//
// One instance: the first manager created becomes it and keeps its object (from its root)
// across scene loads, so the list, the icon cache and the first-run mark last the whole run;
// a later manager destroys its own object at once. On creation the profile key "FirstOpenMoreGame"
// is set to 1 the first time (openFirstTime then stays true for this run), and the instance
// registers with the service facade a defaults contributor (the default list as JSON under
// RemoteKey()) and a listener for the end of the remote fetch, which loads the list. Both are
// removed when it is destroyed. A manager whose Android default list is still empty then takes
// the list that comes with the game (BundledList).
//
// Loading the list (LoadMoregames):
//   1. read RemoteKey()'s value (the key and value go to the facade's debug output), parse it;
//   2. moregameCanUse = the games whose package is not installed (API::IsAppInstalled), in
//      list order. The package is the game link with storeDetailsPrefix taken off its start
//      (a link without the prefix is its own package);
//   3. the featured game is the first with "Feature", else the first with a "FullLink"; one
//      occurrence of it leaves moregameCanUse;
//   4. moregameCanUse is shuffled (API::Shuffle); IsMoregameLoaded is set;
//   5. the popup may show again; when the featured game has a "FullLink" its picture is
//      downloaded and, on success, the featured popup is shown (ShowMoregameFull).
// A new load forgets what the last one handed out; downloads of an older load are ignored.
//
// GetGame(item): a featured item takes the featured game when there is one. Otherwise, when
// moregameCanUse is empty and moregameUsed is not, the first used game goes back; then a random
// game of moregameCanUse moves to moregameUsed and goes to the item (none left: the item gets
// nothing). A game with an icon address marks the item loading; the icon cached for its package
// is applied at once, else it is downloaded (engine::PictureDownloader, cache key = the
// package): on error the loading mark is cleared, on success the picture is cached under the
// package (the first download of a package wins) and applied.
//
// ShowMoregameFull(callback): nothing when the popup was already shown since the last load or
// on the very first run of the game; with no featured picture, callback(); otherwise the popup
// is made from fullPopupTemplate under the manager and given the featured game and picture.
//
// OpenStorePage(game): the desktop opens the game's link unchanged (engine::LinkOpener, which
// opens only http(s) links).
//
// Pictures are drawn through sprites defined from the downloaded files; their names are made
// here ("MoregameIcon1", ...), never from remote text.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/services/PictureDownloader.h"
#include "engine/services/RemoteConfig.h"
#include "game/ads/MoregameInfor.h"
#include "game/ads/MoregameInfors.h"

namespace game {

class MoregameItem;
class MoregameFullPopup;

class MoregameManager : public engine::Component {
public:
    // A downloaded picture, drawn through the sprite of that name.
    struct Picture {
        std::string sprite;
        int width = 0;
        int height = 0;
    };

    // The remote key of the list; the desktop build adds no platform suffix.
    static constexpr std::string_view kRemoteKeyBase = "moregameInfor_tandrel";
    static std::string RemoteKey() { return std::string(kRemoteKeyBase); }

    // The store's details-link prefix (a setting): a game link starting with it ends in the
    // game's package.
    static inline std::string storeDetailsPrefix = "https://play.google.com/store/apps/details?id=";

    // Carried with the manager's settings; the list handling does not read it.
    bool IsAddFeatureGameToRandomList = false;
    // The default lists (content); the desktop build registers the Android one.
    MoregameInfors defaultAndroid;
    MoregameInfors defaultIos;
    // The spreadsheets the default lists are imported from (settings, see MoregameSheet).
    std::string androidSheetId;
    std::string androidGridId;
    std::string iosSheetId;
    std::string iosGridId;
    // The featured popup's template; empty: MoregameFullPopup::DefaultTemplate().
    engine::Prefab fullPopupTemplate;

    MoregameInfors moregameInfors;  // the loaded list
    std::vector<MoregameInfor> moregameCanUse;
    std::vector<MoregameInfor> moregameUsed;
    std::optional<MoregameInfor> featuredGame;
    std::optional<Picture> featuredPicture;
    std::map<std::string, Picture, std::less<>> iconCache;  // package -> picture
    bool FullMoregameShowed = false;
    bool openFirstTime = false;

    static inline bool IsMoregameLoaded = false;
    ~MoregameManager() override;

    // The live instance, or nullptr.
    static MoregameManager* instance();

    // The list that comes with the game: content/moregames/list.json (a MoregameInfors). Its
    // picture addresses without a scheme ("moregames/EmberHop.png") name files of the content
    // folder and become file:// addresses of those files. Empty, with an error line, when the
    // file is missing or unreadable; a picture that is not there is left out with an error line
    // naming the game (its game stays, without that picture).
    static constexpr std::string_view kBundledList = "moregames/list";
    static MoregameInfors BundledList();

    // The package of a game: its link without storeDetailsPrefix.
    static std::string PackageOf(const MoregameInfor& game);
    // Opens the game's store page.
    static void OpenStorePage(const MoregameInfor& game);

    void LoadMoregames();
    void GetGame(MoregameItem& item);
    void ShowMoregameFull(std::function<void()> callback);
    void OnClick(MoregameItem& item);
    void OnClick(MoregameFullPopup& popup);

    // The defaults contributor registered with the facade.
    void AddDefaults(engine::RemoteConfig::Values& defaults) const;
    // The popup made by the last ShowMoregameFull, while it lives.
    MoregameFullPopup* shownPopup() const { return shownPopup_.get(); }

protected:
    void OnCreated() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();
    void DownloadFeatured();
    void DownloadIcon(const MoregameInfor& game, MoregameItem& item);
    // Defines a sprite for a downloaded picture; returns its name.
    static Picture DefinePicture(std::string_view kind, const engine::DownloadedPicture& picture);

    bool registered_ = false;
    int loadGeneration_ = 0;
    engine::Ref<MoregameFullPopup> shownPopup_;
};

}  // namespace game
