/*
 * Runs one card of the skin shop: it lies covered, is turned over to show a skin, fills a bar with
 * watched ads and then gives the skin. What must last is kept in the profile under keys made from
 * the slot number itemIndex, so the card can be redrawn from there after a restart. UpdateItem
 * gives the slot its skin, RotateCardFunc opens it, AdsButtonClick counts an ad, GetSkinClick
 * trades the full bar, and ResetCard clears the slot for the next UpdateItem. UpdateProgress turns
 * the stored state into buttons and bar. facedUp is true for the cover side (rotation 0, xScale 1)
 * and false for the revealed side (180, -1).
 */
#include "game/skins/PersonalItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/API.h"
#include "game/core/AnalyticsService.h"
#include "game/core/GameConfig.h"
#include "game/core/RewardID.h"
#include "game/core/SkinType.h"
#include "game/skins/MixSkinManager.h"
#include "game/skins/PersonalShopMgr.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

engine::PrefStore& Profile() {
    return engine::Prefs::Store();
}

// Accepts null, so a card may lack any of these parts.
void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

}  // namespace

std::string PersonalItem::SkinKey(int slot) {
    return "PersonalItem" + std::to_string(slot);
}
std::string PersonalItem::OpenedKey(int slot) {
    return "PersonalItemOpened" + std::to_string(slot);
}
// The count belongs to the slot, not to the skin, so ResetCard has to delete it or the next skin
// would start with the old ads.
std::string PersonalItem::ValueKey(int slot) {
    return "PersonalItemValue" + std::to_string(slot);
}

// The division drops the remainder, and the added 1 makes up for it so that a full count reaches
// at least 150. A need of 4 gives steps of 38: 3 ads make 114 and 4 make 152, before the limit
// kBarWidth. A need of 15 divides evenly into steps of 10, so it gets no extra.
float PersonalItem::BarWidth(int v, int need) {
    need = std::max(need, 1);
    const int step = need == 15 ? 150 / need : 150 / need + 1;
    return std::clamp(static_cast<float>(v) * static_cast<float>(step), 0.0f, kBarWidth);
}

// skinPercent runs parallel to the remote skinIndex list, and indexList is the place in both. With
// {3, 5, 15}, place 1 needs 5 ads and place -1 needs 15. An empty list gives 1, so the result is
// never below 1.
int PersonalItem::Need() const {
    const std::vector<int>& percent = PersonalShopMgr::Remote().skinPercent;
    if (indexList >= 0 && indexList < static_cast<int>(percent.size()))
        return std::max(percent[static_cast<std::size_t>(indexList)], 1);
    // A skin the remote list no longer names (or names without its ad count) costs as much
    // as the dearest skin of the list: never a free skin.
    const auto dearest = std::max_element(percent.begin(), percent.end());
    return dearest == percent.end() ? 1 : std::max(*dearest, 1);
}

int PersonalItem::AdsWatched() const {
    return Profile().GetInt(ValueKey(itemIndex), 0);
}
bool PersonalItem::Opened() const {
    return Profile().GetInt(OpenedKey(itemIndex), 0) == 1;
}
// Ownership goes by skin and not by slot, so a skin won elsewhere also shows as unlocked here.
bool PersonalItem::Owned() const {
    return GameConfig::IsUnlockedSkin(skinIndex);
}

void PersonalItem::OnEnable() {
    RegisterListener(EventID::UpdateData, &PersonalItem::OnUpdateData);
    if (!cardImage) return;
    // A turn cut short when the page closed ends where it was going.
    if (facedUp && rotation != 0.0f) ShowCoverAtOnce();
    // facedUp is set before a turn starts and so names the side it was heading for: a card stopped
    // at 90 on its way open has facedUp false and jumps to 180.
    if (!facedUp && rotation != 180.0f) ShowRevealedAtOnce();
    UpdateProgress();
}

void PersonalItem::OnDisable() {
    RemoveListener(EventID::UpdateData, &PersonalItem::OnUpdateData);
    // A stopped routine cannot clear this flag itself. Left set, it would make RotateCardFunc
    // refuse taps and UpdateItem skip the dressing.
    turning_ = false;  // the routines end with the object
}

void PersonalItem::OnUpdateData(engine::Component*, const std::any&) {
    UpdateProgress();
}

// A skin already stored for the slot wins over s: a slot holding 7 keeps 7 when called with 12.
// Only an empty slot (0) takes s and stores it.
void PersonalItem::UpdateItem(int s, bool forceButtonsOff) {
    SetShown(adsButton.get(), false);
    if (const int stored = Profile().GetInt(SkinKey(itemIndex), 0); stored != 0) {
        skinIndex = stored;
        if (Opened()) {
            // A card opened earlier comes back revealed without the turn. UpdateProgress below
            // then sets the button and the highlight by ownership and ads.
            ShowRevealedAtOnce();
            SetHighlight(true);
            SetShown(adsButton.get(), true);
        }
    } else {
        skinIndex = s;
        Profile().SetInt(SkinKey(itemIndex), s);
        facedUp = true;
    }
    const std::vector<int>& list = PersonalShopMgr::Remote().skinIndex;
    const auto last = std::find(list.rbegin(), list.rend(), skinIndex);
    // Searches from the end, so a skin listed twice uses its last place. For skin 7 in {4, 7, 9,
    // 7}, rend() - last is 4, which gives index 3.
    indexList = last == list.rend() ? -1 : static_cast<int>(list.rend() - last) - 1;
    if (indexList < 0 && skinIndex != 0)
        engine::Log::Warningf(
            "PersonalItem: skin {} of card {} is not in the skin shop list; it needs {} ads",
            skinIndex, itemIndex, Need());
    // A card turning back to its cover is dressed once the cover hides it, so the new skin
    // never shows on the old card's back.
    if (!turning_) DressPreviews();
    UpdateProgress(forceButtonsOff);
}

// The cases are tested in order: unopened, owned, bar full, bar still filling. forceButtonsOff
// comes last and overrides the buttons of any case, but leaves the bar and the highlight as they
// are.
void PersonalItem::UpdateProgress(bool forceButtonsOff) {
    const bool opened = skinIndex != 0 && Opened();
    if (!opened) {
        SetShown(adsButton.get(), false);
        SetShown(getButton.get(), false);
        SetHighlight(false);
    } else if (Owned()) {
        // For an owned skin the button serves as a label; GetSkinClick returns at once when the
        // skin is owned.
        SetShown(getButton.get(), true);
        if (getText) getText->text = ui::Tr("Unlocked");
        if (getButton)
            if (engine::Image* face = ui::ButtonFace(*getButton)) face->color = unlockedSprite;
        if (progressBar) progressBar->SetActive(false);
        SetShown(adsButton.get(), false);
        SetHighlight(false);
    } else {
        if (getText) getText->text = ui::Tr("Get Skin");
        if (getButton)
            if (engine::Image* face = ui::ButtonFace(*getButton)) face->color = getSprite;
        if (progressBar) progressBar->SetActive(true);
        const int v = AdsWatched(), need = Need();
        if (progressText) progressText->text = std::to_string(v) + "/" + std::to_string(need);
        if (progressImage) progressImage->sizeDelta = {BarWidth(v, need), kBarHeight};
        if (v >= need) {
            SetHighlight(true);
            SetShown(getButton.get(), true);
            SetShown(adsButton.get(), false);
        } else if (!facedUp) {
            SetShown(adsButton.get(), true);
            SetHighlight(false);
            SetShown(getButton.get(), false);
        }
    }
    if (forceButtonsOff) {
        SetShown(adsButton.get(), false);
        SetShown(getButton.get(), false);
    }
}

void PersonalItem::RotateCardFunc() {
    if (!facedUp || turning_ || skinIndex == 0) return;
    if (AudioManager::HasLiveInstance()) AudioManager::Instance().Shot(kOpenSound);
    // Only the first card turned in a profile gets here; later turns find the key at 1 and skip
    // CheckTut.
    if (Profile().GetInt(kTutKey, 0) == 0) {
        Profile().SetInt(kTutKey, 1);
        if (manager) manager->CheckTut();
    }
    // Set before the turn begins, so a second tap is refused and OnEnable knows where a broken-off
    // turn was going.
    facedUp = false;
    if (gameObject().activeInHierarchy()) {
        StartRoutine(TurnOver());
    } else {
        // An inactive card cannot run the turn, so the opened mark and the final side are set
        // directly.
        Profile().SetInt(OpenedKey(itemIndex), 1);
        ShowRevealedAtOnce();
        UpdateProgress();
    }
}

engine::Routine PersonalItem::TurnOver() {
    turning_ = true;
    for (int angle = 0; angle <= 180; angle += static_cast<int>(kTurnStep)) {
        rotation = static_cast<float>(angle);
        // Written from the first step on, so a turn cut short still leaves the card opened.
        Profile().SetInt(OpenedKey(itemIndex), 1);
        // At 90 the card is edge-on and the picture can change unseen. The loop must land on 90
        // exactly, so kTurnStep has to be a whole divisor of 90: steps of 20 would go from 80 to
        // 100 and never change the side.
        if (angle == 90) {
            xScale = -1.0f;
            ShowSide(true);
        }
        ApplyTurn();
        co_await engine::Wait::Seconds(kTurnSeconds);
    }
    turning_ = false;
    // Only now, with the card revealed, is the ads or get button brought up to date for it.
    UpdateProgress();
}

engine::Routine PersonalItem::TurnBack() {
    turning_ = true;
    for (int angle = 180; angle >= 0; angle -= static_cast<int>(kTurnStep)) {
        rotation = static_cast<float>(angle);
        if (angle == 90) {
            xScale = 1.0f;
            ShowSide(false);
            DressPreviews();
        }
        ApplyTurn();
        co_await engine::Wait::Seconds(kTurnSeconds);
    }
    turning_ = false;
}

// The turn is faked by narrowing the card with the cosine. The change of xScale at 90 keeps the
// width positive in the second half: 60 gives 1 * 0.5 and 120 gives -1 * -0.5, so the revealed
// side is not mirrored.
void PersonalItem::ApplyTurn() {
    engine::Transform& t = transform();
    const float radians = rotation * 3.14159265358979f / 180.0f;
    t.SetLocalScale({xScale * std::cos(radians), t.localScale().y});
}

void PersonalItem::ShowSide(bool back) {
    if (!cardImage) return;
    cardImage->sprite = back ? backSprite : faceSprite;
    // The cover lies over the revealed side's parts; the back side lies under them.
    engine::Transform& image = cardImage->transform();
    // The last index is counted from this card's children, so cardImage has to be a direct child
    // of the card.
    image.SetSiblingIndex(back ? 0 : transform().childCount() - 1);
}

void PersonalItem::ShowRevealedAtOnce() {
    rotation = 180.0f;
    xScale = -1.0f;
    facedUp = false;
    ApplyTurn();
    ShowSide(true);
}

void PersonalItem::ShowCoverAtOnce() {
    rotation = 0.0f;
    xScale = 1.0f;
    facedUp = true;
    ApplyTurn();
    ShowSide(false);
    DressPreviews();
}

// The highlight is found by its place as the first child of cardImage, so that order must be kept.
void PersonalItem::SetHighlight(bool shown) {
    if (cardImage && cardImage->transform().childCount() > 0)
        cardImage->transform().GetChild(0)->gameObject().SetActive(shown);
}

void PersonalItem::AdsButtonClick() {
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::AddAdsCount);
    // The answer comes when the ad closes, maybe after the card is gone: the ad watched still
    // counts for its slot.
    auto answer = [self = engine::Ref<PersonalItem>(this), slot = itemIndex](bool ok) {
        AnalyticsService::RewardVideoAd(ok ? RewardType::Completed : RewardType::Cancel,
                                        RewardID::AddAdsCount);
        if (!ok) return;
        // Uses the captured slot, since the card may no longer exist to give its itemIndex.
        Profile().SetInt(ValueKey(slot), Profile().GetInt(ValueKey(slot), 0) + 1);
        if (PersonalItem* card = self.get()) {
            card->UpdateProgress();
            card->PostEvent(EventID::UpdateData);
        } else {
            // With the card gone the event goes out without a sender, so the remaining listeners
            // still hear of the new count.
            EventDispatcher::PostEvent(nullptr, EventID::UpdateData);
        }
    };
    if (showReward) {
        showReward(std::move(answer));
    } else if (API::HasLiveInstance()) {
        API::Instance().ShowReward(std::move(answer));
    } else if (API* api = engine::World::Current().FindObjectOfType<API>()) {
        api->ShowReward(std::move(answer));
    } else {
        engine::Log::Warning("PersonalItem: no service facade in this scene; no rewarded ad");
        // Answering false records a Cancel, so the Request sent above does not stay without an
        // outcome.
        answer(false);
    }
}

void PersonalItem::GetSkinClick() {
    if (skinIndex == 0 || Owned()) return;
    const int need = Need();
    // Only a full bar pays for the skin (the button shows only then).
    if (AdsWatched() < need) return;
    // The completed-ads counter pays the need; it never goes below zero.
    API::setRewardCount(std::max(0, API::rewardCount() - need));
    GameConfig::UnlockSkin(skinIndex);
    GameConfig::SetSelectedSkin(skinIndex);
    AnalyticsService::SkinTracking(SkinType::GetProgress, skinIndex);
    // Posted after the unlock and the selection, because listeners such as the home panel read
    // SelectedSkin when it arrives.
    PostEvent(EventID::UpdateShopSkin);
    PostEvent(EventID::UpdateData);
    UpdateProgress();
    if (manager) manager->OnSkinTaken();
}

void PersonalItem::ResetCard() {
    engine::PrefStore& profile = Profile();
    profile.DeleteKey(SkinKey(itemIndex));
    profile.DeleteKey(OpenedKey(itemIndex));
    profile.DeleteKey(ValueKey(itemIndex));
    SetShown(adsButton.get(), false);
    SetShown(getButton.get(), false);
    SetHighlight(false);
    // Must come before TurnBack starts: a TurnOver still running would store the opened key again
    // and fight over the rotation.
    StopAllRoutines();
    turning_ = false;
    facedUp = true;
    // Only an active card that is not already at rest on its cover turns back step by step.
    // Otherwise the cover is set directly, which also dresses the previews.
    if (gameObject().activeInHierarchy() && rotation != 0.0f)
        StartRoutine(TurnBack());
    else
        ShowCoverAtOnce();
}

void PersonalItem::DressPreviews() {
    // Skin 0 means that the slot has no skin yet, so the previews keep their last look.
    if (skinIndex == 0) return;
    if (playerFire) MixSkinManager::Dress(*playerFire, skinIndex, 0, "boy");
    if (playerIce) MixSkinManager::Dress(*playerIce, skinIndex, 0, "girl");
}

}  // namespace game
