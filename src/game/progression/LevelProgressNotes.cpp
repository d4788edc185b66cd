/*
 * Builds and runs the strip that shows the player's place in the current block of levels.
 * BuildLevelProgressNotes creates the plate, the marks and the boss picture; LoadLevelProgress
 * must then be called to choose the sprites, pulse the current mark, fade the strip in and start
 * the timed hide. Hiding goes through ActiveChild, which fades and waits for permission, or
 * ForceDisable, which is immediate. Both stop the running tweens first, and they share the
 * isDeactive flag.
 */
#include "game/progression/LevelProgressNotes.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameConfig.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using ui::kTheme;

constexpr float kMarkSize = 60.0f, kMarkStep = 84.0f, kBossSize = 116.0f;
constexpr float kStripHeight = 96.0f;

// The marks' sprites, by kind and state.
std::array<std::string, 3> NoteSprites(std::string_view kind) {
    return {fmt::format("Note/{}/Passed", kind), fmt::format("Note/{}/Current", kind),
            fmt::format("Note/{}/Ahead", kind)};
}

// For level 13 this is 13 - 3 = 10, the entry of level 11. A multiple of the block size gives the
// start of the following block, but LoadLevelProgress hides the strip before using it for such a
// level.
int BlockStart(int level) {
    return level - level % LevelProgressNotes::kBlock;  // entry index of the block's first mark
}

}  // namespace

// Hides the three images, then shows the one for the level's type, so a mark can be updated again
// without leaving an old picture on. The child numbers 0, 1, 2 must match the creation order
// Normal, Rescue, Bonus in BuildLevelProgressNotes. Note the member names: `normal` serves Coin
// levels and `coin` serves Bonus levels.
void LevelNote::UpdateImage(LevelType levelType, NoteState levelState) {
    for (auto& image : images)
        if (image) image->gameObject().SetActive(false);
    const auto state = static_cast<std::size_t>(levelState);
    auto show = [&](std::size_t child, const std::array<std::string, 3>& sprites) {
        if (engine::Image* image = images[child].get()) {
            image->sprite = sprites[state];
            image->gameObject().SetActive(true);
        }
    };
    switch (levelType) {
        case LevelType::Rescue:
            show(1, rescue);
            break;
        case LevelType::Coin:
            show(0, normal);
            break;
        case LevelType::Bonus:
            show(2, coin);
            break;
        case LevelType::Boss:
            break;  // its place is the boss picture
    }
}

// Level 13 needs 13 / 10 * 10 + 10 = 20 entries. This is what makes the direct indexing in
// LoadLevelProgress valid, both for the marks and for the boss picture; the lower bound keeps c -
// 1 from going negative.
bool LevelProgressNotes::TableCovers(const LevelProgressData& data, int level) {
    // The block's tenth level (entry level / 10 * 10 + 9) is its last.
    return level >= 1 && static_cast<int>(data.levels.size()) >= level / kBlock * kBlock + kBlock;
}

// With c = 13, b is 3: marks 0 and 1 (levels 11 and 12) are passed, mark 2 (level 13) is current
// and the rest are ahead. The boss picture comes from entry 19, the icon of level 20.
void LevelProgressNotes::LoadLevelProgress(bool /*isEnd*/) {
    const int c = GameConfig::CurrentLevel();
    const int b = c % kBlock;
    if (strip) strip->SetActive(true);
    if (!data || !TableCovers(*data, c)) {
        // Past the table (a level above the last block): nothing to draw.
        ForceDisable();
        return;
    }
    if (bossImage)
        bossImage->sprite =
            data->levels[static_cast<std::size_t>(c / kBlock * kBlock + kBlock - 1)].iconLevel;
    // On a block's last level the remainder is 0, so no mark would be the current one and the
    // strip stays hidden.
    if (b == 0) {
        ForceDisable();
        return;
    }
    for (int i = 0; i < static_cast<int>(levelNotes.size()); i++) {
        LevelNote* note = levelNotes[static_cast<std::size_t>(i)].get();
        if (!note) continue;
        const auto e = static_cast<std::size_t>(BlockStart(c) + i);
        if (i < b - 1) {
            note->UpdateImage(data->levels[e].levelType, NoteState::Passed);
        } else if (i == b - 1) {
            engine::Transform& t = note->gameObject().transform();
            // Remembered so that StopTweens can find the pulsing mark and undo its scale.
            pulsing_ = engine::Ref<engine::GameObject>(&note->gameObject());
            engine::Tweens::Scale(t, kPulseScale, kPulseSeconds)
                .SetLoops(kPulses, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine);
            note->UpdateImage(data->levels[static_cast<std::size_t>(c - 1)].levelType,
                              NoteState::Current);
        } else {
            note->UpdateImage(data->levels[e].levelType, NoteState::Ahead);
        }
    }
    // The entrance: the strip fades in; once it has, the strip may hide.
    if (stripGroup) {
        stripGroup->alpha = 0.0f;
        // The callbacks may run after the component is gone, so they hold a Ref and test it
        // instead of using `this`.
        engine::Ref<LevelProgressNotes> self(this);
        engine::Tweens::Float(
            this,
            [self](float a) {
                if (self && self->stripGroup) self->stripGroup->alpha = a;
            },
            0.0f, 1.0f, kEnterSeconds)
            .OnComplete([self] {
                if (self) self->SetCanDeactive();
            });
    } else {
        // With no group there is no fade to wait for, so hiding is allowed at once.
        SetCanDeactive();
    }
    StartRoutine(HideLater());
    // Comes last so that it also stops the pulse, the fade and the routine started above.
    if (c > kLastLevel) ForceDisable();
}

// ActiveChild ignores the request when hiding is not yet allowed, and nothing here asks again, so
// kShowSeconds has to outlast the entrance.
engine::Routine LevelProgressNotes::HideLater() {
    co_await engine::Wait::Seconds(kShowSeconds);
    ActiveChild(false);
}

// Killing the pulse partway would leave the mark enlarged, hence the scale set back to 1. The
// fades are registered on the component itself, so the last call ends them.
void LevelProgressNotes::StopTweens() {
    if (engine::GameObject* mark = pulsing_.get()) {
        engine::Tweens::Kill(mark->transform());
        mark->transform().SetLocalScale({1.0f, 1.0f});
    }
    engine::Tweens::Kill(this);
}

// Showing just activates the strip. Hiding does nothing before the entrance has ended or once the
// strip is hidden; otherwise it fades out and deactivates the strip when the fade completes.
void LevelProgressNotes::ActiveChild(bool active) {
    if (active) {
        if (strip) strip->SetActive(true);
        return;
    }
    if (!canDeative || isDeactive) return;
    // Ends the pulse and any fade still running, so two tweens never write the alpha at once.
    StopTweens();
    engine::Ref<LevelProgressNotes> self(this);
    auto hide = [self] {
        LevelProgressNotes* notes = self.get();
        if (!notes) return;
        notes->isDeactive = true;
        if (notes->strip) notes->strip->SetActive(false);
    };
    if (!stripGroup) {
        hide();
        return;
    }
    // Starts from the present alpha, so a repeated request during the fade carries on without a
    // jump.
    const float from = stripGroup->alpha;
    engine::Tweens::Float(
        this,
        [self](float a) {
            if (self && self->stripGroup) self->stripGroup->alpha = a;
        },
        from, 0.0f, kFadeSeconds)
        .OnComplete(hide);
}

// Hides without a fade and without asking canDeative. Stopping the routines also cancels a pending
// HideLater.
void LevelProgressNotes::ForceDisable() {
    StopTweens();
    StopAllRoutines();
    isDeactive = true;
    if (strip) strip->SetActive(false);
}

// Returns nullptr when there is no table, the level is past kLastLevel or the table does not cover
// the block. Otherwise the strip is active but its marks are blank until LoadLevelProgress runs.
LevelProgressNotes* BuildLevelProgressNotes(engine::Transform& parent,
                                            std::shared_ptr<const LevelProgressData> data,
                                            glm::vec2 position) {
    const int level = GameConfig::CurrentLevel();
    if (!data || level > LevelProgressNotes::kLastLevel) return nullptr;
    if (!LevelProgressNotes::TableCovers(*data, level)) {
        engine::Log::Errorf(
            "the level table {}.json holds {} levels; level {}'s block needs {}: no progression "
            "strip",
            kLevelProgressResource, data->levels.size(), level,
            level / LevelProgressNotes::kBlock * LevelProgressNotes::kBlock +
                LevelProgressNotes::kBlock);
        return nullptr;
    }
    engine::RectTransform& root =
        engine::UiFactory::CreateRect(parent, "LevelProgressNotes", ui::kCentre, position, {0, 0});
    auto& notes = root.gameObject().AddComponent<LevelProgressNotes>();
    // The parameter is empty after this move; later code must use notes.data.
    notes.data = std::move(data);

    const int marks = LevelProgressNotes::kBlock;
    const float markSpan = kMarkStep * static_cast<float>(marks - 1);
    constexpr float kPad = 30.0f;
    // With ten marks: 30 + 30 + 9 * 84 + 58 + 10 = 884. The first mark's centre is then at -442 +
    // 60 = -382 and the last at 374, so the boss picture ends at 432, 10 short of the plate's
    // edge.
    const float width = kPad + kMarkSize * 0.5f + markSpan + kBossSize * 0.5f + 10.0f;
    engine::Image& plate = ui::Box(root.transform(), "ProgressStrip", ui::kCentre, {0, 0},
                                   {width, kStripHeight}, kTheme.chip, kStripHeight * 0.5f);
    notes.strip = &plate.gameObject();
    notes.stripGroup = &plate.gameObject().AddComponent<engine::CanvasGroup>();
    // Lets taps on the strip reach what lies beneath it.
    notes.stripGroup->blocksRaycasts = false;
    engine::Transform& s = plate.transform();

    // The marks run left to right; the last one (the boss level) sits under the boss picture.
    const float x0 = -width * 0.5f + kPad + kMarkSize * 0.5f;
    ui::Box(s, "ProgressLine", ui::kCentre, {x0 + markSpan * 0.5f, 0}, {markSpan, 8.0f},
            kTheme.panelBorder.WithAlpha(0.7f), 4.0f);
    for (int i = 0; i < marks; i++) {
        engine::RectTransform& markRect = engine::UiFactory::CreateRect(
            s, "LevelNote" + std::to_string(i), ui::kCentre,
            {x0 + kMarkStep * static_cast<float>(i), 0}, {kMarkSize, kMarkSize});
        markRect.pivot = ui::kCentre;
        auto& note = markRect.gameObject().AddComponent<LevelNote>();
        note.normal = NoteSprites("Coin");
        note.rescue = NoteSprites("Rescue");
        note.coin = NoteSprites("Bonus");
        const char* names[] = {"Normal", "Rescue", "Bonus"};
        for (std::size_t k = 0; k < 3; k++) {
            engine::Image& image =
                engine::UiFactory::CreateImage(markRect.transform(), names[k], ui::kCentre, {},
                                               {kMarkSize, kMarkSize}, engine::Color::White());
            image.raycastTarget = false;
            // Starts hidden; UpdateImage switches on the one that fits.
            image.gameObject().SetActive(false);
            note.images[k] = &image;
        }
        notes.levelNotes.emplace_back(&note);
    }
    // Created after the marks, at the last mark's centre. At 116 high on a 96 plate it stands out
    // by 10 above and below.
    engine::Image& boss =
        engine::UiFactory::CreateImage(s, "BossImage", ui::kCentre, {x0 + markSpan, 0},
                                       {kBossSize, kBossSize}, engine::Color::White());
    boss.raycastTarget = false;
    notes.bossImage = &boss;
    return &notes;
}

}  // namespace game
