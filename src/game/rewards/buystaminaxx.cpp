/*
 * Drives the out-of-stamina popup: Awake hooks whichever of the four buttons are bound, and their
 * clicks close the popup, leave for the home scene, or refill `lives` for gold or a rewarded
 * video. Both refills end in LivesComponent::AddLives, which keeps the count within maxLives and
 * saves it.
 */
#include "game/rewards/buystaminaxx.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/content/Translator.h"
#include "engine/scene/GameObject.h"
#include "game/core/API.h"
#include "game/core/AnalyticsService.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/core/RewardID.h"
#include "game/core/SceneMgr.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"

namespace game {

void buystaminaxx::Awake() {
    auto listen = [this](engine::Ref<engine::Button>& button, std::function<void()> action) {
        // The button is stored with its listener id, because OnDestroy needs both to unhook it and
        // the button may be gone by then.
        if (engine::Button* b = button.get())
            listeners_.push_back({button, b->onClick.AddListener(std::move(action))});
    };
    listen(closeButton, [this] { Close(); });
    listen(shopButton, [this] { GoShop(); });
    listen(buyButton, [this] { BuyRefill(); });
    listen(adButton, [this] { WatchAd(); });
}

void buystaminaxx::OnDestroy() {
    for (Listen& l : listeners_)
        if (engine::Button* b = l.button.get()) b->onClick.RemoveListener(l.id);
    listeners_.clear();
}

void buystaminaxx::Close() {
    if (!page.empty() && UIManager::HasLiveInstance() &&
        UIManager::Instance().currentPage == page) {
        UIManager::Instance().ShowDefaultPage();
        return;
    }
    gameObject().SetActive(false);
}

void buystaminaxx::GoShop() {
    if (!SceneMgr::isLoading) SceneMgr::LoadScene(kHomeScene, "");
}

bool buystaminaxx::BuyRefill() {
    LivesComponent* l = lives.get();
    if (!l) {
        engine::Log::Error("buystaminaxx on " + gameObject().name() + ": no lives to refill");
        return false;
    }
    // Lives() first adds what time has earned, so a set that filled up while the popup was open is
    // not charged for.
    if (l->Lives() >= l->maxLives) return false;
    if (GameConfig::Gold() < static_cast<float>(refillPrice)) {
        ToastMgr::Instance().Show(engine::Translator::Translate(kOutOfGold));
        return false;
    }
    GameConfig::SetGold(GameConfig::Gold() - static_cast<float>(refillPrice));
    // Adding maxLives fills the set from any count, since AddLives caps the sum: 3 + 5 gives 5.
    l->AddLives(l->maxLives);
    EventDispatcher::PostEvent(nullptr, EventID::UpdateCoin);
    return true;
}

void buystaminaxx::WatchAd() {
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::LiveInHome);
    // The answer may come after the popup is gone, so it captures the lives' Ref and the count by
    // value instead of `this`, and tests the Ref again before paying.
    engine::Ref<LivesComponent> target = lives;
    const int count = adLives;
    Answer answer = [target, count](bool ok) {
        AnalyticsService::RewardVideoAd(ok ? RewardType::Completed : RewardType::Cancel,
                                        RewardID::LiveInHome);
        if (ok && target) target->AddLives(count);
    };
    if (showReward) {
        showReward(std::move(answer));
    } else if (API::HasLiveInstance()) {
        API::Instance().ShowReward(std::move(answer));
    } else {
        engine::Log::Warning("buystaminaxx: no service facade in this scene; no rewarded ad");
        // Answering no here still records the Cancel that pairs with the Request above.
        answer(false);
    }
}

}  // namespace game
