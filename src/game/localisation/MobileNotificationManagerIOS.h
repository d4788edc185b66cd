#pragma once
// The iOS reminder scheduler's place in the scene: it has no behaviour.
#include "engine/scene/Component.h"

namespace game {

class MobileNotificationManagerIOS : public engine::Component {};

}  // namespace game
