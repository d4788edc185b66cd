/*
 * Keeps menu characters moving with endless coroutines that play one animation at a time and wait
 * for its end. RandomAnimPlayer runs one cycle per character, switching between a timed idle and a
 * run of one random pose; RandomAnim alternates two idles on one skeleton. Both start their
 * coroutines on enable and stop them on disable, and both share the helpers that wait for the
 * skeleton and play a clip once.
 */
#include "game/home/RandomAnimPlayer.h"

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

using engine::Ref;
using engine::SkeletonAnimation;
using engine::TrackEntry;

bool Ready(const Ref<SkeletonAnimation>& ske) {
    SkeletonAnimation* a = ske.get();
    return a && a->valid();
}

// Waits until the skeleton is there with its data (at once when it already is).
engine::Routine WaitForSkeleton(const Ref<SkeletonAnimation>& ske) {
    if (Ready(ske)) co_return;
    engine::Wait::Until ready([&ske] { return Ready(ske); });
    co_await ready;
}

// Plays `name` once; returns (through `played`) false at once when the skeleton has no such
// animation. Otherwise it ends when the play completes, or is cut short by another animation
// or by the skeleton going away.
engine::Routine PlayOnce(const Ref<SkeletonAnimation>& ske, const std::string& name, bool& played) {
    co_await WaitForSkeleton(ske);
    std::shared_ptr<TrackEntry> entry = ske->SetAnimation(0, name, false);
    played = entry != nullptr;
    if (!entry) co_return;
    // The skeleton is tested too, since an entry whose skeleton has gone might never complete. A
    // play cut short still leaves `played` true, so callers count it.
    engine::Wait::Until done(
        [&] { return !Ready(ske) || entry->completedLoops > 0 || entry->ended(); });
    co_await done;
}

}  // namespace

void RandomAnimPlayer::OnEnable() {
    StartRoutine(Cycle(true));
    StartRoutine(Cycle(false));
}

// Without this stop, enabling again would put a second pair of cycles on the same skeletons.
void RandomAnimPlayer::OnDisable() {
    StopAllRoutines();
}

engine::Routine RandomAnimPlayer::Cycle(bool boy) {
    const Ref<SkeletonAnimation>& ske = boy ? playerFire : playerIce;
    const std::vector<std::string>& poses = boy ? boyAnim : girlAnim;
    // References to the public fields, so the plays left and the current pose can be read from
    // outside during a run.
    int& left = boy ? timeBoy : timeGirl;
    std::string& pose = boy ? animNameBoy : animNameGirl;
    // Skips only the first idle; it is set to true below, so each later round begins with one.
    bool idle = !isPlayAnimRandomOnStart;
    for (;;) {
        if (idle) {
            co_await WaitForSkeleton(ske);
            ske->SetAnimation(0, boy ? boyAnimIdle : GirlAnimIdle, true);
            if (ske->unscaledTime)
                co_await engine::Wait::RealSeconds(timeIdle);
            else
                co_await engine::Wait::Seconds(timeIdle);
        }
        idle = true;
        // Clears what a broken-off run left over; with an empty pose list it stays 0 and the
        // character goes straight back to idle.
        left = 0;
        if (!poses.empty()) {
            pose = poses[engine::Random::Below(poses.size())];
            left = countPlayerAnim;
        }
        while (left > 0) {
            bool played = false;
            co_await PlayOnce(ske, pose, played);
            // A missing pose ends the run, and the idle wait comes before the next pick.
            if (!played) break;
            left--;
        }
    }
}

void RandomAnim::Awake() {
    if (!ske) ske = gameObject().GetComponent<SkeletonAnimation>();
}

void RandomAnim::OnEnable() {
    StartRoutine(Cycle());
}

void RandomAnim::OnDisable() {
    StopAllRoutines();
}

engine::Routine RandomAnim::Cycle() {
    for (;;) {
        // The switch happens only when the plays are used up, so the fields' starting values are
        // played first: "idle" three times, then "idle2" twice.
        if (countPlayAnim <= 0) {
            if (anim == "idle") {
                anim = "idle2";
                countPlayAnim = 2;
            } else {
                anim = "idle";
                countPlayAnim = engine::Random::Range(3, 6);
            }
        }
        bool played = false;
        co_await PlayOnce(ske, anim, played);
        if (!played) {
            engine::Log::Warningf(
                "RandomAnim on '{}': the skeleton has no animation '{}'; it stops",
                gameObject().name(), anim);
            // Trying again would loop without ever waiting, because PlayOnce returns at once for a
            // missing animation.
            co_return;
        }
        // Counted after the play, so one interrupted by a disable is played again on the next
        // enable.
        countPlayAnim--;
    }
}

}  // namespace game
