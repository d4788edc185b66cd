#pragma once
// The new-skin popup: the page "NewSkinPage" of the home scene, which the home entry decision
// opens first while a level has left a new skin in NewSkinID (the skin of a rescue cage).
//
// What the player gets: freeing the caged pair wins the skin. The popup is where that skin is
// handed over: the moment it shows, skin NewSkinID becomes owned ("Skin" + n = 1, and
// UpdateShopSkin is posted so the home panel behind redraws), whatever the player does next; so
// after the rescue of level 3 skin 1 is owned and selectable on the home panel even when the
// popup is closed at once. The popup's ad button is the offer to put the skin on now.
//
// When shown: the banner is hidden; both previews wear skin NewSkinID (weapon 0) and pose (their
// showcase starts with a pose); the back button shows 3 s later.
//   GetSkin (the ad button): the button click (channel Home, GetSkinInNewSkin), then the rewarded
//     ad GetSkinInNewSkin through the home manager (Request, Completed or Cancel). Watched:
//     getAdSkin = true, the sound "Yeah", skin tracking Get and Use, the skin owned and worn,
//     UpdateShopSkin posted, the ad button hidden, and the popup closes 1 s later. Not watched:
//     nothing more.
//   ClosePopup (the back button): once per showing. The skin taken: at once. Otherwise
//     NewSkinID = 0 at once (the offer is not made again, even if the game ends during the ad)
//     and an interstitial, after which the popup closes.
// Closing: the default page (the home) is shown, NewSkinID = 0, the home entry decision runs
// again (MainMenuManager::RunEntryDecision) and the banner comes back at the bottom.
//
// A NewSkinID out of the catalogue (1..26) grants nothing: a warning names it and the popup
// closes by itself the next frame.
//
// Interstitials go through showInterstitial (unbound: API::ShowFull of the service facade; with
// no facade in the scene the popup closes at once).
#include <functional>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/core/EventDispatcherExtension.h"

namespace engine {
class Transform;
}

namespace game {

class BackKeyController;
class UIManager;
class UIPanel;

class NewSkinUI : public engine::Component, public EventDispatcherExtension<NewSkinUI> {
public:
    static constexpr float kBackButtonDelay = 3.0f;
    static constexpr float kCloseAfterGet = 1.0f;

    using Closed = std::function<void(bool)>;
    static inline std::function<void(Closed)> showInterstitial;

    engine::Ref<engine::SkeletonAnimation> playerFire, playerIce;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> getButton;
    bool getAdSkin = false;  // the skin was taken with the ad

    // The skin this showing presents (NewSkinID when it showed).
    int skin() const { return skin_; }

    void GetSkin();
    void ClosePopup();

protected:
    void OnEnable() override;

private:
    void Close();
    engine::Routine ShowBackLater();
    engine::Routine CloseLater(float seconds);
    engine::Routine CloseNextFrame();

    int skin_ = 0;
    bool closing_ = false;
};

// Builds the page "NewSkinPage" under `root` (the home canvas of `ui`) over `behind` (the home
// page's panel): panel "NewSkinPagePanel", card "NewSkinPagePopup" with the title "New skin",
// the two previews, the ad button "NewSkinPageGetButton" and the back button
// "NewSkinPageCloseButton", which the back key presses.
NewSkinUI& BuildNewSkinPage(engine::Transform& root, UIManager& ui, UIPanel& behind,
                            BackKeyController& back);

}  // namespace game
