/*
 * Keeps one record per world in a process-wide list and steps that world's members from a single
 * system callback. Join creates the record with the first member; Leave and Step finish by
 * removing it once it is empty. While a step runs the member vector keeps its size: joiners wait
 * in a second list and leavers are only nulled, and both are settled after the loop.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct Member {
    Component* component;
    std::uint64_t order;
    std::function<void()> step;
};

struct WorldMembers {
    World* world;
    int systemId = 0;
    std::vector<Member> members;  // sorted by creation order
    std::vector<Member> joining;  // while stepping
    bool stepping = false;
};

// Records are held by pointer, so a WorldMembers* stays valid when another world's first member
// makes this vector grow.
std::vector<std::unique_ptr<WorldMembers>>& All() {
    static std::vector<std::unique_ptr<WorldMembers>> all;
    return all;
}

WorldMembers* Of(const World& world) {
    for (auto& w : All())
        if (w->world == &world) return w.get();
    return nullptr;
}

// Binary search keeps the vector sorted by order: adding 5 to 3 and 9 gives 3, 5, 9.
void Insert(std::vector<Member>& v, Member m) {
    auto it = std::lower_bound(v.begin(), v.end(), m.order,
                               [](const Member& a, std::uint64_t o) { return a.order < o; });
    v.insert(it, std::move(m));
}

// May delete w, so callers must not touch it afterwards. During a step it does nothing; Step calls
// it again after clearing the flag.
void DropIfEmpty(WorldMembers* w) {
    if (w->stepping || !w->members.empty() || !w->joining.empty()) return;
    w->world->RemoveSystem(w->systemId);
    std::erase_if(All(), [&](const auto& p) { return p.get() == w; });
}

void Step(World* world) {
    WorldMembers* w = Of(*world);
    if (!w) return;
    w->stepping = true;
    for (std::size_t i = 0; i < w->members.size(); ++i) {
        if (!w->members[i].component) continue;
        // Copied: the step may make members leave (their entries are cleared, not erased).
        auto step = w->members[i].step;
        step();
    }
    w->stepping = false;
    // Nulled entries can go only now: erasing inside the loop would shift the indexes and skip a
    // member.
    std::erase_if(w->members, [](const Member& m) { return m.component == nullptr; });
    for (Member& m : w->joining)
        Insert(w->members, std::move(m));
    w->joining.clear();
    DropIfEmpty(w);
}

}  // namespace

void AnimationSystem::Join(World& world, Component& member, std::function<void()> step) {
    WorldMembers* w = Of(world);
    if (!w) {
        All().push_back(std::make_unique<WorldMembers>());
        w = All().back().get();
        w->world = &world;
        World* wp = &world;
        w->systemId = world.AddSystem(FramePhase::Animation, [wp] { Step(wp); });
    }
    auto present = [&](const std::vector<Member>& v) {
        return std::any_of(v.begin(), v.end(),
                           [&](const Member& m) { return m.component == &member; });
    };
    // A nulled entry does not match, so a member that left during this step can join again and is
    // queued as new.
    if (present(w->members) || present(w->joining)) return;
    Member m{&member, member.instanceId(), std::move(step)};
    if (w->stepping)
        w->joining.push_back(std::move(m));
    else
        Insert(w->members, std::move(m));
}

void AnimationSystem::Leave(World& world, Component& member) {
    WorldMembers* w = Of(world);
    if (!w) return;
    std::erase_if(w->joining, [&](const Member& m) { return m.component == &member; });
    if (w->stepping) {
        for (Member& m : w->members)
            if (m.component == &member) m.component = nullptr;
    } else {
        std::erase_if(w->members, [&](const Member& m) { return m.component == &member; });
    }
    DropIfEmpty(w);
}

int AnimationSystem::MemberCount(const World& world) {
    const WorldMembers* w = Of(world);
    if (!w) return 0;
    int n = static_cast<int>(w->joining.size());
    for (const Member& m : w->members)
        n += m.component != nullptr;
    return n;
}

}  // namespace engine
