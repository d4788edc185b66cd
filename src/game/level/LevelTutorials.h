#pragma once
// The level's small tutorial aids, added to the HUD's game page:
//
//   AddViewButtonHint  on level kViewHintLevel (the first level after the tutorial level), a
//                      hint beside the view button, "Tap the eye to see the whole level"; a
//                      game::ButtonTutorials takes it away when it is touched, and the view
//                      button's click takes it away too.
//   AddPetHint         in a level that holds a pet (a "Pet" object of its map), the pet hint
//                      at the bottom between the controls, run by game::PetTutorial: shown while
//                      the profile key "tutorialPet" is 0, gone for good once both characters
//                      own a pet; the plate itself goes after kPetHintSeconds of play, so it
//                      never stays over the level (nothing in the game gives pets yet).
namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

inline constexpr int kViewHintLevel = 2;
inline constexpr float kPetHintSeconds = 6.0f;

void AddViewButtonHint(engine::Transform& gamePage, engine::Button& viewButton, int level);
void AddPetHint(engine::Transform& gamePage);

}  // namespace game
