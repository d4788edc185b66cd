#pragma once
// One panel of a scene's menus, shown and hidden by the page navigation (UIManager) with clips
// of its own, played in real time so that they also run while the game's time scale is 0.
//
// SetVisible(visible, immediate):
//   1. nothing happens when the panel is already in the asked state. A panel whose hide clip
//      is playing counts as hidden: showing it again stops the hide and plays the show clip
//      (otherwise the hide would switch off a panel of the page just shown);
//   2. currentClip = "";
//   3. showing activates the object; with a show clip, currentClip = show;
//   4. hiding with a hide clip sets currentClip = hide; without one the object is switched
//      off at once;
//   5. without a clip, that is all. An immediate show puts the show clip's end pose on at
//      once; an immediate hide puts the hide clip's end pose on and switches the object off
//      (a panel hidden immediately must not stay active and catch pointers). Otherwise the
//      clip routine runs.
// The clip routine: isPlaying = true; the clip starts at time 0 on `anim`; each frame, while
// its time is below its length, its time advances by the frame's real (unscaled) time, capped
// at the engine's maximum frame time; then isPlaying = false, and after the hide clip the
// object is switched off. A panel switched off while its clip plays stops the routine and
// counts as no longer playing.
//
// uiAnimation counts the panels whose clip is playing (isPlaying changes it by one on every
// change). freez: a frozen panel is never hidden by a page change; enabling the panel clears
// it. A clip name that `anim` does not have is reported once per SetVisible and treated as no
// clip.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/UiClipPlayer.h"

namespace game {

class UIPanel : public engine::Component {
public:
    static inline int uiAnimation = 0;

    bool freez = false;
    std::string hide;
    std::string show;
    std::string currentClip;
    engine::Ref<engine::UiClipPlayer> anim;

    bool isPlaying() const { return isPlaying_; }
    void SetIsPlaying(bool playing);
    // Active and not on its way out.
    bool visible() const;
    void SetVisible(bool visible, bool immediate);

protected:
    void Awake() override;
    void OnEnable() override { freez = false; }
    void OnDisable() override;

private:
    engine::Routine PlayClip(std::string clip);
    bool HasClip(const std::string& clip) const;
    void StopClip();

    bool isPlaying_ = false;
    engine::RoutineId routine_ = 0;
    std::string playingClip_;
};

}  // namespace game
