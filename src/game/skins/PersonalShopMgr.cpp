/*
 * Keeps dataList, the dealt skins, in step with the profile and the cards. Deal fills the list,
 * read back or freshly drawn, and hands each entry to its card; Refresh resets the cards first so
 * that the next Deal draws anew. UpdateButton derives the home button, its dot and the tutorial
 * hand from that list, the cards and the profile, so it runs after a deal and again on UpdateData.
 */
#include "game/skins/PersonalShopMgr.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiClipPlayer.h"
#include "game/core/API.h"
#include "game/core/GameConfig.h"
#include "game/skins/MixSkinManager.h"
#include "game/skins/PersonalItem.h"

namespace game {

const SkinShopRemote& PersonalShopMgr::Remote() {
    static const SkinShopRemote defaults;
    if (API::HasLiveInstance()) return API::Instance().skinShopRemote;
    if (const API* api = engine::World::Current().FindObjectOfType<API>())
        return api->skinShopRemote;
    return defaults;
}

std::vector<int> PersonalShopMgr::DealableSkins() {
    const std::vector<int>& list = Remote().skinIndex;
    std::vector<int> dealable;
    for (std::size_t i = 1; i < list.size(); i++) {
        const int s = list[i];
        // Skin 0 is everyone's from the start (and 0 marks a slot not dealt).
        if (s > 0 && s < MixSkinManager::kSkinCount)
            dealable.push_back(s);
        else
            engine::Log::Warningf(
                "PersonalShopMgr: the skin shop list names skin {} at {}, which "
                "is no skin to deal; left out",
                s, i);
    }
    return dealable;
}

bool PersonalShopMgr::CheckSkinEnough(int count) const {
    const std::vector<int> dealable = DealableSkins();
    const auto notOwned = std::count_if(dealable.begin(), dealable.end(),
                                        [](int s) { return !GameConfig::IsUnlockedSkin(s); });
    return notOwned >= count;
}

void PersonalShopMgr::Awake() {
    // Dealing comes first because AllDealtOwned answers false while dataList is still empty.
    Deal();
    // Skins got elsewhere (the shop, a cage) may have completed the five since the last visit.
    if (AllDealtOwned()) Refresh();
    RegisterListener(EventID::UpdateData, &PersonalShopMgr::OnUpdateData);
    listening_ = true;
    UpdateButton();
}

void PersonalShopMgr::OnDisable() {
    // Only a listener that Awake registered is removed; clearing the flag makes a second disable
    // harmless.
    if (!listening_) return;
    RemoveListener(EventID::UpdateData, &PersonalShopMgr::OnUpdateData);
    listening_ = false;
}

void PersonalShopMgr::OnUpdateData(engine::Component*, const std::any&) {
    UpdateButton();
}

void PersonalShopMgr::Deal(bool forceButtonsOff) {
    engine::PrefStore& profile = engine::Prefs::Store();
    dataList.clear();
    // Slot 0 alone decides for the whole deal. Nothing is written to the profile here: a drawn
    // skin is only passed on to the card's UpdateItem.
    if (profile.GetInt(PersonalItem::SkinKey(0), 0) != 0) {
        for (int k = 0; k < kCards; k++)
            dataList.push_back(profile.GetInt(PersonalItem::SkinKey(k), 0));
    } else {
        lockSkinList.clear();
        for (int s : DealableSkins())
            if (!GameConfig::IsUnlockedSkin(s) &&
                std::find(lockSkinList.begin(), lockSkinList.end(), s) == lockSkinList.end())
                lockSkinList.push_back(s);
        // Leaves dataList empty and the cards untouched; UpdateButton then hides the home button.
        if (lockSkinList.size() < static_cast<std::size_t>(kCards)) return;  // no deal
        for (int k = 0; k < kCards; k++) {
            const auto at = static_cast<std::ptrdiff_t>(engine::Random::Below(lockSkinList.size()));
            dataList.push_back(lockSkinList[static_cast<std::size_t>(at)]);
            // Erasing the drawn skin keeps it from being dealt twice: with 7 candidates the draws
            // are among 7, 6, 5, 4 and 3, and 2 stay in lockSkinList.
            lockSkinList.erase(lockSkinList.begin() + at);
        }
    }
    for (int k = 0; k < kCards && k < static_cast<int>(personalItems.size()); k++)
        if (PersonalItem* card = personalItems[static_cast<std::size_t>(k)].get())
            card->UpdateItem(dataList[static_cast<std::size_t>(k)], forceButtonsOff);
}

bool PersonalShopMgr::AllDealtOwned() const {
    // Without the empty check, all_of would be true for no deal at all. A slot read back as 0
    // counts as not owned.
    return !dataList.empty() && std::all_of(dataList.begin(), dataList.end(), [](int s) {
        return s != 0 && GameConfig::IsUnlockedSkin(s);
    });
}

void PersonalShopMgr::OnSkinTaken() {
    // The refresh goes first so that the button and dot are drawn from the new deal.
    if (AllDealtOwned()) Refresh();
    UpdateButton();
}

void PersonalShopMgr::Refresh() {
    if (!CheckSkinEnough(kCards)) return;
    // ResetCard clears the slots' keys. If Deal ran before it, slot 0 would still be set and the
    // old five would be read back.
    for (const engine::Ref<PersonalItem>& card : personalItems)
        if (card) card->ResetCard();
    Deal(true);
}

namespace {

// Plays the clip again each time it ends (it only runs while its object is shown).
void PlayOverAndOver(engine::UiClipPlayer& clips, std::string_view name) {
    // The callback keeps a view of the name, not a copy, so the name must outlive the loop;
    // kHandClip is a constant and does.
    clips.Play(name, [ref = engine::Ref<engine::UiClipPlayer>(&clips), name] {
        if (ref) PlayOverAndOver(*ref, name);
    });
}

}  // namespace

void PersonalShopMgr::CheckTut() {
    if (!handTut) return;
    const bool shown = engine::Prefs::Store().GetInt(PersonalItem::kTutKey, 0) == 0;
    handTut->SetActive(shown);
    auto* clips = handTut->GetComponent<engine::UiClipPlayer>();
    // The isPlaying check lets a running tap go on undisturbed when UpdateData calls this again.
    if (shown && clips && !clips->isPlaying()) PlayOverAndOver(*clips, kHandClip);
}

void PersonalShopMgr::UpdateButton() {
    // Nothing dealt (too few skins left on the first visit): the shop has no cards to show.
    if (buttonIcon) buttonIcon->SetActive(!dataList.empty() && CheckSkinEnough(1));
    bool ready = false;
    // A card with no skin dealt is skipped. For a need of 3, a card not owned is ready at 3 ads
    // watched but not at 2.
    for (const engine::Ref<PersonalItem>& card : personalItems)
        if (card && card->skinIndex != 0 && !card->Owned() && card->AdsWatched() >= card->Need())
            ready = true;
    if (persionalShopNotif) {
        persionalShopNotif->SetActive(ready);
        if (ready)
            if (auto* clips = persionalShopNotif->GetComponent<engine::UiClipPlayer>())
                clips->Play(kNotifClip);
    }
    CheckTut();
}

}  // namespace game
