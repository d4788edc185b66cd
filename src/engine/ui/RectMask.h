#pragma once
// Clips everything under its object to its object's rect: drawing is clipped, and pointers
// outside the rect do not reach the widgets below. Scroll views and page views put one on
// their viewport.
#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
