#pragma once
// The chain's running links: while the chain winds, its links are offset along the segment by
// the time since the level started x `scrollSpeed` (wrapping every link), so they appear to
// run; a link shows only within the segment's drawn height (`rend`, taken from the object at
// start). The links are the object's children named "Link<n>", one every kLinkSpacing.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace game {

class movexich : public engine::Component {
public:
    static constexpr float kLinkSpacing = 0.24f;

    float scrollSpeed = 0.5f;
    engine::Ref<engine::ShapeRenderer> rend;
    std::vector<engine::Ref<engine::GameObject>> links;

    // The links' offset along the segment, 0 .. kLinkSpacing.
    float offset() const { return offset_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Place();

    double started_ = 0.0;
    float offset_ = 0.0f;
};

}  // namespace game
