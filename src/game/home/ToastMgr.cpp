/*
 * Runs one toast at a time on the main thread. Show posts to ShowNow, which starts either the clip
 * or a timed wait, and both endings meet in Finish.
 */
#include "game/home/ToastMgr.h"

#include "engine/base/Log.h"
#include "engine/content/Translator.h"
#include "engine/scene/World.h"
#include "engine/ui/UiClipPlayer.h"

namespace game {

void ToastMgr::Show(std::string mess, std::function<void()> callBack) {
    // If the manager is gone when the posted work runs, neither the toast nor its callback
    // happens.
    engine::Ref<ToastMgr> self = this;
    world().PostToMainThread(
        [self, mess = std::move(mess), callBack = std::move(callBack)]() mutable {
            if (self) self->ShowNow(std::move(mess), std::move(callBack));
        });
}

void ToastMgr::ShowNow(std::string mess, std::function<void()> callBack) {
    engine::GameObject* panel = toastPanel.get();
    if (!panel) {
        engine::Log::Warningf("ToastMgr: no toast panel to show \"{}\"", mess);
        if (callBack) callBack();
        return;
    }
    // The old wait is stopped so that it cannot cut the new toast short, and the old callback is
    // taken out before it is called.
    if (showing_) {
        auto previous = std::move(callBack_);
        callBack_ = nullptr;
        if (wait_) StopRoutine(wait_);
        wait_ = 0;
        if (previous) previous();
    }
    showing_ = true;
    callBack_ = std::move(callBack);
    panel->SetActive(true);
    if (engine::Text* t = text.get()) t->text = engine::Translator::Translate(mess);
    engine::UiClipPlayer* player = panel->GetComponent<engine::UiClipPlayer>();
    engine::Ref<ToastMgr> self = this;
    if (player && player->GetClip(clip)) {
        player->Play(clip, [self] {
            if (self) self->Finish();
        });
    } else {
        wait_ = StartRoutine(HideAfter(duration));
    }
}

engine::Routine ToastMgr::HideAfter(float seconds) {
    co_await engine::Wait::RealSeconds(seconds);
    // Cleared first, so a later toast does not try to stop this finished routine.
    wait_ = 0;
    Finish();
}

void ToastMgr::Finish() {
    if (!showing_) return;
    showing_ = false;
    if (engine::GameObject* panel = toastPanel.get()) panel->SetActive(false);
    // The state is already reset when the callback runs, so it finds the manager idle.
    auto done = std::move(callBack_);
    callBack_ = nullptr;
    if (done) done();
}

}  // namespace game
