#pragma once
// The start-up scene (build index 0): the objects that live across every load, then the splash.
namespace engine {
class World;
}

namespace game {

// The objects that live across scene loads (the screen transition, the sound player, the
// service facade, the language, the reminders, the cross-promotion), made when missing, and the
// hooks that connect the page navigation and the scene routing to them (sounds, links, hiding
// the banner).
void BuildPersistentObjects(engine::World& world);

// The whole start-up scene: the persistent objects, then the splash.
void BuildStartUpScene(engine::World& world);

}  // namespace game
