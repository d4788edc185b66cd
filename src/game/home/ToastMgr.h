#pragma once
// The short toast message ("Comming Soon", "Skip Level", ...): a scene singleton holding the
// toast panel and its text.
//
// Show(mess, callBack) hands the work to the main thread (the next frame's start; safe from
// any thread): the panel is switched on with its text set to mess and plays its clip (`clip`
// on the panel's UiClipPlayer: it shows the toast and takes it away again); when the clip
// ends, the panel switches itself off and callBack runs. A panel without that clip stays
// for `duration` seconds of real time instead. A new toast while one is showing replaces its
// text and starts over; the replaced toast's callback still runs, at once.
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace game {

class ToastMgr : public Singleton<ToastMgr> {
public:
    engine::Ref<engine::GameObject> toastPanel;
    engine::Ref<engine::Text> text;
    std::string clip = "Toast";
    float duration = 1.5f;

    void Show(std::string mess, std::function<void()> callBack = {});
    bool showing() const { return showing_; }

private:
    void ShowNow(std::string mess, std::function<void()> callBack);
    void Finish();
    engine::Routine HideAfter(float seconds);

    bool showing_ = false;
    std::function<void()> callBack_;
    engine::RoutineId wait_ = 0;
};

}  // namespace game
