#pragma once
// The win of a level, as the player sees it: built into the HUD by BuildLevelHud (object
// "WinCard", filling the canvas), it waits for the level's Victory event and then, on real
// time (a frozen level still shows it):
//
//   at once              the tutorial hints go, and confetti falls over the level (in the
//                        fire, ice, gold, green and red of the theme);
//   kDoorLightAt         every exit door lights up as it closes (a glow and a ring of light);
//   kCardAt              the result card pops in ("WinCardPanel"): the title, the coins of the
//                        run counting up from 0 over kCountSeconds ("WinCoins"), the word
//                        letters of the level, found ones lit ("WinLetter<i>"; none when the
//                        level has no word), and the way on ("WinWayOn": the next level, or
//                        home).
//
// The run's ending (GameManager's delayed victory, kDelayedVictoryWait after the win) comes
// after the card's last step, so the card is read before the transition.
#include <any>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/elements/ExitDoor.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class WinCard : public engine::Component, public EventDispatcherExtension<WinCard> {
public:
    static constexpr float kDoorLightAt = ExitDoor::kCloseDelay;  // as the doors close
    static constexpr float kCardAt = 0.9f;                        // the card pops in
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kCountFrom = 1.2f;  // the coins start counting up
    static constexpr float kCountSeconds = 0.9f;
    static constexpr float kLettersAt = 2.2f;  // the letters show
    static constexpr float kWayOnAt = 2.6f;    // the way on shows

    // --- scene values (BuildLevelHud fills them) ---
    engine::Ref<engine::GameObject> panel;               // the card, hidden until kCardAt
    engine::Ref<engine::Text> coins;                     // the run's coins, counting up
    engine::Ref<engine::GameObject> letters;             // the row the letter tiles are made in
    engine::Ref<engine::Text> wayOn;                     // "Next: Level 4" / "Back home"
    std::vector<engine::Ref<engine::GameObject>> hints;  // hidden on the win

    // Starts the sequence (the Victory event calls it; once per run).
    void Begin();
    bool begun() const { return begun_; }
    // Seconds of real time since Begin.
    float elapsed() const { return elapsed_; }
    // The coins shown right now.
    int shownCoins() const { return shownCoins_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnVictory(engine::Component* sender, const std::any& param);
    void Confetti();
    void LightDoors();
    void FillLetters();
    void Step();

    bool begun_ = false;
    bool doorsLit_ = false;
    float elapsed_ = 0.0f;
    int target_ = 0;
    int shownCoins_ = 0;
};

// The card under `canvas` (the HUD's root), hiding `hints` when the win comes.
engine::GameObject& BuildWinCard(engine::Transform& canvas,
                                 const std::vector<engine::GameObject*>& hints);

}  // namespace game
