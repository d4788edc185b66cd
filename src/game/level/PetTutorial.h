#pragma once
// The pet hint: shown at start while the profile key "tutorialPet" is 0; once the profile says
// both characters own a pet (HasPetF and HasPetI) it goes away and "tutorialPet" becomes 1.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class PetTutorial : public engine::Component {
public:
    engine::Ref<engine::GameObject> step;

    // The profile key "tutorialPet" (default 0; 1 once done).
    static int TutorialPetState();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
