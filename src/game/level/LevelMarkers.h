#pragma once
// What the level shows on its characters, beside what the character prefabs give them:
//
//   "Arrow"  (CharacterController::arrow)      a marker in the character's colour above its
//                                              head; the level run shows it on the controlled
//                                              character only and moves it over at a swap
//   "Glow"   (CharacterController::sang)       a soft halo behind the character, hidden while
//                                              it is dead and after the win
//   "Hand"   (CharacterController::handObject) a hand in front of the character at push
//                                              height, shown while it pushes a box
//
// Each is a child of the character, so it follows it and turns with it. A character that has
// one of them already keeps its own.
namespace engine {
class GameObject;
}

namespace game {

void AddCharacterMarkers(engine::GameObject* character, bool isFire);

}  // namespace game
