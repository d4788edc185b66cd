#pragma once
// The version check: when its object is created (Start), it compares this build's version
// number (`version`, a scene value) with the newest published version from the remote
// configuration (API::Instance().ApiInfor_.versionCode) and shows the update prompt
// when the build is older: the page `updatePage` of the scene's UIManager when one is named
// (the home screen's "UpdatePage"), else the object `popUpdate`. A missing remote number reads
// 0: no prompt. kBuildVersion is this build's number, the one the home screen checks.
//
// The prompt's update button calls updateVerSion(), which opens the game's store page through
// engine::LinkOpener. The store page is StorePage(ApiInfor_, storePagePrefix): the prefix (a
// setting of the build, the store's details link by default) followed by the app record's
// BundleId, escaped; without a BundleId, the record's StoreLink when that is an http(s) link.
// The desktop opener only opens http and https links. When there is no store page, or it could
// not be opened, the scene's toast says "The store page is not available".
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

struct ApiInfor;

class checkVersionGame : public engine::Component {
public:
    static constexpr std::string_view kDefaultStorePagePrefix =
        "https://play.google.com/store/apps/details?id=";

    static constexpr int kBuildVersion = 1;

    int version = 0;
    engine::Ref<engine::GameObject> popUpdate;
    std::string updatePage;
    std::string storePagePrefix{kDefaultStorePagePrefix};

    // The update button: opens the store page. False (and the toast) when there is none or it
    // was not opened.
    bool updateVerSion();

    // The game's store page from the app record (see above); "" when there is none.
    static std::string StorePage(const ApiInfor& info,
                                 std::string_view prefix = kDefaultStorePagePrefix);

protected:
    void Start() override;
};

}  // namespace game
