#pragma once
// Placeholder until the physics layer lands.
namespace engine {
class World;
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}
    void Step(float) {}

private:
    [[maybe_unused]] World& world_;
};
}  // namespace engine
