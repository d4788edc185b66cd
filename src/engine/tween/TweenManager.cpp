/*
 * Holds tweens as shared records and steps the playing ones once per Update. Records made during a
 * pass wait in joining_, and Compact refuses to erase while updating_ is set, so the index loop in
 * Update never sees tweens_ change. The by-target calls walk a Snapshot, because the callbacks
 * they set off may add or kill tweens. A record leaves the lists once it is dead or has been taken
 * into a parent sequence.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/SequenceDriver.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace {

bool Gone(const std::shared_ptr<detail::TweenState>& s) {
    return s->dead() || s->parent != nullptr;
}

// Untargeted tweens have a null key, so without the empty check an empty target would match all of
// them.
bool Matches(const detail::TweenState& s, const TweenTarget& target) {
    return !target.empty() && !s.dead() && !s.parent && s.target.key() == target.key();
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Register(const std::shared_ptr<detail::TweenState>& state) {
    (updating_ ? joining_ : tweens_).push_back(state);
}

Tween TweenManager::Add(TweenTarget target, std::unique_ptr<TweenDriver> driver, float duration) {
    auto state =
        std::make_shared<detail::TweenState>(std::move(target), std::move(driver), duration);
    Register(state);
    return Tween(state);
}

Sequence TweenManager::AddSequence() {
    auto state = std::make_shared<detail::TweenState>(TweenTarget{}, nullptr, 0.0);
    // The driver needs a reference to its own state, so the state is built first (its constructor
    // fills in a NullDriver) and the real driver replaces that here.
    state->driver = std::make_unique<detail::SequenceDriver>(*state);
    state->ease = Ease::Linear;
    Register(state);
    return Sequence(state);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating_) return;  // from inside a callback: the pass is already running
    updating_ = true;
    // Index loop over the tweens present at the start: new ones wait in joining_.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; i++) {
        std::shared_ptr<detail::TweenState> s = tweens_[i];
        // A callback earlier in this pass may have killed this one or put it into a sequence.
        if (Gone(s)) continue;
        if (!s->playing()) continue;
        double step = s->unscaled ? unscaledDeltaTime : deltaTime;
        s->SeekForward(s->time + step);
    }
    // Must be cleared before Compact, which returns at once while it is set.
    updating_ = false;
    Compact();
    for (auto& s : joining_)
        if (!Gone(s)) tweens_.push_back(s);
    joining_.clear();
}

void TweenManager::Compact() {
    if (updating_) return;
    std::erase_if(tweens_, Gone);
    std::erase_if(joining_, Gone);
}

std::vector<std::shared_ptr<detail::TweenState>> TweenManager::Snapshot() const {
    std::vector<std::shared_ptr<detail::TweenState>> all = tweens_;
    all.insert(all.end(), joining_.begin(), joining_.end());
    return all;
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
    int n = 0;
    for (auto& s : Snapshot())
        if (Matches(*s, target)) {
            // With complete set this can run callbacks; a later record they kill then fails
            // Matches and is not counted.
            s->Kill(complete);
            n++;
        }
    // Does nothing when called from a callback of Update; that pass compacts when it ends.
    Compact();
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    for (auto& s : Snapshot())
        if (!Gone(s)) {
            s->Kill(complete);
            n++;
        }
    Compact();
    return n;
}

// Paused tweens and tweens still in their delay are completed too. Endless and already complete
// ones are not counted.
int TweenManager::Complete(const TweenTarget& target) {
    int n = 0;
    for (auto& s : Snapshot())
        if (Matches(*s, target) && !s->complete && !s->infinite()) {
            s->Complete();
            n++;
        }
    Compact();
    return n;
}

int TweenManager::Pause(const TweenTarget& target) {
    int n = 0;
    for (auto& s : Snapshot())
        if (Matches(*s, target) && !s->paused) {
            s->paused = true;
            n++;
        }
    return n;
}

int TweenManager::Play(const TweenTarget& target) {
    int n = 0;
    for (auto& s : Snapshot())
        if (Matches(*s, target) && s->paused) {
            s->paused = false;
            n++;
        }
    return n;
}

// A complete tween with autoKill off still counts, since it stays listed until it is killed.
bool TweenManager::IsTweening(const TweenTarget& target) const {
    for (auto& s : Snapshot())
        if (Matches(*s, target)) return true;
    return false;
}

int TweenManager::activeCount() const {
    int n = 0;
    for (auto& s : Snapshot())
        if (!Gone(s)) n++;
    return n;
}

}  // namespace engine
