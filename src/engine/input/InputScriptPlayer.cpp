/*
 * Replays a script by feeding its values to the world through an input source that the player
 * owns. The constructor sorts the script's lists and registers the source, and the destructor
 * removes it, so the world must outlive the player. Each Step refills the source for one frame,
 * makes the clicks that are due, then runs the world. Failed clicks are logged and kept as errors
 * without stopping playback.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Climbs from the hit object through its parents, so a hit on a label inside a button counts as
// the button. A null hit gives false.
bool Inside(const GameObject* hit, const GameObject& object) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(World& world, InputScript script, UiSystem* ui)
    : world_(world),
      script_(std::move(script)),
      ui_(ui),
      input_(std::make_unique<ScriptedInput>()) {
    // Step stops scanning at the first range that starts later, so the lists must be in order of
    // first frame. Parse keeps the ranges in document order, which need not be that.
    auto byFirst = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(script_.axes.begin(), script_.axes.end(), byFirst);
    std::stable_sort(script_.buttons.begin(), script_.buttons.end(), byFirst);
    std::stable_sort(script_.frameTimes.begin(), script_.frameTimes.end(), byFirst);
    std::stable_sort(script_.clicks.begin(), script_.clicks.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    world_.input().AddSource(input_.get());
}

InputScriptPlayer::~InputScriptPlayer() {
    world_.input().RemoveSource(input_.get());
}

bool InputScriptPlayer::Step() {
    if (finished()) return false;
    const std::int64_t f = frame_ + 1;
    // The source is given world frame numbers, which may differ from the script's: with the
    // world's count at 120, script frame 1 is fed as 121.
    const std::int64_t worldFrame = world_.time().frameCount + 1;

    // This frame's values only (ranges are sorted by their first frame).
    input_->Clear();
    for (const auto& r : script_.axes) {
        if (r.first > f) break;
        if (r.last >= f) input_->Axis(r.name, r.value, worldFrame, worldFrame);
    }
    for (const auto& r : script_.buttons) {
        if (r.first > f) break;
        if (r.last >= f) input_->Press(r.name, worldFrame, worldFrame);
    }
    double step = script_.frameTime;
    for (const auto& r : script_.frameTimes) {
        if (r.first > f) break;
        if (r.last >= f) step = r.seconds;
    }
    // The index moves on before the click is tried, so a failed click is not repeated on the next
    // frame.
    while (nextClick_ < script_.clicks.size() && script_.clicks[nextClick_].frame <= f)
        Click(script_.clicks[nextClick_++]);

    world_.Frame(step);
    // Counted only after the world has run, so during the frame frame() still gives the number of
    // frames completed.
    frame_ = f;
    return true;
}

// The limit is tested before Step, so a limit of 0 runs nothing.
std::int64_t InputScriptPlayer::Run(std::int64_t maxFrames) {
    std::int64_t ran = 0;
    while ((maxFrames < 0 || ran < maxFrames) && Step())
        ran++;
    return ran;
}

void InputScriptPlayer::Fail(const InputScript::Click& click, const std::string& what) {
    std::string line = script_.source + ": frame " + std::to_string(click.frame) + ": click on \"" +
                       click.object + "\": " + what;
    Log::Error(line);
    errors_.push_back(std::move(line));
}

void InputScriptPlayer::Click(const InputScript::Click& click) {
    UiSystem* ui = ui_ ? ui_ : UiSystem::Current();
    if (!ui) return Fail(click, "there is no UI to click in");
    std::vector<GameObject*> named;
    for (const auto& o : world_.objects())
        if (o->activeInHierarchy() && !o->destroyPending() && o->name() == click.object)
            named.push_back(o.get());
    if (named.empty()) return Fail(click, "no active object of that name");

    struct Target {
        GameObject* object;
        glm::vec2 at;
    };
    std::vector<Target> clickable;
    // Remembers the first object found in the way, to name it if no candidate can be clicked.
    GameObject* cover = nullptr;
    bool anyUi = false;
    for (GameObject* o : named) {
        auto* rect = o->GetComponent<RectTransform>();
        if (!rect) continue;
        anyUi = true;
        glm::vec2 at = rect->screenRect().center();
        GameObject* hit = ui->Raycast(at);
        if (Inside(hit, *o))
            clickable.push_back({o, at});
        else if (!cover)
            cover = hit;
    }
    if (!anyUi) return Fail(click, "not a UI object");
    // Sharing a name is no error in itself: if two objects match and one is covered, the other
    // gets the tap.
    if (clickable.size() > 1)
        return Fail(click, std::to_string(clickable.size()) +
                               " active objects of that name can be clicked");
    if (clickable.empty())
        return Fail(click, cover ? "covered by \"" + cover->name() + "\""
                                 : "nothing there takes a click (not a raycast target)");
    ui->Tap(clickable.front().at);
    clicksMade_++;
}

}  // namespace engine
