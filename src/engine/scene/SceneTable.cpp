/*
 * Keeps the scene list sorted by build index, with each index and each name present once. Lookups
 * are linear and return null when nothing matches; a returned pointer holds only until the next
 * Add.
 */
#include "engine/scene/SceneTable.h"

#include <algorithm>

namespace engine {

void SceneTable::Add(int buildIndex, std::string name, std::function<void(World&)> build) {
    // One call can remove two scenes: with (0, a) and (1, b) present, adding (1, a) leaves only
    // the new one.
    std::erase_if(scenes_,
                  [&](const SceneInfo& s) { return s.buildIndex == buildIndex || s.name == name; });
    scenes_.push_back({buildIndex, std::move(name), std::move(build)});
    std::sort(scenes_.begin(), scenes_.end(),
              [](const SceneInfo& a, const SceneInfo& b) { return a.buildIndex < b.buildIndex; });
}

const SceneInfo* SceneTable::Find(int buildIndex) const {
    for (const SceneInfo& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

const SceneInfo* SceneTable::Find(std::string_view name) const {
    for (const SceneInfo& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace engine
