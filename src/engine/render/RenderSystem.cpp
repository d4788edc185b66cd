/*
 * Draws a world frame by frame. Render refreshes the sorted renderer list if the shared order
 * version has moved, settles visibility, and then, unless the backend is headless, draws the
 * visible renderers and the overlays between BeginFrame and EndFrame. Visibility has a pass of its
 * own, before any drawing, because its callbacks can change which renderers are enabled. A static
 * list of live systems lets Of and Current find the one for a world.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MotionInterpolator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::vector<RenderSystem*>& Systems() {
    static std::vector<RenderSystem*> systems;
    return systems;
}

}  // namespace

RenderSystem::RenderSystem(World& world, RenderBackend& backend)
    : world_(world), backend_(backend) {
    // The callback holds this, so the destructor has to remove the system before the object goes.
    systemId_ = world_.AddSystem(FramePhase::Render, [this] { Render(); });
    Systems().push_back(this);
}

RenderSystem::~RenderSystem() {
    world_.RemoveSystem(systemId_);
    std::erase(Systems(), this);
}

RenderSystem* RenderSystem::Of(const World& world) {
    for (RenderSystem* s : Systems())
        if (&s->world_ == &world) return s;
    return nullptr;
}

RenderSystem* RenderSystem::Current() {
    World* w = World::CurrentOrNull();
    return w ? Of(*w) : nullptr;
}

int RenderSystem::AddOverlay(std::function<void(RenderBackend&)> draw, int order) {
    int id = nextOverlayId_++;
    // Finds the place after the last overlay of equal order, which keeps equal orders in adding
    // order: with 0, 100, 100 present, a new 100 goes to the end and a new 0 to index 1.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const Overlay& x) { return o < x.order; });
    overlays_.insert(
        at,
        Overlay{id, order, std::make_shared<std::function<void(RenderBackend&)>>(std::move(draw))});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::SortIfNeeded() {
    // The version starts at 1 and sortedVersion_ at 0, so the first frame builds the list. All
    // worlds share the version, so a change in another world also causes a rebuild.
    if (sortedVersion_ == Renderer::orderVersion()) return;
    sortedVersion_ = Renderer::orderVersion();
    sorted_.clear();
    for (Renderer* r : Renderer::enabledRenderers())
        if (&r->world() == &world_) sorted_.push_back(r);
    // Creation numbers are unique, so no two renderers compare equal and the unstable sort still
    // gives one fixed order.
    std::sort(sorted_.begin(), sorted_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingLayerIndex() != b->sortingLayerIndex())
            return a->sortingLayerIndex() < b->sortingLayerIndex();
        if (a->orderInLayer() != b->orderInLayer()) return a->orderInLayer() < b->orderInLayer();
        return a->creationOrder() < b->creationOrder();
    });
}

void RenderSystem::Render() {
    SortIfNeeded();
    glm::ivec2 out = backend_.outputSize();
    Camera* camera = Camera::main();
    // A main camera of another world counts as no camera.
    if (camera && &camera->world() != &world_) camera = nullptr;

    RenderContext ctx;
    ctx.backend = &backend_;
    Bounds view{};
    if (camera) {
        camera->SetPixelSize(glm::vec2(out));
        ctx.view = camera->mapping();
        view = camera->viewBounds();
    }

    // Visibility first. A callback may enable or disable renderers: that changes the order
    // version, not sorted_, which is only rebuilt at the start of the next frame.
    visible_.assign(sorted_.size(), 0);
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        Renderer* r = sorted_[i];
        if (!r->alive() || !r->isActiveAndEnabled()) continue;
        bool v = camera && r->drawnInWorld() && r->worldBounds().Overlaps(view);
        visible_[i] = v;
        r->SetVisible(v);
    }

    if (backend_.headless()) {
        lastDrawn_ = 0;
        return;
    }

    // Interpolation offsets by object, sorted by object for lookup.
    offsets_.clear();
    if (interpolation && !MotionInterpolator::enabledInterpolators().empty()) {
        const TimeState& t = world_.time();
        // How far time has moved into the next physics step: 0.005 s accumulated of a 0.02 s step
        // gives 0.25.
        float alpha =
            t.fixedDeltaTime > 0 ? static_cast<float>(t.fixedAccumulator / t.fixedDeltaTime) : 1.0f;
        for (MotionInterpolator* m : MotionInterpolator::enabledInterpolators()) {
            if (&m->world() != &world_ || !m->isActiveAndEnabled()) continue;
            glm::vec2 off = m->DrawOffset(alpha);
            if (off != glm::vec2(0.0f)) offsets_.emplace_back(&m->gameObject(), off);
        }
        std::sort(offsets_.begin(), offsets_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    backend_.BeginFrame(camera ? camera->backgroundColor : Color::Black());
    int drawn = 0;
    if (camera) {
        for (std::size_t i = 0; i < sorted_.size(); ++i) {
            if (!visible_[i]) continue;
            Renderer* r = sorted_[i];
            // Checked again because a visibility callback or an earlier Draw may have disabled
            // this renderer since visible_ was filled.
            if (!r->alive() || !r->isActiveAndEnabled()) continue;
            ctx.offset = {0.0f, 0.0f};
            if (!offsets_.empty()) {
                // Walks from the object up through its parents and takes the first offset found,
                // so children move with an interpolated parent. Offsets are not added up.
                for (const Transform* t = &r->transform(); t; t = t->parent()) {
                    const GameObject* o = &t->gameObject();
                    auto it = std::lower_bound(
                        offsets_.begin(), offsets_.end(), o,
                        [](const auto& entry, const GameObject* key) { return entry.first < key; });
                    if (it != offsets_.end() && it->first == o) {
                        ctx.offset = it->second;
                        break;
                    }
                }
            }
            r->Draw(ctx);
            ++drawn;
        }
    }
    lastDrawn_ = drawn;
    // An overlay may add or remove overlays: walk the ones there when drawing began.
    std::vector<int> ids;
    // Borrows the member's buffer to reuse its memory; the swap after the loop gives it back.
    ids.swap(overlayIds_);
    ids.clear();
    for (const Overlay& o : overlays_)
        ids.push_back(o.id);
    for (int id : ids) {
        auto it = std::find_if(overlays_.begin(), overlays_.end(),
                               [id](const Overlay& o) { return o.id == id; });
        // Skips an overlay that an earlier one removed, and an empty function, which would throw
        // when called.
        if (it == overlays_.end() || !*it->draw) continue;
        // This copy keeps the function alive while it runs, even if it removes its own overlay.
        std::shared_ptr<std::function<void(RenderBackend&)>> draw = it->draw;
        (*draw)(backend_);
    }
    overlayIds_.swap(ids);
    backend_.EndFrame();
}

}  // namespace engine
