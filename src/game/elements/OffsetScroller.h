#pragma once
// A scrolling texture with its sound: a conveyor belt, a lava fall, the streaks of an updraft.
//
// ScrollingStrip draws a strip of `size` whose pattern repeats every `tile` units along its
// run and is shifted by `offset.x` tiles (the texture offset; 0..1 is one whole tile): a
// conveyor's chevrons run along x, a lava fall's streaks and an updraft's wisps along y.
//
// OffsetScroller: at Start it remembers the strip's offset (`savedOffset`) and takes the
// AudioSource of its object; every frame the offset becomes (fractional part of (time since
// Start x `scrollSpeed`), savedOffset.y); when disabled the saved offset is put back. Its
// looping sound is switched by a PanAudio beside the source (on screen with effects on, and
// EventID::SetSound).
#include <glm/vec2.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/elements/VertexArt.h"

namespace game {

class ScrollingStrip : public engine::Renderer {
public:
    enum class Look { Conveyor, LavaFall, Draft };

    Look look = Look::Conveyor;
    glm::vec2 size{4.0f, 0.5f};
    float tile = 1.0f;
    glm::vec2 offset{0.0f, 0.0f};

    // The picture at the current offset, in local units.
    void Build(VertexArt& out) const;

    engine::Bounds worldBounds() const override;
    void Draw(engine::RenderContext& ctx) override;

private:
    VertexArt art_;
};

class OffsetScroller : public engine::Component {
public:
    float scrollSpeed = 0.5f;
    glm::vec2 savedOffset{0.0f, 0.0f};
    engine::Ref<ScrollingStrip> _renderer;
    engine::Ref<engine::AudioSource> audioSource;
    bool isVisible = false;  // kept for the scenes; nothing reads it

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    double startedAt_ = 0.0;
    bool started_ = false;
};

}  // namespace game
