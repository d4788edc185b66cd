/*
 * Loads the promoted games from the remote configuration, hands them out to items and shows one of
 * them as a popup. Creation claims the single instance and registers two hooks with API; the fetch
 * hook runs LoadMoregames, which rebuilds the pools GetGame draws from and may start the featured
 * picture's download, whose success leads to ShowMoregameFull. Hooks and download callbacks hold
 * the manager through a Ref and test it on use, because they can run after it is gone.
 */
#include "game/ads/MoregameManager.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/LinkOpener.h"
#include "engine/store/Prefs.h"
#include "game/ads/MoregameFullPopup.h"
#include "game/ads/MoregameItem.h"
#include "game/core/API.h"
#include "game/core/GameConfig.h"

namespace game {
namespace {

engine::Ref<MoregameManager> gInstance;

// The manager's entries in the facade's notification lists, found again by their owner.
struct DefaultsHook {
    std::uint64_t owner;
    engine::Ref<MoregameManager> manager;
    void operator()(engine::RemoteConfig::Values& defaults) const {
        if (MoregameManager* m = manager.get()) m->AddDefaults(defaults);
    }
};
struct FetchHook {
    std::uint64_t owner;
    engine::Ref<MoregameManager> manager;
    void operator()() const {
        if (MoregameManager* m = manager.get()) m->LoadMoregames();
    }
};

// Two std::function objects cannot be compared with each other, so the stored callable is
// recovered by its type with target(), which gives null for any other type, and then matched by
// owner. Entries of other types or owners stay in the list.
template <class Hook, class List>
void EraseHooks(List& list, std::uint64_t owner) {
    std::erase_if(list, [owner](const auto& fn) {
        const Hook* hook = fn.template target<Hook>();
        return hook && hook->owner == owner;
    });
}

// The component or its object may be marked for destruction while the pointer can still be read;
// either mark counts as gone, so a new manager can take over at that point.
bool Live(const MoregameManager* m) {
    return m && !m->destroyPending() && !m->gameObject().destroyPending();
}

}  // namespace

MoregameManager* MoregameManager::instance() {
    MoregameManager* m = gInstance.get();
    return Live(m) ? m : nullptr;
}

MoregameManager::~MoregameManager() {
    // A manager that was never awoken gets no OnDestroy: its hooks still go.
    Unregister();
}

void MoregameManager::OnCreated() {
    engine::PrefStore& prefs = engine::Prefs::Store();
    // The stored value becomes 1 on the first run, so later runs read 1 and leave openFirstTime
    // false. While it is true, ShowMoregameFull makes no popup.
    if (prefs.GetInt(GameConfig::OtherKey::FirstOpenMoreGame, 0) == 0) {
        prefs.SetInt(GameConfig::OtherKey::FirstOpenMoreGame, 1);
        openFirstTime = true;
    }
    // Tested before gInstance is set and before Register, so a surplus manager adds no hooks and
    // its registered_ stays false.
    if (instance()) {
        world().Destroy(gameObject());
        return;
    }
    gInstance = this;
    // Filled before Register, since the defaults hook sends whatever the list holds when it is
    // called.
    if (defaultAndroid.Moregames.empty()) defaultAndroid = BundledList();
    Register();
}

void MoregameManager::Awake() {
    if (gInstance == this) world().DontDestroyOnLoad(gameObject());
}

void MoregameManager::OnDestroy() {
    Unregister();
    // A surplus manager is destroyed too and must leave the real instance and the loaded flag
    // alone. Clearing the flag makes items enabled later wait for the next manager's load.
    if (gInstance == this) {
        gInstance.reset();
        IsMoregameLoaded = false;
    }
}

void MoregameManager::Register() {
    API::OnSetDefault.push_back(DefaultsHook{instanceId(), this});
    API::OnFetchCompleted.push_back(FetchHook{instanceId(), this});
    registered_ = true;
}

void MoregameManager::Unregister() {
    // OnDestroy and the destructor both come here; the flag lets the second call return at once.
    if (!registered_) return;
    EraseHooks<DefaultsHook>(API::OnSetDefault, instanceId());
    EraseHooks<FetchHook>(API::OnFetchCompleted, instanceId());
    registered_ = false;
}

void MoregameManager::AddDefaults(engine::RemoteConfig::Values& defaults) const {
    defaults[RemoteKey()] = defaultAndroid.ToJson();
}

MoregameInfors MoregameManager::BundledList() {
    const std::optional<std::string> text = engine::Content::ReadText(kBundledList, ".json");
    if (!text) return {};  // Content wrote the error line
    MoregameInfors list = MoregameInfors::Parse(*text, kBundledList);
    // A bundled picture: a content path becomes the file:// address of that file.
    auto resolve = [](std::string& link, const MoregameInfor& game, const char* what) {
        if (link.empty() || link.find("://") != std::string::npos) return;
        // With an error_code, a failed file check gives false instead of throwing.
        std::error_code ec;
        const std::optional<std::filesystem::path> file = engine::Content::Path(link);
        if (!file || !std::filesystem::is_regular_file(*file, ec)) {
            engine::Log::Errorf(
                "More games \"{}\": the {} \"{}\" of {} is not in the content folder", kBundledList,
                what, link, game.GameName);
            link.clear();
            return;
        }
        link = "file://" + std::filesystem::absolute(*file).lexically_normal().generic_string();
    };
    for (MoregameInfor& game : list.Moregames) {
        resolve(game.IconLink, game, "icon");
        resolve(game.FullLink, game, "picture");
    }
    return list;
}

// The result serves as the name for the installed check, the key of iconCache and the downloader's
// cache name. Only the prefix is cut: the prefix followed by com.a.b gives com.a.b, and whatever
// follows the package stays in the result.
std::string MoregameManager::PackageOf(const MoregameInfor& game) {
    std::string_view link = game.GameLink;
    if (!storeDetailsPrefix.empty() && link.starts_with(storeDetailsPrefix))
        link.remove_prefix(storeDetailsPrefix.size());
    return std::string(link);
}

void MoregameManager::OpenStorePage(const MoregameInfor& game) {
    engine::LinkOpener::OpenLink(game.GameLink);
}

void MoregameManager::OnClick(MoregameItem& item) {
    item.OnPress();
}

void MoregameManager::OnClick(MoregameFullPopup& popup) {
    popup.Download();
}

void MoregameManager::LoadMoregames() {
    const std::string key = RemoteKey();
    engine::RemoteConfig* service = API::remoteConfig();
    // Without a service the text is empty, which Parse takes as an empty list without a log line.
    // The load still runs to its end and sets IsMoregameLoaded.
    const std::string text = service ? service->GetString(key) : std::string();
    API::DebugLog(key + " " + text);
    moregameInfors = MoregameInfors::Parse(text, key);

    // Raised on each load, so a featured picture still on its way for the earlier list cannot be
    // paired with the new featuredGame. iconCache is kept, as its entries belong to packages and
    // not to a list.
    loadGeneration_++;
    moregameCanUse.clear();
    moregameUsed.clear();
    featuredGame.reset();
    featuredPicture.reset();
    for (const MoregameInfor& game : moregameInfors.Moregames)
        if (!API::Instance().IsAppInstalled(PackageOf(game))) moregameCanUse.push_back(game);

    const auto& all = moregameInfors.Moregames;
    // Searches the whole list and not moregameCanUse, so an installed game can still be featured.
    // With A plain, B having a FullLink and C marked Feature, C is chosen; without C it is B.
    auto featured = std::find_if(all.begin(), all.end(), [](const auto& g) { return g.Feature; });
    if (featured == all.end())
        featured =
            std::find_if(all.begin(), all.end(), [](const auto& g) { return !g.FullLink.empty(); });
    if (featured != all.end()) {
        featuredGame = *featured;
        // An installed featured game was left out of the pool above, so the search may find
        // nothing, and erasing end() is not allowed.
        if (auto it = std::find(moregameCanUse.begin(), moregameCanUse.end(), *featured);
            it != moregameCanUse.end())
            moregameCanUse.erase(it);
    }

    API::Shuffle(moregameCanUse);
    // Set after the pools are ready, because waiting items call GetGame once they see it.
    IsMoregameLoaded = true;

    // Cleared before the download starts, because its callback calls ShowMoregameFull, which
    // returns at once while this is set.
    FullMoregameShowed = false;
    if (featuredGame && !featuredGame->FullLink.empty()) DownloadFeatured();
}

MoregameManager::Picture MoregameManager::DefinePicture(std::string_view kind,
                                                        const engine::DownloadedPicture& picture) {
    // One counter serves both kinds for the whole run, so a sprite name is not reused:
    // MoregameIcon1 may be followed by MoregameFeature2.
    static int counter = 0;
    Picture out;
    out.sprite = std::string(kind) + std::to_string(++counter);
    out.width = picture.width;
    out.height = picture.height;
    engine::SpriteDef def;
    // The sprite's size is the pixel size divided by 100, so 512 x 256 gives 5.12 x 2.56. Picture
    // keeps the pixel counts, which ApplyPicture uses for the natural size.
    def.size = {static_cast<float>(picture.width) / 100.0f,
                static_cast<float>(picture.height) / 100.0f};
    def.png = picture.file;
    engine::SpriteLibrary::Define(out.sprite, std::move(def));
    return out;
}

void MoregameManager::DownloadFeatured() {
    engine::PictureDownloader* downloader = engine::PictureDownloader::Bound();
    if (!downloader) return;
    // Copied into the callback for comparison: a download started at generation 1 does nothing
    // once another load has raised the number to 2.
    const int generation = loadGeneration_;
    engine::Ref<MoregameManager> self(this);
    // The featured picture has a cache name of its own, apart from the game's icon.
    downloader->Download(featuredGame->FullLink, "full-" + PackageOf(*featuredGame),
                         [self, generation](const engine::DownloadedPicture& picture) {
                             MoregameManager* m = self.get();
                             if (!m || m->loadGeneration_ != generation || !picture.ok) return;
                             m->featuredPicture = DefinePicture("MoregameFeature", picture);
                             m->ShowMoregameFull(nullptr);
                         });
}

// The callback runs in one case only, when the featured game or its picture is absent. It is not
// called when the popup appears, was shown already or is held back on the first run, so a caller
// must not wait for it on those paths.
void MoregameManager::ShowMoregameFull(std::function<void()> callback) {
    if (FullMoregameShowed || openFirstTime) return;
    if (!featuredPicture || !featuredGame) {
        if (callback) callback();
        return;
    }
    const engine::Prefab prefab =
        fullPopupTemplate.valid() ? fullPopupTemplate : MoregameFullPopup::DefaultTemplate();
    engine::GameObject& object = world().Instantiate(prefab, {0, 0}, 0, &transform());
    MoregameFullPopup* popup = object.GetComponentInChildren<MoregameFullPopup>(true);
    if (!popup) {
        engine::Log::Error(
            "MoregameManager: the featured popup template has no MoregameFullPopup; "
            "nothing shown");
        world().Destroy(object);
        return;
    }
    popup->SetUp(*featuredGame, featuredPicture->sprite);
    shownPopup_ = popup;
    // Set only once the popup exists, so a template without the component leaves a later call free
    // to try again.
    FullMoregameShowed = true;
}

void MoregameManager::GetGame(MoregameItem& item) {
    MoregameInfor game;
    if (item.isFeatured && featuredGame) {
        game = *featuredGame;
    } else {
        // Taking back the oldest used game makes an exhausted pool repeat in the order of handing
        // out. If A and B went out as B, A, the third call puts B back as the sole choice, the
        // fourth A, and so on.
        if (moregameCanUse.empty() && !moregameUsed.empty()) {
            moregameCanUse.push_back(std::move(moregameUsed.front()));
            moregameUsed.erase(moregameUsed.begin());
        }
        // Reached with both lists empty; the item keeps its content hidden. Past this line the
        // random pick has at least one game to choose from.
        if (moregameCanUse.empty()) return;
        const auto index = static_cast<std::size_t>(engine::Random::Below(moregameCanUse.size()));
        game = std::move(moregameCanUse[index]);
        moregameCanUse.erase(moregameCanUse.begin() + static_cast<std::ptrdiff_t>(index));
        moregameUsed.push_back(game);
    }
    item.SetGame(game);
    if (game.IconLink.empty()) return;
    item.SetLoading(true);
    if (auto cached = iconCache.find(PackageOf(game)); cached != iconCache.end()) {
        item.ApplyPicture(cached->second.sprite, cached->second.width, cached->second.height);
        return;
    }
    DownloadIcon(game, item);
}

void MoregameManager::DownloadIcon(const MoregameInfor& game, MoregameItem& item) {
    engine::Ref<MoregameItem> view(&item);
    engine::PictureDownloader* downloader = engine::PictureDownloader::Bound();
    // No callback will come to clear the mark GetGame has just set, so it is cleared here.
    if (!downloader) {
        item.SetLoading(false);
        return;
    }
    engine::Ref<MoregameManager> self(this);
    // Captured by value, since the game passed in is a local of GetGame and may be gone when the
    // picture arrives.
    std::string package = PackageOf(game);
    downloader->Download(game.IconLink, package,
                         [self, view, package](const engine::DownloadedPicture& picture) {
                             MoregameItem* target = view.get();
                             if (!picture.ok) {
                                 if (target) target->SetLoading(false);
                                 return;
                             }
                             const Picture* shown = nullptr;
                             if (MoregameManager* m = self.get()) {
                                 // An existing entry is left alone: when two items ask for one
                                 // package before either download ends, the later one shows the
                                 // first one's sprite and no second sprite is defined. The picture
                                 // is cached even when its item is gone.
                                 auto [it, added] = m->iconCache.try_emplace(package);
                                 if (added) it->second = DefinePicture("MoregameIcon", picture);
                                 shown = &it->second;
                             }
                             if (!target) return;
                             if (shown) {
                                 target->ApplyPicture(shown->sprite, shown->width, shown->height);
                             } else {
                                 // The manager is gone but the item lives, so the picture gets a
                                 // sprite of its own that is not cached.
                                 const Picture own = DefinePicture("MoregameIcon", picture);
                                 target->ApplyPicture(own.sprite, own.width, own.height);
                             }
                         });
}

}  // namespace game
