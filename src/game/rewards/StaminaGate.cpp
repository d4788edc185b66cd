/*
 * Charges lives for starting a level from the play button. Start finds the lives and hooks the
 * button, Play takes the cost before it tries to start anything, and OnDestroy unhooks the button
 * again.
 */
#include "game/rewards/StaminaGate.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/content/Translator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneMgr.h"
#include "game/home/ToastMgr.h"
#include "game/home/UIManager.h"

namespace game {

void StaminaGate::Start() {
    if (!lives) lives = world().FindObjectOfType<LivesComponent>();
    if (!lives)
        engine::Log::Error("StaminaGate: no lives on this screen; every level start is refused");
    if (playButton) playListener_ = playButton->onClick.AddListener([this] { Play(); });
    RefreshTexts();
}

void StaminaGate::OnDestroy() {
    // The id is 0 until Start has added the listener, so a gate destroyed before that removes
    // nothing.
    if (playButton && playListener_) playButton->onClick.RemoveListener(playListener_);
    playListener_ = 0;
}

void StaminaGate::RefreshTexts() {
    if (costText) costText->text = "Cost :" + std::to_string(GameConfig::StaminaCost);
    if (levelText) levelText->text = "Level " + std::to_string(GameConfig::CurrentLevel());
}

void StaminaGate::Play() {
    if (SceneMgr::isLoading) return;
    // ConsumeLives checks and takes in one call, and a refusal takes nothing, so this path has
    // nothing to give back.
    if (!lives || !lives->ConsumeLives(GameConfig::StaminaCost)) {
        ToastMgr::Instance().Show(engine::Translator::Translate(kOutOfStamina));
        UIManager::Instance().ShowPage(kRefillPage);
        return;
    }
    EventDispatcher::PostEvent(nullptr, EventID::UpdateCoin);
    if (startLevel) {
        // If the set was full before the charge, this refund fills it again and also ends the
        // refill that ConsumeLives had just started.
        if (!startLevel()) lives->AddLives(GameConfig::StaminaCost);
        return;
    }
    if (!SceneMgr::isLoading) SceneMgr::LoadScene(kHomeScene, "");
}

}  // namespace game
