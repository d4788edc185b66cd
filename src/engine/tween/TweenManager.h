#pragma once
// Placeholder until the tween layer lands.
namespace engine {
class TweenManager {
public:
    void Update(float, float) {}
};
}  // namespace engine
