/*
 * Shows or hides the hint object from a saved flag, then checks pet ownership on each update until
 * that flag is set.
 */
#include "game/level/PetTutorial.h"

#include "engine/scene/GameObject.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/core/GameConfig.h"

namespace game {

int PetTutorial::TutorialPetState() {
    // With no store bound the state reads as 0, so the hint shows and completion is not saved.
    if (!engine::Prefs::Bound()) return 0;
    return engine::Prefs::Store().GetInt(GameConfig::OtherKey::TutorialPet, 0);
}

void PetTutorial::Start() {
    if (engine::GameObject* s = step.get()) s->SetActive(TutorialPetState() == 0);
}

void PetTutorial::Update() {
    if (TutorialPetState() != 0 || !GameConfig::HasPetF() || !GameConfig::HasPetI()) return;
    if (engine::GameObject* s = step.get()) s->SetActive(false);
    if (engine::Prefs::Bound()) engine::Prefs::Store().SetInt(GameConfig::OtherKey::TutorialPet, 1);
}

}  // namespace game
