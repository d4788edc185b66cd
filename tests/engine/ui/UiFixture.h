#pragma once
// A world with a UI and one canvas, for the UI tests.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
protected:
    engine::World world;
    engine::UiSystem ui{world};
    engine::Canvas& canvas = engine::UiFactory::CreateCanvas(world, "Canvas");
    engine::Transform& root = canvas.transform();

    // The window pixel of a point given in canvas units (y up from the bottom-left).
    glm::vec2 Px(glm::vec2 canvasPoint) const { return canvas.CanvasToScreen(canvasPoint); }
    // The window pixel at the centre of an object's rect.
    static glm::vec2 Centre(const engine::Component& c) {
        return c.gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++)
            world.Frame(1.0 / 60.0);
    }
};

}  // namespace ui_test
