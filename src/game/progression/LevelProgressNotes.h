#pragma once
// The progression strip of a level scene: where the current level stands in its block of ten.
// One mark (LevelNote) per level of the block, drawn by the level's kind and state (passed,
// current, ahead), and the block's boss picture at the end, in the place of the tenth level's
// own mark (which draws nothing).
//
// When the scene starts (LoadLevelProgress), with c = CurrentLevel and b = c mod 10: the strip
// shows; the boss picture is the icon of the block's tenth level (entry c / 10 * 10 + 9); marks
// i < b - 1 are drawn passed, mark b - 1 is the current level (pulsing: up to 1.2 times its size
// over 0.5 s and back, 10 times) and marks i >= b ahead. 4 s later the strip hides (ActiveChild
// (false)): once its entrance has played (SetCanDeactive; without it the strip stays), the
// pulse stops and it fades out over 0.5 s. On a boss level (b = 0) and above level 100 it is
// hidden at once. ForceDisable hides it at once at any time.
//
// BuildLevelProgressNotes makes the strip ("LevelProgressNotes", its strip "ProgressStrip",
// marks "LevelNote0".."LevelNote9" with the images "Normal", "Rescue", "Bonus", the picture
// "BossImage") or nothing: without a level table (its reader logged why), above level 100, or
// when the table is too short for the level's block (an error line says so).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"
#include "game/progression/LevelProgressData.h"

namespace engine {
class Transform;
}

namespace game {

// The state a mark is drawn in.
enum class NoteState { Passed = 0, Current = 1, Ahead = 2 };

class LevelNote : public engine::Component {
public:
    // Sprites by state (passed, current, ahead): an ordinary level, a rescue, a bonus level.
    std::array<std::string, 3> normal, rescue, coin;
    // The three child images: 0 ordinary, 1 rescue, 2 bonus.
    std::array<engine::Ref<engine::Image>, 3> images;

    // Hides the three images, then shows the one of the type in that state (none for a boss).
    void UpdateImage(LevelType levelType, NoteState levelState);
};

class LevelProgressNotes : public Singleton<LevelProgressNotes> {
public:
    static constexpr int kBlock = 10;
    static constexpr int kLastLevel = 100;
    static constexpr float kShowSeconds = 4.0f, kFadeSeconds = 0.5f, kEnterSeconds = 0.4f;
    static constexpr float kPulseScale = 1.2f, kPulseSeconds = 0.5f;
    static constexpr int kPulses = 10;

    std::vector<engine::Ref<LevelNote>> levelNotes;
    std::shared_ptr<const LevelProgressData> data;
    engine::Ref<engine::Image> bossImage;
    engine::Ref<engine::GameObject> strip;  // the visible strip (the first child)
    engine::Ref<engine::CanvasGroup> stripGroup;
    bool canDeative = false;
    bool isDeactive = false;
    bool showedBanner = false;

    void LoadLevelProgress(bool isEnd);
    void ActiveChild(bool active);
    void SetCanDeactive() { canDeative = true; }
    void ForceDisable();

    // Whether the table can draw the block of this level (see above).
    static bool TableCovers(const LevelProgressData& data, int level);

protected:
    void Start() override { LoadLevelProgress(false); }

private:
    engine::Routine HideLater();
    void StopTweens();
    engine::Ref<engine::GameObject> pulsing_;  // the current mark
};

// The strip of the level CurrentLevel under `parent` (the level HUD's game page), centred at
// `position` (from the parent's middle), or nullptr (see above).
LevelProgressNotes* BuildLevelProgressNotes(engine::Transform& parent,
                                            std::shared_ptr<const LevelProgressData> data,
                                            glm::vec2 position = {0.0f, 175.0f});

}  // namespace game
