#pragma once
// Which character a door belongs to (a label on DoorController).
namespace game {

enum class DoorType { RED = 0, BLUE = 1 };

}  // namespace game
