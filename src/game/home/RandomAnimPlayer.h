#pragma once
// The showcase animations of the menu characters, which never stand still.
//
// RandomAnimPlayer drives a pair, the fire boy (playerFire) and the ice girl (playerIce), each
// on its own: idle (its idle loop) for timeIdle seconds, then one pose picked at random from
// its list, played countPlayerAnim times in a row, then idle again, and so on. The two drift
// out of step, since their poses last differently. With isPlayAnimRandomOnStart the cycle
// starts with a pose run instead of the idle.
//
//   ui::Heroes heroes = ui::HeroPair(card, "Heroes", ui::kCentre, {}, {520, 360});
//   auto& show = heroes.rect.gameObject().AddComponent<RandomAnimPlayer>();
//   show.playerFire = &heroes.boy;
//   show.playerIce = &heroes.girl;
//
// Enabling starts the cycle from its beginning (idle, or a pose run), also after a disable in
// the middle of a run; disabling stops it and leaves the skeletons as they are (the skin shop
// switches it off to play its own animations). A character whose skeleton is not there yet
// (no component, or no data) waits for it. The idle wait runs on the skeleton's own clock:
// unscaled time for a skeleton with unscaledTime (the menu previews), else game time.
// timeBoy / timeGirl (plays left) and animNameBoy / animNameGirl (the pose of the run) can be
// read while it runs. A pose the skeleton does not have is a warning of the skeleton's
// animation state, and the character goes back to idle.
//
// RandomAnim drives one skeleton that alternates between two idle animations: `anim` is played
// once at a time, countPlayAnim times; then "idle2" follows "idle" with exactly 2 plays, and
// "idle" follows "idle2" with a random 3 to 5 plays. From the defaults: "idle" x3, "idle2" x2,
// "idle" x3..5, "idle2" x2, ... It needs skeleton data with animations "idle" and "idle2" (the
// boy's and the girl's skeletons have neither); when one is missing it stops, with a warning.
// The skeleton (ske) is taken from the same object at Awake when unset. Re-enabling goes on
// from its fields: the current animation starts again with the plays that were left.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class RandomAnimPlayer : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> playerFire;
    engine::Ref<engine::SkeletonAnimation> playerIce;
    int countPlayerAnim = 3;
    float timeIdle = 3.0f;
    bool isPlayAnimRandomOnStart = false;
    std::vector<std::string> boyAnim = {"boy_win_3", "boy_win_4",  "boy_win_5",
                                        "boy_win_6", "boy_win_7",  "boy_win_8",
                                        "boy_win_9", "boy_win_10", "boy_win_11"};
    std::vector<std::string> girlAnim = {"girl_win_3", "girl_win_4",  "girl_win_5",
                                         "girl_win_6", "girl_win_7",  "girl_win_8",
                                         "girl_win_9", "girl_win_10", "girl_win_11"};
    std::string boyAnimIdle = "boy_idle";
    std::string GirlAnimIdle = "girl_idle";
    int timeGirl = 3;
    int timeBoy = 3;
    std::string animNameGirl = "girl_win_3";
    std::string animNameBoy = "boy_win_3";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Cycle(bool boy);
};

class RandomAnim : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> ske;
    std::string anim = "idle";
    int countPlayAnim = 3;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Cycle();
};

}  // namespace game
