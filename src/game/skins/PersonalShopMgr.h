#pragma once
// The personal shop's deal keeper, a singleton of the home scene: five face-down cards
// (game::PersonalItem, slots 0..4), each hiding a skin the player does not own yet.
//
// The skins that can be dealt, and the ads each needs, come from the remote skin shop record
// (SkinShopRemote skinIndex / skinPercent, of the live service facade, else its defaults): only
// the entries from the second one on are dealt or counted as dealable.
//
// Dealing (when the manager wakes, and after a refresh): a dealt slot 0 ("PersonalItem0" != 0)
// means the five dealt skins are read back from the profile; otherwise five of the dealable
// skins not owned are drawn at random, slots 0..4 in draw order. With fewer than five such
// skins no deal takes place. When all five dealt skins are owned (taken on the cards, or got
// elsewhere before the manager woke), a fresh five are dealt as long as five remain; otherwise
// the five stay, all showing "Unlocked".
//
// The home button (buttonIcon) is shown while a dealable skin is not owned; its dot
// (persionalShopNotif) shows, with its attention clip restarted, while some card's skin is not
// owned and its ads have reached the need. The tutorial hand (handTut) is shown while
// "HasTutCard" is 0. Both are redrawn on wake and on every UpdateData until the manager is
// disabled.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/Singleton.h"
#include "game/core/SkinShopRemote.h"

namespace engine {
class UiClipPlayer;
}

namespace game {

class PersonalItem;

class PersonalShopMgr : public Singleton<PersonalShopMgr>,
                        public EventDispatcherExtension<PersonalShopMgr> {
public:
    static constexpr int kCards = 5;
    static constexpr std::string_view kPage = "PersonalShopPage";
    static constexpr std::string_view kNotifClip = "Attention";
    static constexpr std::string_view kHandClip = "Tap";  // the hand's, played over and over

    // The live remote record (the service facade's), else the built-in defaults.
    static const SkinShopRemote& Remote();
    // The dealable skins: the remote list from its second entry on, in order (a number that is
    // no skin to deal, 0 or out of 1..26, is left out with a warning).
    static std::vector<int> DealableSkins();

    std::vector<engine::Ref<PersonalItem>> personalItems;  // slots 0..4
    std::vector<int> lockSkinList;                         // dealable skins not owned
    std::vector<int> dataList;                             // the five dealt skins
    engine::Ref<engine::GameObject> buttonIcon;
    engine::Ref<engine::GameObject> handTut;
    engine::Ref<engine::GameObject> persionalShopNotif;

    void Deal(bool forceButtonsOff = false);
    void Refresh();
    // True when at least `count` dealable skins are not owned.
    bool CheckSkinEnough(int count) const;
    void CheckTut();
    // Redraws the home button, its dot and the tutorial hand.
    void UpdateButton();
    // After a card's skin was taken: a fresh deal once all five are owned.
    void OnSkinTaken();
    bool AllDealtOwned() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnUpdateData(engine::Component* sender, const std::any& param);
    bool listening_ = false;
};

}  // namespace game
